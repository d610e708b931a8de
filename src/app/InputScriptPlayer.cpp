/*
 * Feeds a parsed script into a running session. RunDue, meant to be called before each frame,
 * first delivers the release left by an earlier click, then runs due actions until the script
 * quits, a click leaves a new release waiting or nothing more is due. The pointer actions share
 * m_pointer, the last position fed. A click looks its button up at the moment it runs, so the
 * button must be active by then.
 */
#include "app/InputScriptPlayer.h"

#include "app/GameSession.h"
#include "app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

namespace fr
{

std::vector<InputScriptPlayer::ClickableButton> InputScriptPlayer::ClickableButtons(GameSession& session)
{
    std::vector<ClickableButton> buttons;
    for (Button* button : session.GetEngine().GetScenes().FindObjectsOfType<Button>())
    {
        SceneObject& object = button->GetObject();
        if (!button->IsActiveAndEnabled() || !button->IsInteractable())
        {
            continue;
        }
        // A button outside a canvas is left out, since the canvas is what turns its world position
        // into pixels.
        const Canvas* canvas = object.GetComponentInParent<Canvas>();
        if (canvas == nullptr)
        {
            continue;
        }
        const auto corners = RectNode::Of(object).GetWorldCorners();
        // Corners 0 and 2 are taken as diagonal opposites, so their mean is the middle: (100, 40)
        // and (300, 100) give (200, 70).
        const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        buttons.push_back(
            {object.GetName(), const_cast<Canvas*>(canvas)->GetRootCanvas()->WorldToScreen(centre)});
    }
    return buttons;
}

std::optional<Vec2> InputScriptPlayer::FindButtonCentre(GameSession& session, std::string_view name)
{
    // If several buttons share the name, the first one listed is taken.
    for (const ClickableButton& button : ClickableButtons(session))
    {
        if (button.name == name)
        {
            return button.centre;
        }
    }
    return std::nullopt;
}

bool InputScriptPlayer::RunDue(GameSession& session)
{
    Input& input = session.GetInput();
    if (m_pendingRelease)
    {
        input.FeedPointerUp(*m_pendingRelease);
        m_pendingRelease.reset();
    }
    // The script's clock runs on through a pause, so that a script can resume a paused run.
    const double now = session.GetEngine().GetTime().UnscaledTime();
    // A click waits for its release before the next action runs.
    while (!m_isQuit && !m_pendingRelease && m_next < m_script.actions.size() &&
           m_script.actions[m_next].time <= now + c_TimeTolerance)
    {
        // m_next moves on before the action runs, so an action that fails is not tried again.
        Run(session, m_script.actions[m_next++]);
    }
    return !m_isQuit;
}

void InputScriptPlayer::Run(GameSession& session, const InputScriptAction& action)
{
    Input& input = session.GetInput();
    using EnKind = InputScriptAction::EnKind;
    switch (action.kind)
    {
    case EnKind::Press:
        m_pointer = action.position;
        input.FeedPointerDown(m_pointer);
        break;
    case EnKind::Move:
        m_pointer = action.position;
        input.FeedPointerMove(m_pointer);
        break;
    case EnKind::Release:
        // A release line has no coordinates, so the last press, move or click decides where it
        // lands.
        input.FeedPointerUp(m_pointer);
        break;
    case EnKind::Click:
        if (const std::optional<Vec2> centre = FindButtonCentre(session, action.argument))
        {
            m_pointer = *centre;
            input.FeedPointerDown(m_pointer);
            m_pendingRelease = m_pointer;
        }
        else
        {
            // A missing button only warns: the script goes on, and HasFailed is not affected.
            Log::Warning("input script line " + std::to_string(action.line) + ": no active button named " +
                         action.argument + " to click");
        }
        break;
    case EnKind::Key:
        input.FeedKey(*InputScriptAction::KeyOf(action.argument));
        break;
    case EnKind::Screenshot:
        // The call stands before m_isFailed so that an earlier failure does not short-circuit it
        // away; once set, the flag stays set.
        m_isFailed = !session.SaveScreenshot(action.argument) || m_isFailed;
        break;
    case EnKind::Dump:
        m_isFailed = !StateDump::Write(session.GetEngine(), action.argument) || m_isFailed;
        break;
    case EnKind::Quit:
        m_isQuit = true;
        break;
    }
}

} // namespace fr
