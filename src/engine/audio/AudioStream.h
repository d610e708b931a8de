#pragma once

#include "engine/core/Result.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fr
{

class AudioClip;
class OggVorbisStream;

// Plays a streamed clip on one OpenAL source through its buffer queue: a few short buffers are
// queued and every one the source has finished is filled again with what follows. A looped
// clip wraps its decoder to the start inside a buffer, so the seam is sample-accurate.
// The source's context must be current for every call, and the source must let go of the
// buffers (stopped and emptied, or deleted) before the stream is destroyed.
//
// On an output whose mix nobody hears, a silent stream queues silence of the clip's length in
// place of its decoded sound: the source plays, loops and ends exactly as it would, without
// the decoding.
class AudioStream
{
public:
    static constexpr int BufferCount = 4;
    static constexpr double BufferSeconds = 0.2;

    explicit AudioStream(bool isSilent = false);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Plays clip from its beginning on source, replacing whatever the source held.
    void Start(unsigned int source, std::shared_ptr<const AudioClip> clip, bool isLoop);
    // Tops up the queue with what the source has played, and restarts a source that ran dry
    // while there was more to come. Looping switched on before the last piece has played
    // carries on seamlessly; switched off, it ends the clip after what is already queued.
    void Refill(unsigned int source, bool isLoop);
    // Stops the source and empties its queue.
    void Stop(unsigned int source);
    // Whether sound is left to queue: false once stopped, and once the clip has been queued to
    // its end (or to damaged data).
    bool HasMore() const { return m_isActive && !m_isAtEnd; }

private:
    // Takes the oldest count buffers off the source's queue; they must have played.
    void Unqueue(unsigned int source, int count);
    // Decodes the next piece into buffer; the frames it holds, 0 at the end.
    int Fill(unsigned int buffer, bool isLoop);
    // The decoder for clip, at its first frame; false, logged, when it cannot be made.
    bool OpenDecoder(std::shared_ptr<const AudioClip> clip);
    // The next frames of the clip into samples, as the decoder gives them: their count, 0 at the
    // end; fails on damaged data.
    Result<int> Read(std::span<std::int16_t> samples);
    // Back to the clip's first frame; false when the decoder cannot seek.
    bool Rewind();
    int Channels() const;
    int SampleRate() const;

    std::array<unsigned int, BufferCount> m_buffers{};
    std::vector<unsigned int> m_freeBuffers;
    std::shared_ptr<const AudioClip> m_clip;
    std::unique_ptr<OggVorbisStream> m_decoder;
    std::vector<std::int16_t> m_scratch;
    bool m_isActive = false;
    bool m_isAtEnd = false;
    // The decoder has given nothing since it was opened or rewound.
    bool m_isAtStart = false;
    bool m_isDamaged = false;
    bool m_isSilent;
    // A silent stream's place in its clip, in frames.
    int m_silentFrame = 0;
};

} // namespace fr
