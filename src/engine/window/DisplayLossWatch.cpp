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

void TellLost(Display*, void* data)
{
    DisplayLoss& loss = *static_cast<DisplayLoss*>(data);
    loss.isLost = true;
    if (loss.onLost)
    {
        loss.onLost();
    }
}

} // namespace

void WatchForDisplayLoss(SDL_Window* window, DisplayLoss& loss)
{
    const XlibCalls& xlib = XlibCalls::Get();
    Display* display = X11DisplayOf(window);
    if (display == nullptr || xlib.setIOErrorExitHandler == nullptr || xlib.setIOErrorHandler == nullptr)
    {
        return;
    }
    xlib.setIOErrorHandler(&QuietIOError);
    xlib.setIOErrorExitHandler(display, &TellLost, &loss);
}
#else
void WatchForDisplayLoss(SDL_Window*, DisplayLoss&)
{
}
#endif

} // namespace fr
