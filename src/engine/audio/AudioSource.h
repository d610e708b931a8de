#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace fr
{

class AudioClip;
class AudioVoice;

// A sound player on a scene object, played through the engine's audio system. Its settings
// (clip, loop, volume, play on enable) are copied with the object; what it is playing is not.
// It plays only while its object is active and it is enabled: disabling it stops the sound.
// Without an audio system in the engine it stays silent.
class AudioSource : public Component
{
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& GetClip() const { return m_clip; }
    void SetIsLoop(bool isLoop);
    bool IsLoop() const { return m_isLoop; }
    // 0..1.
    void SetVolume(float volume);
    float GetVolume() const { return m_volume; }
    // Whether enabling the source (or creating it enabled) starts its clip.
    void SetIsPlayOnEnable(bool isPlayOnEnable) { m_isPlayOnEnable = isPlayOnEnable; }
    bool IsPlayOnEnable() const { return m_isPlayOnEnable; }

    // Starts the clip from its beginning, also when it is already playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The voice, made on first need; null without an audio system.
    AudioVoice* GetVoice();

    std::shared_ptr<const AudioClip> m_clip;
    bool m_isLoop = false;
    float m_volume = 1.0f;
    bool m_isPlayOnEnable = false;
    std::unique_ptr<AudioVoice> m_voice;
};

} // namespace fr
