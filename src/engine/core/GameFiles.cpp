/*
 * Works out the asset and media folders from where the executable stands. Find() runs the search
 * on its first call and keeps the result, success or failure, for the rest of the run; Get() turns
 * that result into a plain reference. Locate() takes the folder as an argument and tries the
 * installed layout before the build tree.
 */
#include "engine/core/GameFiles.h"

#include "engine/core/StringFormat.h"

#include <algorithm>
#include <system_error>

namespace fr
{
namespace
{

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& root)
{
    std::error_code folderError;
    std::error_code rootError;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(folder, folderError);
    const std::filesystem::path outer = std::filesystem::weakly_canonical(root, rootError);
    if (folderError || rootError || outer.empty())
    {
        return false;
    }
    // A trailing separator leaves an empty last element, which would never match.
    const std::filesystem::path base = outer.has_filename() ? outer : outer.parent_path();
    // Compares whole path elements, not characters: with base /a/build, /a/build/bin matches to
    // the end of base, while /a/build2 differs at the last element and counts as outside.
    return std::mismatch(base.begin(), base.end(), inner.begin(), inner.end()).first == base.end();
}

std::filesystem::path ExecutableFolder()
{
    // The kernel names the running executable; the browser's build is a page with files at the
    // root of its own file system.
#ifdef __EMSCRIPTEN__
    return "/";
#else
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link the current directory stands in for the executable's folder.
    return error ? std::filesystem::current_path(error) : executable.parent_path();
#endif
}

} // namespace

const Result<GameFiles>& GameFiles::Find()
{
    static const Result<GameFiles> files = Locate(ExecutableFolder());
    return files;
}

const GameFiles& GameFiles::Get()
{
    static const GameFiles none;
    const Result<GameFiles>& found = Find();
    return found ? *found : none;
}

Result<GameFiles> GameFiles::Locate(const std::filesystem::path& executableFolder)
{
    GameFiles files;
    const std::filesystem::path installed =
        (executableFolder / FR_INSTALLED_FILES_FROM_BIN).lexically_normal();
    std::error_code error;
    // The error_code overload makes a failed lookup count as no folder instead of throwing.
    if (std::filesystem::is_directory(installed / "assets", error))
    {
        files.assets = installed / "assets";
        files.media = installed / "media";
        return files;
    }
    if (IsInside(executableFolder, FR_BUILD_DIR))
    {
        files.assets = FR_ASSETS_DIR;
        files.media = FR_MEDIA_DIR;
        return files;
    }
    return Fail(
        Format("the game's files are missing: there is no folder {0}", (installed / "assets").string()));
}

} // namespace fr
