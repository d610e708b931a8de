/*
 * Converts between float sample clips and 16-bit PCM WAV files held wholly in memory. Writing
 * builds the header and samples in one byte buffer and stores it in a single call; reading loads
 * the file and walks its chunks until it has a format and then the sample data. The small Put and
 * Get helpers fix the byte order as little-endian whatever the machine uses. Both directions scale
 * by 32767 and report failure through a false result and an error text.
 */
#include "synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fr::synth
{
namespace
{

// Lowest byte first: 16 becomes the bytes 16, 0, 0, 0.
void PutU32(std::vector<char>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void PutU16(std::vector<char>& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFFu));
    out.push_back(static_cast<char>(value >> 8));
}

uint32_t GetU32(const std::vector<char>& data, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
    {
        // The cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
        // extend its sign over the bits already gathered.
        value = (value << 8) | static_cast<uint8_t>(data[at + static_cast<size_t>(i)]);
    }
    return value;
}

// Like GetU32 it checks no bounds, so callers must know that the bytes exist.
uint16_t GetU16(const std::vector<char>& data, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) | (static_cast<uint8_t>(data[at + 1]) << 8));
}

} // namespace

bool WriteWav(const std::string& path, const PcmClip& clip, std::string& error)
{
    if (clip.channels < 1 || clip.sampleRate < 1)
    {
        error = "clip has no channels or no sample rate";
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    PutU32(bytes, 36 + dataBytes);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(bytes, 16);
    PutU16(bytes, 1); // PCM
    PutU16(bytes, static_cast<uint16_t>(clip.channels));
    PutU32(bytes, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    PutU32(bytes, static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
    PutU16(bytes, static_cast<uint16_t>(clip.channels * 2));
    PutU16(bytes, 16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutU32(bytes, dataBytes);
    for (const float sample : clip.samples)
    {
        // Clamping keeps loud samples from wrapping around. The result runs from -32767 to 32767,
        // and 0.5 becomes 16384 because lround rounds halves away from zero.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so this check reports that case too.
    if (!file)
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadWav(const std::string& path, PcmClip& clip, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0)
    {
        error = path + " is not a WAV file";
        return false;
    }
    bool hasFormat = false;
    size_t at = 12;
    while (at + 8 <= data.size())
    {
        const uint32_t chunkSize = GetU32(data, at + 4);
        const size_t body = at + 8;
        // body is never past the end here, so the subtraction cannot wrap. A chunk that claims
        // more bytes than remain ends the search with the error below.
        if (chunkSize > data.size() - body)
        {
            break;
        }
        if (std::memcmp(data.data() + at, "fmt ", 4) == 0 && chunkSize >= 16)
        {
            if (GetU16(data, body) != 1 || GetU16(data, body + 14) != 16)
            {
                error = path + " is not 16-bit PCM";
                return false;
            }
            // Written straight into the caller's clip, so after a later failure the clip may
            // already hold the new format.
            clip.channels = GetU16(data, body + 2);
            clip.sampleRate = static_cast<int>(GetU32(data, body + 4));
            hasFormat = clip.channels > 0;
        }
        else if (std::memcmp(data.data() + at, "data", 4) == 0 && hasFormat)
        {
            // Reached only once a format chunk has been seen. An odd last byte is dropped.
            clip.samples.resize(chunkSize / 2);
            for (size_t i = 0; i < clip.samples.size(); ++i)
            {
                clip.samples[i] =
                    static_cast<float>(static_cast<int16_t>(GetU16(data, body + 2 * i))) / 32767.0f;
            }
            return true;
        }
        // Chunks are padded to even length: one of 5 bytes with its body at 20 puts the next
        // header at 26.
        at = body + chunkSize + (chunkSize & 1u);
    }
    error = path + " has no readable format and data chunks";
    return false;
}

} // namespace fr::synth
