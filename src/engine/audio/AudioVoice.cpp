/*
 * Plays one clip by borrowing a source from the system for as long as it sounds. Play hands that
 * source to an AudioStream for a streamed clip, or attaches the clip's shared buffer for a decoded
 * one. Stop, SetClip, Detach and the end-of-frame check all give it back through ReleaseSource. A
 * held source implies a live system, because Detach releases the source before it clears m_system;
 * the methods therefore test m_source before they use the system.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <algorithm>
#include <cmath>

namespace fr
{

AudioVoice::AudioVoice(AudioSystem& system) : m_system(&system)
{
    system.Register(*this);
}

AudioVoice::~AudioVoice()
{
    if (m_system != nullptr)
    {
        m_system->Activate();
        // Detach clears m_system, so the pointer is kept for the unregistering that follows.
        AudioSystem* system = m_system;
        Detach();
        system->Unregister(*this);
    }
}

void AudioVoice::Detach()
{
    ReleaseSource();
    m_stream.reset();
    m_system = nullptr;
}

void AudioVoice::ReleaseSource()
{
    if (m_source == 0)
    {
        return;
    }
    if (m_stream != nullptr)
    {
        // The stream empties its queue first and regains its buffers, so the source goes back to
        // the pool with nothing of this voice on it.
        m_stream->Stop(m_source);
    }
    m_system->ReleaseSource(m_source);
    m_source = 0;
    m_attachedBuffer = 0;
}

void AudioVoice::ReleaseSourceIfDone()
{
    if (m_source != 0 && !IsPlaying())
    {
        ReleaseSource();
    }
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (clip == m_clip)
    {
        return;
    }
    if (m_source != 0 && m_system->Activate())
    {
        ReleaseSource();
    }
    // Its decoder holds the old clip.
    m_stream.reset();
    m_attachedBuffer = 0;
    m_clip = std::move(clip);
}

void AudioVoice::SetIsLoop(bool isLoop)
{
    m_isLoop = isLoop;
    // A streamed clip loops in its queue, read at the next refill.
    if (m_source != 0 && !IsStreamed() && m_system->Activate())
    {
        alSourcei(m_source, AL_LOOPING, isLoop ? AL_TRUE : AL_FALSE);
    }
}

void AudioVoice::SetVolume(float volume)
{
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (m_source != 0 && m_system->Activate())
    {
        alSourcef(m_source, AL_GAIN, m_volume);
    }
}

void AudioVoice::Play()
{
    if (m_system == nullptr || m_clip == nullptr || !m_system->Activate())
    {
        return;
    }
    // A voice that is already playing keeps its source and starts over on it.
    if (m_source == 0)
    {
        m_source = m_system->AcquireSource();
        if (m_source == 0)
        {
            return;
        }
    }
    if (IsStreamed())
    {
        if (m_stream == nullptr)
        {
            // Whether to decode or queue silence is settled here, when the stream is made, and
            // holds for as long as it exists.
            m_stream = std::make_unique<AudioStream>(!m_system->IsMixUsed());
        }
        alSourcef(m_source, AL_GAIN, m_volume);
        m_stream->Start(m_source, m_clip, m_isLoop);
        return;
    }
    // OpenAL does not let a source's buffer be changed while it plays.
    alSourceStop(m_source);
    const unsigned int buffer = m_system->BufferFor(m_clip);
    // The source stays held but stopped, and the end-of-frame check returns it to the pool.
    if (buffer == 0)
    {
        return;
    }
    if (buffer != m_attachedBuffer)
    {
        alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
        m_attachedBuffer = buffer;
    }
    alSourcei(m_source, AL_LOOPING, m_isLoop ? AL_TRUE : AL_FALSE);
    alSourcef(m_source, AL_GAIN, m_volume);
    alSourcePlay(m_source);
}

void AudioVoice::Stop()
{
    if (m_source == 0 || !m_system->Activate())
    {
        return;
    }
    ReleaseSource();
}

bool AudioVoice::IsPlaying() const
{
    if (m_source == 0 || !m_system->Activate())
    {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // A stream that ran dry before a refill is still playing: the refill restarts it.
    return state == AL_PLAYING || (IsStreamed() && m_stream != nullptr && m_stream->HasMore());
}

bool AudioVoice::IsStreamed() const
{
    return m_clip != nullptr && m_clip->IsStreamed();
}

void AudioVoice::Refill()
{
    if (m_source != 0 && IsStreamed() && m_stream != nullptr)
    {
        m_stream->Refill(m_source, m_isLoop);
    }
}

} // namespace fr
