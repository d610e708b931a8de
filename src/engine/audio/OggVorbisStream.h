#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace fr
{

// An Ogg Vorbis stream decoded a piece at a time to 16-bit samples, channels interleaved.
// It reads from bytes held elsewhere, which must outlive it.
class OggVorbisStream
{
public:
    OggVorbisStream();
    ~OggVorbisStream();
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    // Reads the headers only. Mono or stereo; a chained stream must keep one format. A failure
    // says what is wrong with the data.
    Result<void> Open(std::span<const std::uint8_t> bytes);
    int GetChannels() const { return m_channels; }
    int GetSampleRate() const { return m_sampleRate; }
    // The length in frames, as the stream declares it.
    std::int64_t GetFrameCount() const { return m_frameCount; }

    // Decodes the next whole frames into out, as many as fit: the count written, fewer than
    // fit only at the end (0 there); fails on damaged data.
    Result<int> Read(std::span<std::int16_t> out);
    // Back to the first frame, sample-accurately.
    bool Rewind();

private:
    struct File;

    std::unique_ptr<File> m_file;
    int m_channels = 0;
    int m_sampleRate = 0;
    std::int64_t m_frameCount = 0;
};

} // namespace fr
