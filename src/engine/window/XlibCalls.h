#pragma once

#include <SDL2/SDL_config.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>

struct SDL_Window;

namespace fr
{

// The few Xlib calls the window makes of its own, from the Xlib that SDL's X11 driver has already
// mapped: the game links no window system itself, so headless runs never load one. A call that
// the library lacks is null.
struct XlibCalls
{
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XSetIOErrorHandler) setIOErrorHandler = nullptr;
    decltype(&XSetIOErrorExitHandler) setIOErrorExitHandler = nullptr;

    static const XlibCalls& Get();
};

// The X display that SDL drew the window on; null for any other video driver.
Display* X11DisplayOf(SDL_Window* window);

} // namespace fr
#endif
