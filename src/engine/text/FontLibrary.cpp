/*
 * Looks fonts up on first request and caches the outcome, success or failure, so that later calls
 * to GetFont and GetFallback touch no files. Both go through Find, which walks the directories in
 * order and lets Font::Load open the candidates. Changing the directories moves the old faces to
 * m_retired, because laid-out glyphs and atlas keys hold raw Font pointers, and makes the next
 * request search again.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/GameFiles.h"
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
    for (int i = 0; i < static_cast<int>(EnWeight::Max); ++i)
    {
        // Laid-out texts and atlas entries still point at the faces found before.
        m_retired.push_back(std::move(m_fonts[i]));
        m_fonts[i].reset();
        m_isSearched[i] = false;
    }
    m_retired.push_back(std::move(m_fallback));
    m_fallback.reset();
    m_isFallbackSearched = false;
}

std::shared_ptr<Font> FontLibrary::GetFont(EnWeight weight)
{
    const int index = static_cast<int>(weight);
    if (!m_isSearched[index])
    {
        // Set before the search so that a failed one is remembered too: it is neither repeated nor
        // logged again until SetSearchDirectories clears the flag.
        m_isSearched[index] = true;
        if (weight == EnWeight::Bold)
        {
            // Stays silent when missing, because the Regular search below does the logging.
            m_fonts[index] = Find({"Mplus1-Bold.otf", "mplus-1p-bold.ttf"}, false);
            if (!m_fonts[index])
            {
                // Headings still show, only less heavy.
                m_fonts[index] = GetFont(EnWeight::Regular);
            }
        }
        else
        {
            m_fonts[index] = Find({"Mplus1-Regular.otf", "mplus-1p-regular.ttf"}, true);
        }
    }
    return m_fonts[index];
}

std::shared_ptr<Font> FontLibrary::GetFallback()
{
    if (!m_isFallbackSearched)
    {
        m_isFallbackSearched = true;
        m_fallback = Find({"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf"}, false);
    }
    return m_fallback;
}

std::shared_ptr<Font> FontLibrary::Find(const std::vector<std::string>& fileNames, bool isLoggedWhenMissing)
{
    // Folder order outranks name order: every name is tried in one folder before the next folder
    // is looked at.
    for (const std::string& directory : m_directories)
    {
        for (const std::string& name : fileNames)
        {
            const std::filesystem::path path = std::filesystem::path(directory) / name;
            std::error_code error;
            // With an error_code, a folder that cannot be read counts as having no such file
            // instead of throwing, and the search goes on.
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
