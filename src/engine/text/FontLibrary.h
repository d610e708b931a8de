#pragma once

#include "engine/text/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace fr
{

// Finds the game's fonts at run time: the copy in the media folder first, then the system's
// font package. A missing font is logged once; text then draws nothing instead of failing. A face
// not there while files are still coming (LateFiles) is looked for again when more have come,
// quietly until the last has.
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
    // One face's search: what it found, and whether that may change as late files come.
    struct Search
    {
        std::shared_ptr<Font> font;
        bool isDone = false;
        // The face was not there while more files were coming.
        bool isProvisional = false;
        unsigned generation = 0;
    };

    FontLibrary();
    static bool IsDue(const Search& search);
    // Searches again for a face, keeping the one found before alive for whatever points at it.
    std::shared_ptr<Font> Look(Search& search, const std::vector<std::string>& fileNames,
                               bool isLoggedWhenMissing);
    std::shared_ptr<Font> Find(const std::vector<std::string>& fileNames, bool isLoggedWhenMissing);

    std::vector<std::string> m_directories;
    Search m_faces[static_cast<int>(EnWeight::Max)];
    Search m_fallback;
    std::vector<std::shared_ptr<Font>> m_retired;
};

} // namespace fr
