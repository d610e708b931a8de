/*
 * Turns the index into text and back, and refuses a whole text rather than keeping the good part
 * of it. Write puts a checksum after the entries; Read tests the header and that checksum before
 * it parses a line. Times travel as the hexadecimal digits of their bits, so they come back
 * exactly and compare equal.
 */
#include "game/replay/BestTimesIndex.h"

#include "game/replay/ReplayFile.h"

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace fr::BestTimesIndex
{
namespace
{

constexpr std::string_view c_Header = "best times 1\n";
constexpr std::string_view c_ChecksumLabel = "checksum ";

} // namespace

// "best times 1", then one line a stage: its number, the time's bits, and the replay file's
// size, modification time and file number; last the checksum of every byte before it.
std::string Write(const Entries& entries)
{
    std::string text(c_Header);
    char line[128];
    for (const auto& [stage, entry] : entries)
    {
        // A time of 1.0 for stage 3 starts the line with "3 3f800000". The longest possible line
        // is 84 characters, well within the buffer.
        std::snprintf(line, sizeof line, "%d %08" PRIx32 " %" PRIu64 " %" PRId64 " %" PRIu64 "\n", stage,
                      std::bit_cast<std::uint32_t>(entry.raceTime), entry.stamp.size,
                      entry.stamp.modifiedNanoseconds, entry.stamp.fileNumber);
        text += line;
    }
    std::snprintf(line, sizeof line, "%s%08" PRIx32 "\n", c_ChecksumLabel.data(), ReplayFile::Checksum(text));
    return text + line;
}

Result<Entries> Read(std::string_view text)
{
    const std::size_t last = text.rfind(c_ChecksumLabel);
    std::uint32_t checksum = 0;
    char end = 0;
    // The 9 is eight digits and the line break, so a shorter checksum or text after it fails. The
    // checksum covers everything before its own label, as in Write.
    if (text.substr(0, c_Header.size()) != c_Header || last == std::string_view::npos ||
        std::sscanf(std::string(text.substr(last + c_ChecksumLabel.size())).c_str(), "%8" SCNx32 "%c",
                    &checksum, &end) != 2 ||
        end != '\n' || last + c_ChecksumLabel.size() + 9 != text.size() ||
        checksum != ReplayFile::Checksum(text.substr(0, last)))
    {
        return Fail("damaged (its checksum does not match)");
    }
    Entries entries;
    std::string_view lines = text.substr(c_Header.size(), last - c_Header.size());
    while (!lines.empty())
    {
        const std::size_t lineEnd = lines.find('\n');
        const std::string line(lines.substr(0, lineEnd));
        lines.remove_prefix(lineEnd == std::string_view::npos ? lines.size() : lineEnd + 1);
        int stage = 0;
        std::uint32_t bits = 0;
        Entry entry;
        int used = 0;
        // %n stores how many characters were used and is not counted among the five results;
        // comparing it with the line's length refuses trailing text. A stage named twice fails as
        // well.
        if (std::sscanf(line.c_str(), "%d %8" SCNx32 " %" SCNu64 " %" SCNd64 " %" SCNu64 "%n", &stage, &bits,
                        &entry.stamp.size, &entry.stamp.modifiedNanoseconds, &entry.stamp.fileNumber,
                        &used) != 5 ||
            static_cast<std::size_t>(used) != line.size() || stage < 1 || entries.contains(stage))
        {
            return Fail("damaged (a line does not name a stage and its time)");
        }
        entry.raceTime = std::bit_cast<float>(bits);
        // Eight hexadecimal digits can also spell infinity or NaN, so the value is tested after
        // the cast.
        if (!std::isfinite(entry.raceTime) || entry.raceTime < 0.0f)
        {
            return Fail("damaged (a time is not one)");
        }
        entries[stage] = entry;
    }
    return entries;
}

} // namespace fr::BestTimesIndex
