#include "engine/window/WindowManagerCheck.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

namespace fr
{
namespace
{

#if defined(SDL_VIDEO_DRIVER_X11)
// The three Xlib calls the check makes, from the Xlib that SDL's X11 driver has already mapped:
// the game links no window system of its own, so headless runs never load one.
struct Xlib
{
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XFree) free = nullptr;

    static const Xlib& Get()
    {
        static const Xlib xlib = []
        {
            Xlib loaded;
            if (void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL); library != nullptr)
            {
                loaded.internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(library, "XInternAtom"));
                loaded.getWindowProperty =
                    reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(library, "XGetWindowProperty"));
                loaded.free = reinterpret_cast<decltype(&XFree)>(dlsym(library, "XFree"));
            }
            return loaded;
        }();
        return xlib;
    }

    bool IsComplete() const
    {
        return internAtom != nullptr && getWindowProperty != nullptr && free != nullptr;
    }
};
#endif

} // namespace

bool IsWindowManaged(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || !Xlib::Get().IsComplete())
    {
        return true;
    }
    const Xlib& xlib = Xlib::Get();
    // A running window manager names its check window on the root window.
    Display* display = info.info.x11.display;
    const Atom check = xlib.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
    {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = xlib.getWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                              XA_WINDOW, &type, &format, &count, &remaining, &data);
    const bool isManaged = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr)
    {
        xlib.free(data);
    }
    return isManaged;
#else
    (void)window;
    return true;
#endif
}

} // namespace fr
