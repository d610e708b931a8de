/*
 * Keeps a sound's settings on the component and plays them through a voice that GetVoice makes at
 * the first successful Play. The setters store a value and pass it on only if a voice exists;
 * GetVoice hands the stored values to a new voice, so settings can be made before or after it.
 * Disabling stops the voice but keeps it, and OnDestroy releases it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cmath>

namespace fr
{
namespace
{

bool g_isMissingSystemReported = false;

} // namespace

AudioSource::AudioSource() = default;

// m_voice stays null, so the copy makes its own when first played.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), m_clip(other.m_clip), m_isLoop(other.m_isLoop), m_volume(other.m_volume),
      m_isPlayOnEnable(other.m_isPlayOnEnable)
{
}

// Defined here because destroying the unique_ptr needs the full AudioVoice type, which the header
// only declares.
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    m_clip = std::move(clip);
    if (m_voice != nullptr)
    {
        m_voice->SetClip(m_clip);
    }
}

void AudioSource::SetIsLoop(bool isLoop)
{
    m_isLoop = isLoop;
    if (m_voice != nullptr)
    {
        m_voice->SetIsLoop(isLoop);
    }
}

void AudioSource::SetVolume(float volume)
{
    // NaN or an infinity mutes the source, while 1.5 becomes 1.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (m_voice != nullptr)
    {
        m_voice->SetVolume(m_volume);
    }
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled())
    {
        Log::Warning(Format("The audio source on {0} is not active and cannot play", GetObject().GetName()));
        return;
    }
    if (AudioVoice* voice = GetVoice(); voice != nullptr)
    {
        voice->Play();
    }
}

void AudioSource::Stop()
{
    if (m_voice != nullptr)
    {
        m_voice->Stop();
    }
}

bool AudioSource::IsPlaying() const
{
    return m_voice != nullptr && m_voice->IsPlaying();
}

void AudioSource::OnEnable()
{
    if (m_isPlayOnEnable && m_clip != nullptr)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    m_voice.reset();
}

AudioVoice* AudioSource::GetVoice()
{
    if (m_voice == nullptr)
    {
        AudioSystem* system = GetEngine().GetModule<AudioSystem>();
        if (system == nullptr)
        {
            // The flag is shared by all sources, so the message appears once per run, while the
            // system is looked for again at each Play.
            if (!g_isMissingSystemReported)
            {
                g_isMissingSystemReported = true;
                Log::Info("The engine has no audio system; sounds are skipped");
            }
            return nullptr;
        }
        m_voice = std::make_unique<AudioVoice>(*system);
        m_voice->SetClip(m_clip);
        m_voice->SetIsLoop(m_isLoop);
        m_voice->SetVolume(m_volume);
    }
    return m_voice.get();
}

} // namespace fr
