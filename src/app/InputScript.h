#pragma once

#include "engine/input/Input.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fr
{

// A timed list of player actions for runs without a person: one action a line,
//   <game seconds> <action> [arguments]
// with '#' starting a comment. Actions: press X Y, move X Y, release (the primary pointer, in
// pixels from the bottom-left), click NAME (press and release on the centre of the active
// button whose object is NAME), key back|fullscreen (Escape or a phone's Back, F11), screenshot
// PATH, dump PATH (the state as JSON), quit.
struct InputScriptAction
{
    enum class EnKind
    {
        Press,
        Move,
        Release,
        Click,
        Key,
        Screenshot,
        Dump,
        Quit,
    };

    double time = 0.0;
    EnKind kind = EnKind::Quit;
    Vec2 position{0.0f};
    // The button's name or the file path.
    std::string argument;
    int line = 0;

    // The key a script names ("back", "fullscreen"); empty for any other name.
    static std::optional<Input::EnKey> KeyOf(std::string_view name);
};

struct InputScript
{
    // An hour of pointer moves every frame is a few megabytes.
    static constexpr std::size_t c_MaxFileBytes = 16 << 20;

    // In the order they run: by time, equal times in the order written.
    std::vector<InputScriptAction> actions;

    // Fails on the first line that is not understood: "line N: what is wrong".
    static Result<InputScript> Parse(std::string_view text);
    // Reads and parses a file; a file that cannot be read fails too.
    static Result<InputScript> Load(const std::string& path);
};

} // namespace fr
