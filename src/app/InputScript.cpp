/*
 * Reads the text of an input script into a list of timed actions ordered by time. Parse cuts the
 * text into lines, drops comments and blanks, and hands each remaining line to ParseLine, which
 * splits it into words and checks them against the c_Actions table. The first bad line fails the
 * whole script with its line number, so a script is never half accepted. Load does the same for a
 * file.
 */
#include "app/InputScript.h"

#include "engine/core/FileBytes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fr
{
namespace
{

// The words of a line, as views into it, so they must not outlive the text being parsed.
struct Words
{
    std::vector<std::string_view> items;
    // Everything after the second word, trimmed: a name or a path may hold spaces.
    std::string_view rest;
};

// Counting '\r' as a space lets files with Windows line ends read like others. '\n' is not listed
// because Parse has already split on it.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

// A '#' that starts a word starts a comment.
std::string_view StripComment(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        // "click Play#2" keeps its '#', while "click Play # start" is cut to "click Play ".
        // Testing i == 0 first avoids reading before the start of the line.
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1])))
        {
            return line.substr(0, i);
        }
    }
    return line;
}

Words Split(std::string_view line)
{
    Words words;
    std::size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && IsSpace(line[i]))
        {
            ++i;
        }
        if (i >= line.size())
        {
            break;
        }
        // Two words are stored, so i is at the start of the third. "1.5 click Play Again" gives
        // four items and a rest of "Play Again", with the spacing inside it kept as written.
        if (words.items.size() == 2)
        {
            words.rest = Trim(line.substr(i));
        }
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
        {
            ++i;
        }
        words.items.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool ParseNumber(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole word must be a finite number. A time of "nan" would pass the test for negative
    // times, as NaN compares false, and would then upset the sort by time.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

struct ActionName
{
    std::string_view name;
    InputScriptAction::EnKind kind;
    // 0: none, 2: X Y, 1: the rest of the line.
    int arguments;
};

// Found by name, so the order is free. The message for an unknown action spells the names out by
// hand and has to be kept in step with this table.
constexpr ActionName c_Actions[] = {
    {"press", InputScriptAction::EnKind::Press, 2},
    {"move", InputScriptAction::EnKind::Move, 2},
    {"release", InputScriptAction::EnKind::Release, 0},
    {"click", InputScriptAction::EnKind::Click, 1},
    {"key", InputScriptAction::EnKind::Key, 1},
    {"screenshot", InputScriptAction::EnKind::Screenshot, 1},
    {"dump", InputScriptAction::EnKind::Dump, 1},
    {"quit", InputScriptAction::EnKind::Quit, 0},
};

// Fails saying what is wrong with the line.
Result<void> ParseLine(std::string_view line, InputScriptAction& action)
{
    // The line must hold at least one word, which Parse ensures by skipping lines that are empty
    // after trimming; items[0] relies on it.
    const Words words = Split(line);
    if (!ParseNumber(words.items[0], action.time) || action.time < 0.0)
    {
        return Fail("\"" + std::string(words.items[0]) + "\" is not a time in seconds (0 or more)");
    }
    if (words.items.size() < 2)
    {
        return Fail("an action must follow the time");
    }
    const auto* found = std::find_if(std::begin(c_Actions), std::end(c_Actions),
                                     [&](const ActionName& a) { return a.name == words.items[1]; });
    if (found == std::end(c_Actions))
    {
        return Fail("unknown action \"" + std::string(words.items[1]) +
                    "\" (press, move, release, click, key, screenshot, dump or quit)");
    }
    action.kind = found->kind;
    // The size check above guarantees two words, so this unsigned subtraction cannot wrap.
    const std::size_t given = words.items.size() - 2;
    const std::string name(found->name);
    switch (found->arguments)
    {
    case 0:
        if (given != 0)
        {
            return Fail(name + " takes no arguments");
        }
        break;
    case 1:
        if (given == 0)
        {
            return Fail(name + (action.kind == InputScriptAction::EnKind::Click ? " needs a button name"
                                : action.kind == InputScriptAction::EnKind::Key
                                    ? " needs a key: back or fullscreen"
                                    : " needs a path"));
        }
        // Takes the rest of the line rather than items[2], so that "click Play Again" names one
        // button and not just "Play".
        action.argument = words.rest;
        // A wrong key is refused while parsing, not when its time comes in the run.
        if (action.kind == InputScriptAction::EnKind::Key && !InputScriptAction::KeyOf(action.argument))
        {
            return Fail("unknown key \"" + action.argument + "\" (back or fullscreen)");
        }
        break;
    default:
        // The count is tested first, which keeps items[2] and items[3] within range.
        if (given != 2 || !ParseNumber(words.items[2], action.position.x) ||
            !ParseNumber(words.items[3], action.position.y))
        {
            return Fail(name + " needs two numbers X Y in pixels");
        }
        break;
    }
    return {};
}

} // namespace

// Matches the exact lower-case names; anything else gives an empty optional, which ParseLine
// reports as an unknown key.
std::optional<Input::EnKey> InputScriptAction::KeyOf(std::string_view name)
{
    if (name == "back")
    {
        return Input::EnKey::Back;
    }
    if (name == "fullscreen")
    {
        return Input::EnKey::Fullscreen;
    }
    return std::nullopt;
}

Result<InputScript> InputScript::Parse(std::string_view text)
{
    InputScript script;
    int number = 0;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        // Without a final newline end is npos, so substr takes all that is left and the next line
        // empties text, ending the loop.
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // file.
        ++number;
        const std::string_view line = Trim(StripComment(raw));
        if (line.empty())
        {
            continue;
        }
        InputScriptAction action;
        action.line = number;
        if (const Result<void> parsed = ParseLine(line, action); !parsed)
        {
            return Fail("line " + std::to_string(number) + ": " + parsed.GetError());
        }
        script.actions.push_back(std::move(action));
    }
    // Lines may come in any order of time. The sort is stable so that actions at the same time
    // keep their order in the file: a press and a release both at 1.0 stay in that sequence.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const InputScriptAction& a, const InputScriptAction& b) { return a.time < b.time; });
    return script;
}

Result<InputScript> InputScript::Load(const std::string& path)
{
    // A file that cannot be read fails with the reader's own error, without the line number that
    // Parse puts before its errors.
    const Result<std::string> text = ReadFileBytes(path, c_MaxFileBytes);
    if (!text)
    {
        return Fail(text.GetError());
    }
    return Parse(*text);
}

} // namespace fr
