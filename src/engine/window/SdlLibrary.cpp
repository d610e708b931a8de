/*
 * Opens SDL at run time and defines the SDL functions the game calls as forwarders with SDL's own
 * names and signatures. The first call of a forwarder finds the address through Function, which
 * opens the library if need be; later calls use the kept address. Open reports a failure to its
 * caller, while Function ends the program, so code that can do without SDL must call Open first.
 * The shared handle is not closed here, which keeps the stored addresses valid.
 */
#include "engine/window/SdlLibrary.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <cstdlib>
#include <dlfcn.h>

namespace fr
{
namespace
{

// The name with the binary interface's version, as the runtime library carries it; the plain
// libSDL2.so usually comes with development packages only.
constexpr const char* LibraryName = "libSDL2-2.0.so.0";

// Null until an open succeeds. A failed attempt leaves it null, so the next Open tries again.
void* g_library = nullptr;

// Every call through here comes after a successful Open; a function missing from the library
// means an SDL older than the one the game was built with.
void* Function(const char* name)
{
    // Costs only a null test once the library is open. A forwarder has no error result that would
    // suit every signature, so a failure here is logged and ends the process.
    if (const Result<void> opened = SdlLibrary::Open(); !opened)
    {
        Log::Error(opened.GetError());
        std::abort();
    }
    // Searched through the library's own handle: the program defines functions of the same names,
    // and a global search could return the forwarder itself, which would then call itself without
    // end.
    void* function = dlsym(g_library, name);
    if (function == nullptr)
    {
        Log::Error(std::string(LibraryName) + " has no " + name + ": the game needs SDL 2.0.18 or later");
        std::abort();
    }
    return function;
}

} // namespace

Result<void> SdlLibrary::Open()
{
    if (g_library == nullptr)
    {
        // RTLD_NOW resolves the library's symbols at once, so an unresolvable one fails here,
        // where it can be reported, and not at some later call. RTLD_LOCAL keeps SDL's names out
        // of the lookups of libraries loaded afterwards.
        g_library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    }
    if (g_library == nullptr)
    {
        // Read once and kept, because dlerror clears its message when read and a second call would
        // give null.
        const char* error = dlerror();
        return Fail(std::string("cannot open ") + LibraryName + ": " +
                    (error != nullptr ? error : "not found"));
    }
    return {};
}

} // namespace fr

// Result Name(Parameters) { return the library's Name(Arguments); }, the address looked up once.
#define FR_SDL_FUNCTION(Result, Name, Parameters, Arguments)                                                 \
    extern "C" Result Name Parameters                                                                        \
    {                                                                                                        \
        static const auto function = reinterpret_cast<decltype(&Name)>(fr::Function(#Name));                 \
        return function Arguments;                                                                           \
    }

// Each line becomes one function with C linkage: this one looks up "SDL_InitSubSystem" on its
// first call and passes flags on. The static is initialised once even if threads race to it. The
// signature must agree with SDL's header, which declares the same name, or the build fails. An SDL
// function newly used by the game needs its own line here, or the desktop link finds no definition
// for it.
FR_SDL_FUNCTION(int, SDL_InitSubSystem, (Uint32 flags), (flags))
FR_SDL_FUNCTION(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
FR_SDL_FUNCTION(const char*, SDL_GetError, (void), ())
FR_SDL_FUNCTION(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
FR_SDL_FUNCTION(void, SDL_PumpEvents, (void), ())
FR_SDL_FUNCTION(int, SDL_PollEvent, (SDL_Event * event), (event))

FR_SDL_FUNCTION(int, SDL_GetNumVideoDisplays, (void), ())
FR_SDL_FUNCTION(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
FR_SDL_FUNCTION(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
FR_SDL_FUNCTION(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                (title, x, y, w, h, flags))
FR_SDL_FUNCTION(void, SDL_DestroyWindow, (SDL_Window * window), (window))
FR_SDL_FUNCTION(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
FR_SDL_FUNCTION(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
FR_SDL_FUNCTION(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
FR_SDL_FUNCTION(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
FR_SDL_FUNCTION(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FR_SDL_FUNCTION(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
FR_SDL_FUNCTION(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int w, int h), (window, w, h))
FR_SDL_FUNCTION(int, SDL_GetWindowBordersSize,
                (SDL_Window * window, int* top, int* left, int* bottom, int* right),
                (window, top, left, bottom, right))
FR_SDL_FUNCTION(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
FR_SDL_FUNCTION(void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface* icon), (window, icon))
FR_SDL_FUNCTION(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo* info), (window, info))
FR_SDL_FUNCTION(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
                (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
                (pixels, width, height, depth, pitch, format))
FR_SDL_FUNCTION(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))

FR_SDL_FUNCTION(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
FR_SDL_FUNCTION(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
FR_SDL_FUNCTION(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
FR_SDL_FUNCTION(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
FR_SDL_FUNCTION(int, SDL_GL_SetSwapInterval, (int interval), (interval))
FR_SDL_FUNCTION(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
FR_SDL_FUNCTION(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))

FR_SDL_FUNCTION(int, SDL_NumJoysticks, (void), ())
FR_SDL_FUNCTION(SDL_bool, SDL_IsGameController, (int joystickIndex), (joystickIndex))
FR_SDL_FUNCTION(SDL_GameController*, SDL_GameControllerOpen, (int joystickIndex), (joystickIndex))
FR_SDL_FUNCTION(void, SDL_GameControllerClose, (SDL_GameController * controller), (controller))
FR_SDL_FUNCTION(SDL_bool, SDL_GameControllerGetAttached, (SDL_GameController * controller), (controller))
FR_SDL_FUNCTION(SDL_bool, SDL_GameControllerHasRumble, (SDL_GameController * controller), (controller))
FR_SDL_FUNCTION(int, SDL_GameControllerRumble,
                (SDL_GameController * controller, Uint16 lowFrequency, Uint16 highFrequency,
                 Uint32 milliseconds),
                (controller, lowFrequency, highFrequency, milliseconds))
