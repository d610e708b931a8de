/*
 * Stores the parsed level database in binary form, tied to the exact text it came from. Keep
 * writes a header, the vehicles, the courses and a closing hash; Find loads the file, FromBytes
 * compares header and hash, and Records decodes and checks the rest. Whatever does not match gives
 * nullopt, which leaves the caller to read the text. Writer and Reader walk the same field tables,
 * so a change to how one handles a value must be made in the other too.
 */
#include "game/data/LevelSettingsCache.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/ByteStream.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "game/data/LevelSettingsFields.h"
#include "game/data/LevelSettingsRecordCheck.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace fr::LevelSettingsCache
{
namespace
{

using namespace LevelSettingsFields;

constexpr std::string_view c_Magic = "FRLEVELS";
// Needs raising when the stored form changes in a way LayoutHash does not see: it covers the field
// names, but neither their types nor c_PartsMax.
constexpr std::uint32_t c_Version = 1;
// Far more than any database holds; a count past it is a damaged cache.
constexpr std::uint32_t c_MaxRecords = 1u << 20;
// Two hundred times the records of the shipped database (150 kB): a larger file is not read.
constexpr std::size_t c_MaxFileBytes = std::size_t{32} << 20;

// Names the text and checks the cache: eight bytes a step (the text is half a megabyte), each
// step a one-to-one mix, so that any one changed word always changes the result.
std::uint64_t Hash(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull)
{
    const auto mix = [&hash](std::uint64_t word)
    {
        // Xor with the word, rotation and multiplication by an odd number can each be undone in 64
        // bits, which is what keeps the step one-to-one.
        hash = std::rotl(hash ^ word, 29) * 0x9e3779b97f4a7c15ull;
    };
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8)
    {
        std::uint64_t word = 0;
        // Copied because the text may not be aligned for a 64-bit read. The word takes the
        // machine's byte order, so the hash depends on it as well.
        std::memcpy(&word, bytes.data() + at, 8);
        mix(word);
    }
    // The last step starts from the number of bytes left over, so a tail of zero bytes still
    // differs from no tail. For 11 bytes, one word is mixed and then 3 followed by three bytes; at
    // most seven bytes join the count, so it fits in 64 bits.
    std::uint64_t last = bytes.size() - at;
    for (std::size_t i = at; i < bytes.size(); ++i)
    {
        // Without the unsigned cast, a byte above 127 could be sign-extended and overwrite the
        // bytes already gathered.
        last = (last << 8) | static_cast<unsigned char>(bytes[i]);
    }
    mix(last);
    return hash;
}

// The records' layout: every field's name in order, so a renamed, added or moved field makes an
// older cache unusable.
std::uint64_t LayoutHash()
{
    std::uint64_t hash = Hash("parts");
    for (const VehicleField& field : c_VehicleFields)
    {
        // Each hash is the seed of the next, so the order of the fields counts, and the separator
        // marks where a name begins.
        hash = Hash(field.name, Hash("/", hash));
    }
    for (const CourseField& field : c_CourseFields)
    {
        hash = Hash(field.name, Hash("/", hash));
    }
    return hash;
}

class Writer : public ByteWriter
{
public:
    template <class Record>
    void Fields(const Record& record, std::span<const FieldBinding<Record>> fields)
    {
        for (const FieldBinding<Record>& field : fields)
        {
            // The binding holds one of several member pointer types; the visit picks the Value
            // overload that fits the member.
            std::visit([&](auto member) { Value(record.*member); }, field.target);
        }
    }

private:
    // Float and bool have overloads of their own, which win over the template; through its cast a
    // float of 1.5 would be stored as 1.
    void Value(float value) { F32(value); }
    void Value(bool value) { U32(value ? 1u : 0u); }
    template <class T>
    void Value(T value)
    {
        // Negative numbers keep their bit pattern: -1 is stored as 0xFFFFFFFF and Reader turns it
        // back through a signed 32-bit value.
        U32(static_cast<std::uint32_t>(value));
    }
};

class Reader : public ByteReader
{
public:
    using ByteReader::ByteReader;

    template <class Record>
    void Fields(Record& record, std::span<const FieldBinding<Record>> fields)
    {
        for (const FieldBinding<Record>& field : fields)
        {
            std::visit([&](auto member) { Value(record.*member); }, field.target);
        }
    }

private:
    void Value(float& value) { value = F32(); }
    void Value(bool& value)
    {
        const std::uint32_t stored = U32();
        // Writer stores only 0 or 1 for a bool, so a larger number marks the whole read as failed.
        if (stored > 1)
        {
            Fail();
        }
        value = stored == 1;
    }
    template <class T>
    void Value(T& value)
    {
        value = static_cast<T>(static_cast<std::int32_t>(U32()));
    }
};

void WriteHeader(Writer& out, std::string_view text)
{
    // FromBytes builds this header afresh and compares it byte for byte, so a different version,
    // field layout or text is refused without decoding anything.
    out.Bytes() += c_Magic;
    out.U32(c_Version);
    out.U64(LayoutHash());
    out.U64(text.size());
    out.U64(Hash(text));
}

} // namespace

std::optional<LevelSettings> Records(std::string_view records)
{
    Reader in(records);
    LevelSettings settings;
    // Every field takes four bytes: a count the bytes left cannot hold is damaged, and is not
    // made room for.
    constexpr std::size_t vehicleBytes = std::size(c_VehicleFields) * 4;
    constexpr std::size_t courseBytes = (std::size(c_CourseFields) + LevelSettingsCourses::c_PartsMax) * 4;
    const std::uint32_t vehicles = in.U32();
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 100 bytes
    // left and records of 40, a count of 2 passes and 3 is refused before the resize.
    if (vehicles > c_MaxRecords || vehicles > in.Left() / vehicleBytes)
    {
        return std::nullopt;
    }
    settings.vehicles.resize(vehicles);
    for (LevelSettingsVehicles& vehicle : settings.vehicles)
    {
        in.Fields<LevelSettingsVehicles>(vehicle, c_VehicleFields);
        // One bad record discards the whole cache; a partly filled database is not returned.
        if (!LevelSettingsRecordCheck::Check(vehicle))
        {
            return std::nullopt;
        }
    }
    const std::uint32_t courses = in.U32();
    if (courses > c_MaxRecords || courses > in.Left() / courseBytes)
    {
        return std::nullopt;
    }
    settings.courses.resize(courses);
    std::vector<EnCourseParts> parts(LevelSettingsCourses::c_PartsMax);
    for (LevelSettingsCourses& course : settings.courses)
    {
        in.Fields<LevelSettingsCourses>(course, c_CourseFields);
        for (EnCourseParts& part : parts)
        {
            part = static_cast<EnCourseParts>(static_cast<std::int32_t>(in.U32()));
        }
        course.SetParts(parts);
        if (!LevelSettingsRecordCheck::Check(course))
        {
            return std::nullopt;
        }
    }
    // The records must account for the whole body, so extra bytes after the last course are
    // refused as well.
    if (!in.IsDone())
    {
        return std::nullopt;
    }
    return settings;
}

std::optional<LevelSettings> FromBytes(std::string_view bytes, std::string_view text)
{
    Writer expected;
    WriteHeader(expected, text);
    const std::string& header = expected.Bytes();
    // The size is tested first so that the subtraction of the eight hash bytes below cannot wrap
    // round.
    if (bytes.size() < header.size() + 8 || bytes.compare(0, header.size(), header) != 0)
    {
        return std::nullopt;
    }
    // The closing hash covers the header and the records, everything but its own eight bytes.
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader tail(bytes.substr(body.size()));
    if (tail.U64() != Hash(body))
    {
        return std::nullopt;
    }
    return Records(body.substr(header.size()));
}

std::optional<LevelSettings> Find(const std::filesystem::path& folder, std::string_view text)
{
    const std::filesystem::path path = folder / c_FileName;
    const Result<std::optional<std::string>> bytes = ReadFileBytesIfPresent(path, c_MaxFileBytes);
    // A file that cannot be read is worth a warning; one that is simply absent gives nullopt
    // without a message.
    if (!bytes)
    {
        Log::Warning(
            Format("The level settings cache {0} is not used ({1}); the database is read from its text",
                   path.string(), bytes.GetError()));
        return std::nullopt;
    }
    return bytes->has_value() ? FromBytes(**bytes, text) : std::nullopt;
}

bool Keep(const std::filesystem::path& folder, std::string_view text, const LevelSettings& settings)
{
    Writer out;
    WriteHeader(out, text);
    // The order from here on is the one Records reads: a count, then its records, vehicles before
    // courses.
    out.U32(static_cast<std::uint32_t>(settings.vehicles.size()));
    for (const LevelSettingsVehicles& vehicle : settings.vehicles)
    {
        out.Fields<LevelSettingsVehicles>(vehicle, c_VehicleFields);
    }
    out.U32(static_cast<std::uint32_t>(settings.courses.size()));
    for (const LevelSettingsCourses& course : settings.courses)
    {
        out.Fields<LevelSettingsCourses>(course, c_CourseFields);
        // Records reads exactly c_PartsMax parts for each course, so GetParts has to yield that
        // many or everything after them shifts.
        for (const EnCourseParts part : course.GetParts())
        {
            out.U32(static_cast<std::uint32_t>(part));
        }
    }
    // The hash is worked out before U64 appends it, so it covers the same bytes that FromBytes
    // takes as the body.
    out.U64(Hash(out.Bytes()));
    // Written whole or not at all, so that two games starting at once never read half a cache.
    std::error_code error;
    // The error is not looked at: without the folder the write fails, and Keep returns false.
    std::filesystem::create_directories(folder, error);
    return static_cast<bool>(AtomicFile::Write(folder / c_FileName, out.Bytes()));
}

} // namespace fr::LevelSettingsCache
