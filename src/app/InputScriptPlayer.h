#pragma once

#include "app/InputScript.h"

#include <optional>
#include <string>
#include <vector>

namespace fr
{

class GameSession;

// Plays an input script into a running game: before each frame, every action whose time has
// come (the game time the last frame ended at) is fed to the input or carried out.
class InputScriptPlayer
{
public:
    // Times written with fewer digits than the clock keeps still fall in their frame.
    static constexpr double c_TimeTolerance = 1e-4;

    explicit InputScriptPlayer(InputScript script) : m_script(std::move(script)) {}

    // Runs what is due; false once the script has asked to quit.
    bool RunDue(GameSession& session);
    bool IsFinished() const { return m_next >= m_script.actions.size() && !m_pendingRelease; }
    // True once a screenshot or a dump of the script could not be written (the reason is logged).
    bool HasFailed() const { return m_isFailed; }

    struct ClickableButton
    {
        std::string name;
        // In screen pixels.
        Vec2 centre{0.0f};
    };

    // Every active, clickable button on screen, with the name of its object.
    static std::vector<ClickableButton> ClickableButtons(GameSession& session);
    // The centre of the active, clickable button whose object is named name, in screen pixels.
    static std::optional<Vec2> FindButtonCentre(GameSession& session, std::string_view name);

private:
    void Run(GameSession& session, const InputScriptAction& action);

    InputScript m_script;
    std::size_t m_next = 0;
    // A click's release, fed one frame after its press so that the press is seen first.
    std::optional<Vec2> m_pendingRelease;
    Vec2 m_pointer{0.0f};
    bool m_isQuit = false;
    bool m_isFailed = false;
};

} // namespace fr
