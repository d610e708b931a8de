/*
 * Turns pointer events into script text as they arrive: a listener on the input appends lines to
 * one string in memory, and nothing reaches the disk until Save. Events taken between two
 * SetFrameTime calls carry the same time, and the text keeps them in arrival order.
 */
#include "app/InputScriptRecorder.h"

#include "app/ReplayScript.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace fr
{

InputScriptRecorder::InputScriptRecorder(Input& input) : m_input(input)
{
    m_text = "# A run recorded by --record-script; play it with the same --fixed-dt and options.\n";
    m_input.SetPointerListener(
        [this](Input::EnPointerEvent kind, Vec2 position)
        {
            switch (kind)
            {
            case Input::EnPointerEvent::Down:
                m_text += ReplayScript::PointerLine(m_frameTime, "press", position);
                break;
            case Input::EnPointerEvent::Move:
                m_text += ReplayScript::PointerLine(m_frameTime, "move", position);
                break;
            case Input::EnPointerEvent::Up:
                // A release here lands where the last move left the pointer.
                m_text += ReplayScript::PointerLine(m_frameTime, "move", position);
                m_text += ReplayScript::ReleaseLine(m_frameTime);
                break;
            }
        });
}

InputScriptRecorder::~InputScriptRecorder()
{
    // The listener captures this, so it is detached before the object goes; the input must outlive
    // the recorder for this call to work.
    m_input.SetPointerListener({});
}

bool InputScriptRecorder::Save(const std::string& path) const
{
    if (const Result<void> written = AtomicFile::Write(path, m_text); !written)
    {
        Log::Error("The recorded input script " + written.GetError());
        return false;
    }
    return true;
}

} // namespace fr
