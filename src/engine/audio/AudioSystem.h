#pragma once

#include "engine/core/EngineModule.h"

#include <memory>
#include <span>
#include <vector>

namespace fr
{

class AudioClip;
class AudioVoice;

// Owns the sound output and everything played on it; one exists at a time. Added to the
// engine as a module, where audio sources find it.
//
// Outputs:
//   Device    the default sound device. When none opens, the game runs silent on an output
//             that the frames drive (said once in the log).
//   Null      headless runs: OpenAL's null output, chosen before the library is first used.
//   Silent    nothing is heard; each frame's real time is mixed and dropped, so sounds still
//             end when they should and a run with a fixed frame time repeats exactly.
//   Loopback  nothing is heard; RenderLoopback() mixes what is playing into memory, as fast
//             as asked and the same every time (tests).
class AudioSystem : public EngineModule
{
public:
    enum class EnOutput
    {
        Device,
        Null,
        Silent,
        Loopback,
    };

    static constexpr int LoopbackSampleRate = 48000;
    static constexpr int LoopbackChannels = 2;

    explicit AudioSystem(EnOutput output = EnOutput::Device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The output in use: Silent after a device that could not be opened.
    EnOutput GetOutput() const { return m_output; }
    // Whether anyone hears or reads what it mixes: not on the Null and Silent outputs, where
    // streamed clips queue silence of their length instead of decoding their sound.
    bool IsMixUsed() const { return m_output == EnOutput::Device || m_output == EnOutput::Loopback; }

    // The master output volume, 0..1: 0 silences every sound at once.
    void SetMasterVolume(float volume);
    float GetMasterVolume() const { return m_masterVolume; }

    // Loopback output: mixes the next frames of what is playing, stereo samples interleaved,
    // feeding streamed clips as it goes. Empty for the other outputs.
    std::vector<float> RenderLoopback(int frames);

    // Feeds streamed clips; the Silent output also mixes the frame's time here.
    void OnFrameEnd(Engine& engine) override;

private:
    friend class AudioVoice;
    struct Device;

    // Makes this system's context current; false when there is no output at all.
    bool Activate() const;
    // The sound's buffer on this output, uploaded on first use.
    unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();
    void RefillStreams();
    // Mixes frames into destination (stereo interleaved), or drops them when it is null, in
    // pieces short enough for every stream's queue to cover.
    void Mix(float* destination, int frames);
    // A source from the pool, or a new one; 0 (said in the log) when the library has no more.
    unsigned int AcquireSource();
    // Stops the source and keeps it for the next sound.
    void ReleaseSource(unsigned int source);
    void Register(AudioVoice& voice);
    void Unregister(AudioVoice& voice);

    std::unique_ptr<Device> m_device;
    EnOutput m_output;
    float m_masterVolume = 1.0f;
    double m_pendingFrames = 0.0;
    std::vector<AudioVoice*> m_voices;
};

} // namespace fr
