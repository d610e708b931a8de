#pragma once

#include <memory>

namespace fr
{

class AudioClip;
class AudioStream;
class AudioSystem;

// One playing channel of the audio system: a clip, played from its beginning, once or looped,
// at a volume. Voices are heard alike in both ears (the game's sounds are not placed in space).
// A streamed clip is decoded as it plays, topped up by the system at every frame and while
// it renders the loopback output. A voice holds one of the system's sources only while it plays:
// it takes one when it starts and gives it back when it is stopped or, at the end of the frame,
// when its clip has finished, so any number of voices can exist. A voice outliving its system
// goes quiet and does nothing.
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
    // Switched off while a streamed clip plays, what is already queued still plays (under a
    // second, which may reach past the seam); a decoded clip ends at its end.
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
    // Stops and hands the source back to the system; the system's context is current.
    void ReleaseSource();
    // Hands the source back when the clip has finished; the system's context is current.
    void ReleaseSourceIfDone();
    // Feeds a streamed clip what comes next; the system's context is current.
    void Refill();
    bool IsStreamed() const;

    AudioSystem* m_system;
    // 0 while nothing plays.
    unsigned int m_source = 0;
    unsigned int m_attachedBuffer = 0;
    std::shared_ptr<const AudioClip> m_clip;
    // Made when a streamed clip first plays; dropped with the clip.
    std::unique_ptr<AudioStream> m_stream;
    bool m_isLoop = false;
    float m_volume = 1.0f;
};

} // namespace fr
