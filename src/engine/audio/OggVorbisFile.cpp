#include "engine/audio/OggVorbisFile.h"

#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace fr
{
namespace
{

struct MemoryReader
{
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t Read(void* destination, std::size_t size, std::size_t count, void* source)
{
    auto& reader = *static_cast<MemoryReader*>(source);
    const std::size_t wanted = size * count;
    const std::size_t available = std::min(wanted, reader.bytes.size() - reader.position);
    std::memcpy(destination, reader.bytes.data() + reader.position, available);
    reader.position += available;
    return size == 0 ? 0 : available / size;
}

int Seek(void* source, ogg_int64_t offset, int whence)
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
    if (target < 0 || target > size)
    {
        return -1;
    }
    reader.position = static_cast<std::size_t>(target);
    return 0;
}

long Tell(void* source)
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

bool OggVorbisFile::Decode(std::span<const std::uint8_t> bytes, PcmSamples& out, std::string& error)
{
    MemoryReader reader{bytes};
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    OggVorbis_File file;
    if (const int code = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks); code != 0)
    {
        error = OpenError(code);
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info != nullptr ? info->channels : 0;
    out.sampleRate = info != nullptr ? static_cast<int>(info->rate) : 0;
    out.samples.clear();
    if (out.channels != 1 && out.channels != 2)
    {
        error = Format("{0} channels (mono or stereo expected)", out.channels);
        ov_clear(&file);
        return false;
    }
    if (const ogg_int64_t frames = ov_pcm_total(&file, -1); frames > 0)
    {
        out.samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(out.channels));
    }
    char buffer[16384];
    for (;;)
    {
        int section = 0;
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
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
            error = "damaged audio data";
            ov_clear(&file);
            return false;
        }
        const vorbis_info* current = ov_info(&file, section);
        if (current == nullptr || current->channels != out.channels || current->rate != out.sampleRate)
        {
            error = "the format changes inside the stream";
            ov_clear(&file);
            return false;
        }
        const std::size_t start = out.samples.size();
        out.samples.resize(start + static_cast<std::size_t>(got) / 2);
        std::memcpy(out.samples.data() + start, buffer, static_cast<std::size_t>(got) / 2 * 2);
    }
    ov_clear(&file);
    return true;
}

} // namespace fr
