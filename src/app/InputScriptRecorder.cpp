/*
 * Collects an Input's pointer events as script text while a session runs. The constructor installs
 * a listener that appends lines stamped with m_frameTime, so SetFrameTime has to be called before
 * each frame; Save writes out what has gathered so far.
 */
#include "app/InputScriptRecorder.h"

#include "app/ReplayScript.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <fstream>

namespace fr
{

InputScriptRecorder::InputScriptRecorder(Input& input) : m_input(input)
{
    m_text = "# A run recorded by --record-script; play it with the same --fixed-dt and options.\n";
    // The listener captures this, which ties it to the recorder's address and lifetime.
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
    // An empty listener replaces the one that points at this recorder. The Input must therefore
    // still exist here.
    m_input.SetPointerListener({});
}

bool InputScriptRecorder::Save(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << m_text;
    // Closing flushes the buffer, so the check below also catches errors that show up only then.
    file.close();
    if (!file)
    {
        Log::Error("The recorded input script cannot be written to " + path);
        return false;
    }
    return true;
}

} // namespace fr
