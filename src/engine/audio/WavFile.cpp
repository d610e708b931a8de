/*
 * Turns RIFF WAVE bytes into interleaved 16-bit samples and writes float samples back out as
 * 16-bit PCM. Decoding first walks the chunks, noting the format fields and where the sound data
 * lies, then validates them, and only then converts sample by sample. Writing builds the whole
 * file in memory before handing it to AtomicFile. Both directions share one float-to-16-bit
 * conversion, and multi-byte fields are assembled byte by byte, so the host's byte order and
 * alignment don't matter.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fr
{
namespace
{

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xfffe;

std::uint32_t ReadU32(const std::uint8_t* p)
{
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
    // 24 would not fit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The value must not be NaN, which passes through the clamp and has no defined integer conversion;
// callers replace non-finite input with 0. Scaling by 32767 keeps both ends symmetric: -1 gives
// -32767, 0.5 gives 16384.
std::int16_t FromUnit(double value)
{
    const double scaled = std::round(std::clamp(value, -1.0, 1.0) * 32767.0);
    return static_cast<std::int16_t>(scaled);
}

// One sample of the given layout as a 16-bit value.
std::int16_t ConvertSample(const std::uint8_t* p, std::uint16_t format, int bits)
{
    if (format == FormatFloat)
    {
        if (bits == 32)
        {
            float value;
            const std::uint32_t raw = ReadU32(p);
            std::memcpy(&value, &raw, sizeof value);
            return FromUnit(std::isfinite(value) ? value : 0.0);
        }
        double value;
        const std::uint64_t raw =
            static_cast<std::uint64_t>(ReadU32(p)) | static_cast<std::uint64_t>(ReadU32(p + 4)) << 32;
        std::memcpy(&value, &raw, sizeof value);
        return FromUnit(std::isfinite(value) ? value : 0.0);
    }
    switch (bits)
    {
    case 8:
        // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes
        // 32512.
        return static_cast<std::int16_t>((p[0] - 128) * 256);
    case 16:
        return static_cast<std::int16_t>(ReadU16(p));
    case 24:
        // Little-endian, so skipping the lowest byte keeps the top 16 bits; the rest is dropped
        // without rounding. The 32-bit case skips two bytes likewise.
        return static_cast<std::int16_t>(ReadU16(p + 1));
    default:
        return static_cast<std::int16_t>(ReadU16(p + 2));
    }
}

void PutU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

void PutU16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}

} // namespace

Result<PcmSamples> WavFile::Decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        return Fail("not a RIFF WAVE file");
    }
    std::uint16_t format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
    std::span<const std::uint8_t> data;
    bool isFormatRead = false;
    bool isDataRead = false;
    for (std::size_t offset = 12; offset + 8 <= bytes.size();)
    {
        const std::uint8_t* chunk = bytes.data() + offset;
        const std::uint32_t declared = ReadU32(chunk + 4);
        // A last chunk that claims more than the file holds is taken as far as it goes.
        const std::size_t size = std::min<std::size_t>(declared, bytes.size() - offset - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16)
        {
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            // The cap keeps a huge rate from turning negative as an int; the range check below
            // then rejects it.
            sampleRate = static_cast<int>(std::min<std::uint32_t>(ReadU32(chunk + 12), 1u << 30));
            blockAlign = ReadU16(chunk + 20);
            bits = ReadU16(chunk + 22);
            // The extensible layout keeps the real format code in the first two bytes of its
            // subformat field, 24 bytes into the chunk body, hence at least 26 bytes.
            if (format == FormatExtensible && size >= 26)
            {
                format = ReadU16(chunk + 32);
            }
            isFormatRead = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0 && !isDataRead)
        {
            data = bytes.subspan(offset + 8, size);
            isDataRead = true;
        }
        // Chunks are padded to even length: a 5-byte body advances the offset by 14.
        offset += 8 + size + (size & 1);
    }
    if (!isFormatRead)
    {
        return Fail("no format chunk");
    }
    if (!isDataRead)
    {
        return Fail("no data chunk");
    }
    // ConvertSample treats any unlisted integer width as 32 bits and any float width but 32 as 64,
    // so other widths must stop here.
    const bool isPcm = format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool isFloat = format == FormatFloat && (bits == 32 || bits == 64);
    if (!isPcm && !isFloat)
    {
        return Fail(
            Format("unsupported sample format {0} with {1} bits (PCM or float expected)", format, bits));
    }
    if (channels != 1 && channels != 2)
    {
        return Fail(Format("{0} channels (mono or stereo expected)", channels));
    }
    if (sampleRate < 1000 || sampleRate > 384000)
    {
        return Fail(Format("sample rate {0} Hz is out of range", sampleRate));
    }
    const int sampleBytes = bits / 8;
    if (blockAlign != sampleBytes * channels)
    {
        return Fail(
            Format("block size {0} does not match {1} channels of {2} bits", blockAlign, channels, bits));
    }
    // A partial last frame is dropped: 10 bytes of 16-bit stereo make 2 frames. The checks above
    // ensure the divisor isn't zero.
    const std::size_t frames = data.size() / static_cast<std::size_t>(blockAlign);
    PcmSamples out;
    out.channels = channels;
    out.sampleRate = sampleRate;
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i)
    {
        out.samples[i] = ConvertSample(data.data() + i * static_cast<std::size_t>(sampleBytes), format, bits);
    }
    return out;
}

bool WavFile::Write(const std::filesystem::path& path, std::span<const float> interleaved, int channels,
                    int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size omits its own 8-byte header: 100 samples take 200 bytes, giving 236 here and a
    // 244-byte file.
    PutU32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    PutU32(bytes, 16);
    PutU16(bytes, FormatPcm);
    PutU16(bytes, static_cast<std::uint16_t>(channels));
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate));
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate * channels * 2));
    PutU16(bytes, static_cast<std::uint16_t>(channels * 2));
    PutU16(bytes, 16);
    bytes += "data";
    PutU32(bytes, dataBytes);
    for (const float sample : interleaved)
    {
        PutU16(bytes, static_cast<std::uint16_t>(FromUnit(std::isfinite(sample) ? sample : 0.0f)));
    }
    if (const Result<void> written = AtomicFile::Write(path, bytes); !written)
    {
        Log::Error("The sound file " + written.GetError());
        return false;
    }
    return true;
}

} // namespace fr
