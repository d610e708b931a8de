#pragma once

#include <string>

namespace fr
{

class Input;

// Writes down every primary pointer event a session takes in as input-script lines, timed by
// the game clock at the start of the frame that took it, so that playing the script feeds the
// same events before the same frames.
class InputScriptRecorder
{
public:
    explicit InputScriptRecorder(Input& input);
    ~InputScriptRecorder();
    InputScriptRecorder(const InputScriptRecorder&) = delete;
    InputScriptRecorder& operator=(const InputScriptRecorder&) = delete;

    // The game time the next frame starts at.
    void SetFrameTime(double time) { m_frameTime = time; }
    const std::string& GetText() const { return m_text; }
    // Written whole or not at all (AtomicFile); false, with the reason logged and a file that was
    // at path left as it was, when it cannot be written.
    bool Save(const std::string& path) const;

private:
    Input& m_input;
    double m_frameTime = 0.0;
    std::string m_text;
};

} // namespace fr
