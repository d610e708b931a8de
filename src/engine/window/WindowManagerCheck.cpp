/*
 * Asks the X server, through a property on the root window, whether a window manager is running,
 * and answers true wherever that question cannot be put.
 */
#include "engine/window/WindowManagerCheck.h"

#include "engine/window/XlibCalls.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace fr
{

bool IsWindowManaged(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const XlibCalls& xlib = XlibCalls::Get();
    Display* display = X11DisplayOf(window);
    if (display == nullptr || xlib.internAtom == nullptr || xlib.getWindowProperty == nullptr ||
        xlib.free == nullptr)
    {
        return true;
    }
    // A running window manager names its check window on the root window.
    const Atom check = xlib.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The True above asks for an existing atom only, so None means that no client has interned the
    // name and no manager can have set the property.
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
    // Reading an absent property still returns Success, but with type None and count 0, so the
    // status alone proves nothing.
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
