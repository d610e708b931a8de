#include "engine/audio/OggVorbisFile.h"

#include "engine/audio/OggVorbisStream.h"

#include <algorithm>

namespace fr
{

bool OggVorbisFile::Decode(std::span<const std::uint8_t> bytes, PcmSamples& out, std::string& error)
{
    OggVorbisStream stream;
    out.samples.clear();
    if (!stream.Open(bytes, error))
    {
        return false;
    }
    out.channels = stream.GetChannels();
    out.sampleRate = stream.GetSampleRate();
    // The declared length comes from the file: trust it only as far as the data could reach.
    const std::size_t declared = static_cast<std::size_t>(stream.GetFrameCount() * out.channels);
    out.samples.reserve(std::min(declared, bytes.size() * 32));
    std::int16_t chunk[8192];
    for (;;)
    {
        const int frames = stream.Read(chunk, error);
        if (frames < 0)
        {
            return false;
        }
        if (frames == 0)
        {
            return true;
        }
        out.samples.insert(out.samples.end(), chunk, chunk + frames * out.channels);
    }
}

} // namespace fr
