#pragma once

#include <csignal>

namespace fr
{

// While it lives, Ctrl-C (SIGINT) and SIGTERM ask the frame loop to stop instead of killing the
// game between two writes, and a file-size limit makes writes fail (and be reported) instead of
// killing it with SIGXFSZ. A second Ctrl-C stops a game that does not answer the first. The
// previous handlers come back when it goes.
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop; 0 while none has.
    int Received() const;

private:
    struct sigaction m_previousInterrupt
    {
    };
    struct sigaction m_previousTerminate
    {
    };
    struct sigaction m_previousFileSize
    {
    };
};

} // namespace fr
