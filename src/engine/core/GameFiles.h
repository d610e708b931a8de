#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace fr
{

// Where the game's read-only files are: the authored assets and the media made at build time.
// An installed game finds them from its executable (bin/../share/fingertip-rally); a game run
// from the build tree it was made in uses that tree's folders. Anywhere else they are missing,
// and the game says so instead of reading some other copy.
struct GameFiles
{
    std::filesystem::path assets;
    std::filesystem::path media;

    // The folders of the running executable, worked out once; a failure says what is missing
    // and where the game looked.
    static const Result<GameFiles>& Find();
    // The folders Find() found; empty paths when it failed (start-up stops on that).
    static const GameFiles& Get();
    // The folders for an executable that lives in executableFolder.
    static Result<GameFiles> Locate(const std::filesystem::path& executableFolder);
};

} // namespace fr
