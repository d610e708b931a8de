/*
 * Turns a weight, or the fallback, into a loaded face by trying file names across a list of
 * folders, and remembers the outcome, found or not, so that repeated calls do not search again.
 * GetFont and GetFallback ask IsDue whether the remembered outcome still holds; if not, Look runs
 * Find and records the state of LateFiles with the result. Faces that a slot gives up move to
 * m_retired, which keeps them alive.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/GameFiles.h"
#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"

#include <filesystem>

namespace fr
{

FontLibrary::FontLibrary()
{
    m_directories = {
        (GameFiles::Get().media / "fonts").string(),
        "/usr/share/fonts/opentype/mplus",
        "/usr/share/fonts/truetype/mplus",
        "/usr/share/fonts/opentype/noto",
    };
}

FontLibrary& FontLibrary::Get()
{
    static FontLibrary library;
    return library;
}

void FontLibrary::SetSearchDirectories(std::vector<std::string> directories)
{
    m_directories = std::move(directories);
    // Laid-out texts and atlas entries still point at the faces found before.
    for (Search& face : m_faces)
    {
        m_retired.push_back(std::move(face.font));
        face = Search{};
    }
    m_retired.push_back(std::move(m_fallback.font));
    m_fallback = Search{};
}

// A face that was found, or was missing with no files coming, is settled. A provisional miss comes
// due again only when the generation has changed, so calls in between do not touch the disk.
bool FontLibrary::IsDue(const Search& search)
{
    return !search.isDone || (search.isProvisional && search.generation != LateFiles::GetGeneration());
}

std::shared_ptr<Font> FontLibrary::Look(Search& search, const std::vector<std::string>& fileNames,
                                        bool isLoggedWhenMissing)
{
    if (search.font)
    {
        m_retired.push_back(std::move(search.font));
    }
    // Both LateFiles values are read before the search, so files that arrive while Find runs still
    // leave a provisional miss due for another look.
    const bool isComing = LateFiles::AreComing();
    search.isDone = true;
    search.generation = LateFiles::GetGeneration();
    std::shared_ptr<Font> font = Find(fileNames, isLoggedWhenMissing && !isComing);
    search.isProvisional = font == nullptr && isComing;
    return font;
}

std::shared_ptr<Font> FontLibrary::GetFont(EnWeight weight)
{
    Search& face = m_faces[static_cast<int>(weight)];
    if (IsDue(face))
    {
        if (weight == EnWeight::Bold)
        {
            // If this finds nothing, the slot borrows the regular face but keeps isProvisional as
            // Look set it, so a bold file that comes late still takes over.
            face.font = Look(face, {"Mplus1-Bold.otf", "mplus-1p-bold.ttf"}, false);
            if (!face.font)
            {
                // Headings still show, only less heavy.
                face.font = GetFont(EnWeight::Regular);
            }
        }
        else
        {
            face.font = Look(face, {"Mplus1-Regular.otf", "mplus-1p-regular.ttf"}, true);
        }
    }
    return face.font;
}

std::shared_ptr<Font> FontLibrary::GetFallback()
{
    if (IsDue(m_fallback))
    {
        m_fallback.font = Look(m_fallback, {"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf"}, false);
    }
    return m_fallback.font;
}

std::shared_ptr<Font> FontLibrary::Find(const std::vector<std::string>& fileNames, bool isLoggedWhenMissing)
{
    // Folder order outranks name order. A file that exists but does not load does not end the
    // search.
    for (const std::string& directory : m_directories)
    {
        for (const std::string& name : fileNames)
        {
            const std::filesystem::path path = std::filesystem::path(directory) / name;
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error))
            {
                if (auto font = Font::Load(path.string()))
                {
                    return font;
                }
            }
        }
    }
    if (isLoggedWhenMissing)
    {
        std::string searched;
        for (const std::string& directory : m_directories)
        {
            searched += (searched.empty() ? "" : ", ") + directory;
        }
        Log::Error("font " + fileNames.front() + " not found in " + searched +
                   "; install the package fonts-mplus. Texts will be empty.");
    }
    return nullptr;
}

} // namespace fr
