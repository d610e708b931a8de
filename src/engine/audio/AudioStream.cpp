/*
 * Keeps a clip sounding by cycling a fixed set of OpenAL buffers between m_freeBuffers and the
 * source's queue. Start empties the source, opens or rewinds the decoder and makes the first
 * refill. Each later Refill takes back the played buffers, has Fill load them through Read, queues
 * them again and restarts a source that stopped in the meantime. The flags steer this: m_isActive
 * lets refills run, m_isAtEnd stops further filling, and m_isDamaged keeps a later switch to
 * looping from reviving a clip that failed.
 */
#include "engine/audio/AudioStream.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbisStream.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <AL/al.h>
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace fr
{

AudioStream::AudioStream(bool isSilent) : m_isSilent(isSilent)
{
    // Clears any error left by an earlier call, so the check below judges only the buffer
    // generation.
    alGetError();
    alGenBuffers(BufferCount, m_buffers.data());
    if (alGetError() != AL_NO_ERROR)
    {
        Log::Error("No sound buffers are left for streaming; the music stays silent");
        // A zero first name means there are no buffers: Stop then leaves the free list empty, and
        // Start gives up before it opens a decoder.
        m_buffers.fill(0);
    }
}

AudioStream::~AudioStream()
{
    if (m_buffers[0] != 0)
    {
        alDeleteBuffers(BufferCount, m_buffers.data());
    }
}

void AudioStream::Start(unsigned int source, std::shared_ptr<const AudioClip> clip, bool isLoop)
{
    Stop(source);
    // The queue loops by being refilled; a looping source would replay it whole.
    alSourcei(source, AL_LOOPING, AL_FALSE);
    m_isAtEnd = false;
    m_isDamaged = false;
    if (m_freeBuffers.empty() || !OpenDecoder(std::move(clip)))
    {
        return;
    }
    m_isActive = true;
    // The source is stopped and every buffer is free, so this fills as many as the clip needs and
    // then starts the source.
    Refill(source, isLoop);
}

void AudioStream::Refill(unsigned int source, bool isLoop)
{
    if (!m_isActive)
    {
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (m_isAtEnd && isLoop && !m_isDamaged && state == AL_PLAYING)
    {
        // The decoder sits at the end; the next fill wraps it to the start.
        m_isAtEnd = false;
    }
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    Unqueue(source, processed);
    // Counted after the played buffers are gone and before new ones join. With 4 queued and 3
    // played, 1 is waiting; if the source then stops, exactly that 1 is taken off below and the
    // new ones are played.
    ALint waiting = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &waiting);
    while (!m_freeBuffers.empty() && HasMore())
    {
        const ALuint buffer = m_freeBuffers.back();
        // The buffer leaves the free list only once it is filled and queued, so an empty fill
        // loses nothing.
        if (Fill(buffer, isLoop) == 0)
        {
            break;
        }
        alSourceQueueBuffers(source, 1, &buffer);
        m_freeBuffers.pop_back();
    }
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
    {
        return;
    }
    // It ran dry, before this refill or (mixing on a device's thread) during it: what was
    // waiting has played, what was just queued has not.
    Unqueue(source, waiting);
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0)
    {
        alSourcePlay(source);
    }
    else
    {
        m_isActive = false;
    }
}

void AudioStream::Unqueue(unsigned int source, int count)
{
    for (; count > 0; --count)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        m_freeBuffers.push_back(buffer);
    }
}

void AudioStream::Stop(unsigned int source)
{
    alSourceStop(source);
    // Detaching with 0 drops the whole queue at once, which OpenAL allows only on a stopped
    // source. The free list can then be rebuilt from the full set.
    alSourcei(source, AL_BUFFER, 0);
    m_freeBuffers.clear();
    if (m_buffers[0] != 0)
    {
        m_freeBuffers.assign(m_buffers.begin(), m_buffers.end());
    }
    m_isActive = false;
}

bool AudioStream::OpenDecoder(std::shared_ptr<const AudioClip> clip)
{
    m_isAtStart = true;
    if (m_isSilent)
    {
        // The clip was checked when it was loaded; only its length and shape matter here.
        m_clip = std::move(clip);
        m_silentFrame = 0;
    }
    else if (clip != m_clip || m_decoder == nullptr || !m_decoder->Rewind())
    {
        m_clip = std::move(clip);
        m_decoder = std::make_unique<OggVorbisStream>();
        if (Result<void> opened = m_decoder->Open(m_clip->GetEncoded()); !opened)
        {
            Log::Error(Format("The sound {0} cannot be played: {1}", m_clip->GetName(), opened.GetError()));
            m_decoder.reset();
            m_clip.reset();
            return false;
        }
    }
    // Zeros, which a silent stream queues as they are.
    const auto frames = static_cast<std::size_t>(std::lround(SampleRate() * BufferSeconds));
    m_scratch.assign(std::max<std::size_t>(frames, 1) * static_cast<std::size_t>(Channels()), 0);
    return true;
}

Result<int> AudioStream::Read(std::span<std::int16_t> samples)
{
    if (!m_isSilent)
    {
        return m_decoder->Read(samples);
    }
    // The scratch buffer stays zero: only the place moves.
    const int frames = std::min(static_cast<int>(samples.size()) / Channels(),
                                std::max(0, m_clip->GetFrameCount() - m_silentFrame));
    m_silentFrame += frames;
    return frames;
}

bool AudioStream::Rewind()
{
    if (m_isSilent)
    {
        m_silentFrame = 0;
        return true;
    }
    return m_decoder->Rewind();
}

int AudioStream::Channels() const
{
    return m_isSilent ? std::max(1, m_clip->GetChannels()) : m_decoder->GetChannels();
}

int AudioStream::SampleRate() const
{
    return m_isSilent ? m_clip->GetSampleRate() : m_decoder->GetSampleRate();
}

int AudioStream::Fill(unsigned int buffer, bool isLoop)
{
    const int channels = Channels();
    const std::span<std::int16_t> scratch(m_scratch);
    const auto capacity = static_cast<int>(scratch.size()) / channels;
    int filled = 0;
    // A loop's seam can fall inside the buffer: with room for 8820 frames and 3000 left in the
    // clip, Read gives 3000, then 0, the clip rewinds, and the next 5820 come from its start.
    // Without looping the buffer ends at 3000 frames.
    while (filled < capacity)
    {
        const Result<int> got = Read(scratch.subspan(static_cast<std::size_t>(filled * channels)));
        if (!got)
        {
            Log::Error(Format("The sound {0} stops early: {1}", m_clip->GetName(), got.GetError()));
            m_isDamaged = true;
            m_isAtEnd = true;
            break;
        }
        if (*got > 0)
        {
            filled += *got;
            m_isAtStart = false;
        }
        else if (m_isAtStart)
        {
            // Nothing from the start: looping would spin on it.
            Log::Error(Format("The sound {0} cannot be played: nothing could be decoded", m_clip->GetName()));
            m_isDamaged = true;
            m_isAtEnd = true;
            break;
        }
        else if (!isLoop || !Rewind())
        {
            m_isAtEnd = true;
            break;
        }
        else
        {
            m_isAtStart = true;
        }
    }
    // Frames gathered before the end or an error are still uploaded, and only those, so the last
    // buffer can be shorter. OpenAL copies them, which frees m_scratch for the next fill.
    if (filled > 0)
    {
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_scratch.data(),
                     static_cast<ALsizei>(static_cast<std::size_t>(filled * channels) * sizeof(std::int16_t)),
                     SampleRate());
    }
    return filled;
}

} // namespace fr
