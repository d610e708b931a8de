/*
 * Records SIGINT or SIGTERM in a flag for the frame loop to poll, and puts the earlier handlers
 * back on destruction.
 */
#include "app/StopSignals.h"

namespace fr
{
namespace
{

// The handler may interrupt the main code anywhere, so it does no more than one store to this
// type.
volatile std::sig_atomic_t s_received = 0;

void OnStopSignal(int signal)
{
    s_received = signal;
}

} // namespace

StopSignals::StopSignals()
{
    // Cleared before the handlers go in, so that a signal arriving during setup is kept.
    s_received = 0;
    struct sigaction stop
    {
    };
    stop.sa_handler = &OnStopSignal;
    sigemptyset(&stop.sa_mask);
    // Handled once: the next one takes the default way out.
    stop.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &stop, &m_previousInterrupt);
    sigaction(SIGTERM, &stop, &m_previousTerminate);
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &m_previousFileSize);
}

StopSignals::~StopSignals()
{
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
    sigaction(SIGXFSZ, &m_previousFileSize, nullptr);
}

int StopSignals::Received() const
{
    return s_received;
}

} // namespace fr
