// The page's word that a file fetched after the start is in the game's file system
// (web/loading.js): the music and the regular face come while the title is already up.
#include "engine/core/LateFiles.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void fr_LateFileArrived(int isLast)
{
    fr::LateFiles::Arrive(isLast != 0);
}
