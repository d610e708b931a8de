#include "engine/audio/OggVorbisFile.h"

#include "engine/audio/OggVorbisStream.h"

#include <algorithm>

namespace fr
{

Result<PcmSamples> OggVorbisFile::Decode(std::span<const std::uint8_t> bytes)
{
    OggVorbisStream stream;
    if (Result<void> opened = stream.Open(bytes); !opened)
    {
        return Fail(opened.GetError());
    }
    PcmSamples out;
    out.channels = stream.GetChannels();
    out.sampleRate = stream.GetSampleRate();
    // The declared length comes from the file: trust it only as far as the data could reach.
    const std::size_t declared = static_cast<std::size_t>(stream.GetFrameCount() * out.channels);
    out.samples.reserve(std::min(declared, bytes.size() * 32));
    std::int16_t chunk[8192];
    for (;;)
    {
        const Result<int> frames = stream.Read(chunk);
        if (!frames)
        {
            return Fail(frames.GetError());
        }
        if (*frames == 0)
        {
            return out;
        }
        out.samples.insert(out.samples.end(), chunk, chunk + *frames * out.channels);
    }
}

} // namespace fr
