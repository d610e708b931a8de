/*
 * Decodes Ogg Vorbis data held in memory into interleaved 16-bit samples, with vorbisfile reading
 * through callbacks over a byte span. Open checks the whole stream's format before it stores
 * anything, so Read and Rewind work with one channel count and rate throughout. The bytes are
 * viewed, not copied, and must outlive their use here.
 */
#include "engine/audio/OggVorbisStream.h"

#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vorbis/vorbisfile.h>

namespace fr
{
namespace
{

// The position stays within 0 and the size: reads stop at the end and seeks outside are refused.
// The subtraction in ReadBytes relies on this, as it is unsigned.
struct MemoryReader
{
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t ReadBytes(void* destination, std::size_t size, std::size_t count, void* source)
{
    auto& reader = *static_cast<MemoryReader*>(source);
    const std::size_t wanted = size * count;
    const std::size_t available = std::min(wanted, reader.bytes.size() - reader.position);
    std::memcpy(destination, reader.bytes.data() + reader.position, available);
    reader.position += available;
    // Counts whole items, as fread does: with items of 1 byte, asking for 8500 with 3000 left
    // gives 3000, and then 0 at the end.
    return size == 0 ? 0 : available / size;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence)
{
    auto& reader = *static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader.bytes.size());
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR)
    {
        target += static_cast<ogg_int64_t>(reader.position);
    }
    else if (whence == SEEK_END)
    {
        target += size;
    }
    // The end itself is a valid target, which vorbisfile needs to find the length. A refused seek
    // leaves the position alone.
    if (target < 0 || target > size)
    {
        return -1;
    }
    reader.position = static_cast<std::size_t>(target);
    return 0;
}

long TellBytes(void* source)
{
    return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

const char* OpenError(int code)
{
    switch (code)
    {
    case OV_ENOTVORBIS:
        return "not Vorbis data";
    case OV_EVERSION:
        return "an unsupported Vorbis version";
    case OV_EBADHEADER:
        return "a damaged Vorbis header";
    default:
        return "an unreadable Ogg stream";
    }
}

} // namespace

// Lives on the heap because vorbisfile keeps a pointer to the reader, whose address must not
// change when ownership moves to m_file.
struct OggVorbisStream::File
{
    MemoryReader reader;
    // Cleared by a failed open as well, and clearing twice is harmless.
    OggVorbis_File vorbis{};

    ~File() { ov_clear(&vorbis); }
};

OggVorbisStream::OggVorbisStream() = default;

OggVorbisStream::~OggVorbisStream() = default;

Result<void> OggVorbisStream::Open(std::span<const std::uint8_t> bytes)
{
    // Dropped first, so after a failed open Read gives 0 frames and Rewind returns false.
    m_file.reset();
    auto file = std::make_unique<File>();
    file->reader.bytes = bytes;
    // No close callback: the bytes belong to the caller.
    const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    if (const int code = ov_open_callbacks(&file->reader, &file->vorbis, nullptr, 0, callbacks); code != 0)
    {
        return Fail(OpenError(code));
    }
    const vorbis_info* info = ov_info(&file->vorbis, 0);
    const int channels = info != nullptr ? info->channels : 0;
    const long rate = info != nullptr ? info->rate : 0;
    if (channels != 1 && channels != 2)
    {
        return Fail(Format("{0} channels (mono or stereo expected)", channels));
    }
    // A chained file holds several streams in a row. Link 0 set the reference, and each later one
    // must match it, because Read measures all frames with a single channel count.
    for (long link = 1; link < ov_streams(&file->vorbis); ++link)
    {
        const vorbis_info* linkInfo = ov_info(&file->vorbis, static_cast<int>(link));
        if (linkInfo == nullptr || linkInfo->channels != channels || linkInfo->rate != rate)
        {
            return Fail("the format changes inside the stream");
        }
    }
    const ogg_int64_t frames = ov_pcm_total(&file->vorbis, -1);
    // Frame counts are handed around as int, whose limit is over 12 hours at 48000 Hz. A negative
    // total means the length is unknown and is stored as 0.
    if (frames > std::numeric_limits<int>::max())
    {
        return Fail("a length beyond any sound");
    }
    m_channels = channels;
    m_sampleRate = static_cast<int>(rate);
    m_frameCount = std::max<ogg_int64_t>(frames, 0);
    m_file = std::move(file);
    return {};
}

Result<int> OggVorbisStream::Read(std::span<std::int16_t> out)
{
    if (m_file == nullptr)
    {
        return 0;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(m_channels) * sizeof(std::int16_t);
    // Rounded down to whole frames, in bytes: 5 stereo samples give 2 frames, or 8 bytes, and the
    // odd sample is left untouched.
    const std::size_t capacity = out.size() / static_cast<std::size_t>(m_channels) * frameBytes;
    auto* destination = reinterpret_cast<char*>(out.data());
    std::size_t filled = 0;
    while (filled < capacity)
    {
        int section = 0;
        // Asks for little-endian, 2-byte, signed samples. One call may return far less than
        // requested, hence the loop until the span is full or the stream ends.
        const long got = ov_read(&m_file->vorbis, destination + filled, static_cast<int>(capacity - filled),
                                 0, 2, 1, &section);
        if (got == 0)
        {
            break;
        }
        if (got == OV_HOLE)
        {
            // A gap in the stream: the rest still plays.
            continue;
        }
        if (got < 0)
        {
            return Fail("damaged audio data");
        }
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<int>(filled / frameBytes);
}

bool OggVorbisStream::Rewind()
{
    return m_file != nullptr && ov_pcm_seek(&m_file->vorbis, 0) == 0;
}

} // namespace fr
