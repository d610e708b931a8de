#pragma once

#include <memory>

namespace fr
{

class AudioClip;
class AudioSystem;

// One playing channel of the audio system: a clip, played from its beginning, once or looped,
// at a volume. Voices are heard alike in both ears (the game's sounds are not placed in space).
// A voice outliving its system goes quiet and does nothing.
class AudioVoice
{
public:
    explicit AudioVoice(AudioSystem& system);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& GetClip() const { return m_clip; }
    void SetIsLoop(bool isLoop);
    bool IsLoop() const { return m_isLoop; }
    // 0..1.
    void SetVolume(float volume);
    float GetVolume() const { return m_volume; }

    // Starts the clip from its beginning, also when it is already playing; nothing without one.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    friend class AudioSystem;
    void Detach();

    AudioSystem* m_system;
    unsigned int m_source = 0;
    unsigned int m_attachedBuffer = 0;
    std::shared_ptr<const AudioClip> m_clip;
    bool m_isLoop = false;
    float m_volume = 1.0f;
};

} // namespace fr
