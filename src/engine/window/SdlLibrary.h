#pragma once

#include "engine/core/Result.h"

namespace fr
{

// SDL is opened when the game first needs it (a window, a game controller), not when the program
// starts: the window systems and sound servers the library links against are then mapped only by
// runs that use them, never by headless ones. The SDL functions the game calls are defined in
// SdlLibrary.cpp and forward to the library opened here. The web build links SDL in.
namespace SdlLibrary
{

#ifdef __EMSCRIPTEN__
inline Result<void> Open()
{
    return {};
}
#else
// Opens the library, once for the process; fails with the reason when it cannot be.
Result<void> Open();
#endif

} // namespace SdlLibrary

} // namespace fr
