#pragma once

#include "engine/text/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace fr
{

// Finds the game's fonts at run time: the copy in the media folder first, then the system's
// font package. A missing font is logged once; text then draws nothing instead of failing.
class FontLibrary
{
public:
    enum class EnWeight
    {
        Regular,
        Bold,
        Max,
    };

    static FontLibrary& Get();

    // The main face (Latin, kana and common kanji), or null when none was found.
    std::shared_ptr<Font> GetFont(EnWeight weight = EnWeight::Regular);
    // A wider-coverage face for code points the main face lacks, when one is installed.
    std::shared_ptr<Font> GetFallback();

    // Folders searched for font files, in order; tests point this elsewhere.
    void SetSearchDirectories(std::vector<std::string> directories);
    const std::vector<std::string>& GetSearchDirectories() const { return m_directories; }

private:
    FontLibrary();
    std::shared_ptr<Font> Find(const std::vector<std::string>& fileNames, bool isLoggedWhenMissing);

    std::vector<std::string> m_directories;
    std::shared_ptr<Font> m_fonts[static_cast<int>(EnWeight::Max)];
    bool m_isSearched[static_cast<int>(EnWeight::Max)] = {};
    std::shared_ptr<Font> m_fallback;
    bool m_isFallbackSearched = false;
    std::vector<std::shared_ptr<Font>> m_retired;
};

} // namespace fr
