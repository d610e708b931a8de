/*
 * Resolves Xlib functions by name at run time and digs the X display out of an SDL window.
 */
#include "engine/window/XlibCalls.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

namespace fr
{
namespace
{

template <typename Function>
void Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

const XlibCalls& XlibCalls::Get()
{
    // Filled once, on the first call; if the library does not open, the all-null table is kept for
    // the rest of the run.
    static const XlibCalls calls = []
    {
        XlibCalls loaded;
        // The handle is not closed, since the pointers in the table are valid only while the
        // library stays mapped.
        if (void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL); library != nullptr)
        {
            Find(library, "XInternAtom", loaded.internAtom);
            Find(library, "XGetWindowProperty", loaded.getWindowProperty);
            Find(library, "XFree", loaded.free);
            Find(library, "XSetIOErrorHandler", loaded.setIOErrorHandler);
            Find(library, "XSetIOErrorExitHandler", loaded.setIOErrorExitHandler);
        }
        return loaded;
    }();
    return calls;
}

Display* X11DisplayOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads the version to learn which struct layout the caller was built with, so it must be
    // set before the query.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
    {
        return nullptr;
    }
    return info.info.x11.display;
}

} // namespace fr
#endif
