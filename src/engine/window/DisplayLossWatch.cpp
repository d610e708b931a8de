#include "engine/window/DisplayLossWatch.h"

#include "engine/window/XlibCalls.h"

namespace fr
{

#if defined(SDL_VIDEO_DRIVER_X11)
namespace
{

// Xlib's own report ("X connection ... broken") would be a second line beside the game's.
int QuietIOError(Display*)
{
    return 0;
}

void MarkLost(Display*, void* isLost)
{
    static_cast<std::atomic<bool>*>(isLost)->store(true);
}

} // namespace

void WatchForDisplayLoss(SDL_Window* window, std::atomic<bool>& isLost)
{
    const XlibCalls& xlib = XlibCalls::Get();
    Display* display = X11DisplayOf(window);
    if (display == nullptr || xlib.setIOErrorExitHandler == nullptr || xlib.setIOErrorHandler == nullptr)
    {
        return;
    }
    xlib.setIOErrorHandler(&QuietIOError);
    xlib.setIOErrorExitHandler(display, &MarkLost, &isLost);
}
#else
void WatchForDisplayLoss(SDL_Window*, std::atomic<bool>&)
{
}
#endif

} // namespace fr
