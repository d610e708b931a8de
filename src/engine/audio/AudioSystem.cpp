/*
 * Opens an OpenAL output, owns its context, the uploaded clip buffers and a pool of sources, and
 * lends these to the voices that register here. OnFrameEnd drops the buffers of dead clips, feeds
 * the streams and takes back the sources of finished voices. On the Silent output it then mixes
 * the frame's time and throws it away, through the same Mix that serves RenderLoopback. OpenAL
 * works on whichever context is current, so a method either calls Activate first or relies on its
 * caller having done so.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fr
{
namespace
{

// OpenAL reads its driver list once, at its first use in the process.
bool g_isLibraryUsed = false;
// Shared by the whole process, so systems made one after another still log the silence only once.
bool g_isSilenceReported = false;

// The game puts no effects on its sounds: without effect sends each of the voices that the
// library makes with a context is smaller (0.8 MB less in all). A browser's OpenAL has no
// effects at all, and refuses a context asked with an attribute it does not know.
#ifdef ALC_MAX_AUXILIARY_SENDS
#define FR_NO_EFFECT_SENDS ALC_MAX_AUXILIARY_SENDS, 0,
#else
#define FR_NO_EFFECT_SENDS
#endif
// OpenAL attribute lists are name and value pairs closed by a 0; without the effect macro only the
// closing 0 remains.
const ALCint NoSends[] = {FR_NO_EFFECT_SENDS 0};

// Well under what a stream keeps queued after a refill.
constexpr int MixChunkFrames = 4096;

void ReportSilenceOnce(const char* message)
{
    if (!g_isSilenceReported)
    {
        g_isSilenceReported = true;
        Log::Info(message);
    }
}

struct CachedBuffer
{
    // Weak, so the cache does not keep a clip alive; an expired entry tells ReleaseUnusedBuffers
    // that the buffer can go.
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

} // namespace

// The OpenAL handles behind the system. A null context means there is no output, which is what
// Activate tests.
struct AudioSystem::Device
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Filled in only by OpenLoopback. Mix calls it unchecked, so Mix may run only on the Silent
    // and Loopback outputs.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::vector<CachedBuffer> buffers;
    // Sources that no voice plays on.
    std::vector<ALuint> freeSources;
    std::vector<float> scratch;

    bool OpenDefault()
    {
        device = alcOpenDevice(nullptr);
        if (device == nullptr)
        {
            return false;
        }
        context = alcCreateContext(device, NoSends);
        if (context == nullptr)
        {
            alcCloseDevice(device);
            // Back to null, so that the destructor does not close it again and OpenLoopback can be
            // tried on the same object.
            device = nullptr;
            return false;
        }
        return true;
    }

    bool OpenLoopback()
    {
        // Loopback is an extension: its presence is asked of the library itself, with no device
        // yet, and its functions must be fetched by name.
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
        {
            return false;
        }
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (open == nullptr || render == nullptr)
        {
            return false;
        }
        device = open(nullptr);
        if (device == nullptr)
        {
            return false;
        }
        // Fixes the mix to interleaved float stereo at LoopbackSampleRate, the layout that Mix and
        // RenderLoopback size their memory for.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     AudioSystem::LoopbackSampleRate,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     FR_NO_EFFECT_SENDS 0};
        context = alcCreateContext(device, attributes);
        if (context == nullptr)
        {
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        return true;
    }

    ~Device()
    {
        if (context != nullptr)
        {
            // The order matters: deleting needs the current context, sources go before the buffers
            // they might hold, and the context must be released and destroyed before its device
            // can close.
            alcMakeContextCurrent(context);
            alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
            for (const CachedBuffer& cached : buffers)
            {
                alDeleteBuffers(1, &cached.buffer);
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr)
        {
            alcCloseDevice(device);
        }
    }
};

AudioSystem::AudioSystem(EnOutput output) : m_device(std::make_unique<Device>()), m_output(output)
{
    bool isOpen = false;
    switch (output)
    {
    case EnOutput::Null:
        // The driver choice works only before the library's first use. A later Null system skips
        // this and takes the loopback fallback below.
        if (!g_isLibraryUsed)
        {
            setenv("ALSOFT_DRIVERS", "null", 1);
            isOpen = m_device->OpenDefault();
        }
        if (isOpen)
        {
            ReportSilenceOnce("Headless run: sound goes to OpenAL's null output");
        }
        break;
    case EnOutput::Device:
        isOpen = m_device->OpenDefault();
        break;
    case EnOutput::Silent:
    case EnOutput::Loopback:
        isOpen = m_device->OpenLoopback();
        break;
    }
    g_isLibraryUsed = true;
    if (!isOpen && (output == EnOutput::Device || output == EnOutput::Null))
    {
        m_output = EnOutput::Silent;
        isOpen = m_device->OpenLoopback();
        ReportSilenceOnce(output == EnOutput::Null ? "Headless run: the game runs silent"
                                                   : "No sound device could be opened; the game runs silent");
    }
    if (!isOpen)
    {
        Log::Error("The sound library cannot mix sound here; the game runs without sound");
        // A fresh, empty Device drops whatever a failed attempt left behind. With its null context
        // Activate returns false, and playing, mixing and uploading all turn into no-ops.
        m_device = std::make_unique<Device>();
        return;
    }
    alcMakeContextCurrent(m_device->context);
    alListenerf(AL_GAIN, m_masterVolume);
}

AudioSystem::~AudioSystem()
{
    // Voices hand their sources back to the pool while the context still exists; the Device,
    // destroyed afterwards, deletes them. Detach does not unregister, so the list stays unchanged
    // during the loop.
    Activate();
    for (AudioVoice* voice : m_voices)
    {
        voice->Detach();
    }
    m_voices.clear();
}

bool AudioSystem::Activate() const
{
    if (m_device->context == nullptr)
    {
        return false;
    }
    if (alcGetCurrentContext() != m_device->context)
    {
        alcMakeContextCurrent(m_device->context);
    }
    return true;
}

void AudioSystem::SetMasterVolume(float volume)
{
    // Clamping would let a NaN through, so a volume that is not finite counts as 0. The value is
    // kept even without an output.
    m_masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (Activate())
    {
        alListenerf(AL_GAIN, m_masterVolume);
    }
}

std::vector<float> AudioSystem::RenderLoopback(int frames)
{
    if (m_output != EnOutput::Loopback || frames <= 0 || !Activate())
    {
        return {};
    }
    std::vector<float> samples(static_cast<std::size_t>(frames) * LoopbackChannels);
    Mix(samples.data(), frames);
    return samples;
}

void AudioSystem::Mix(float* destination, int frames)
{
    const bool isDropped = destination == nullptr;
    if (isDropped)
    {
        m_device->scratch.resize(static_cast<std::size_t>(MixChunkFrames) * LoopbackChannels);
    }
    while (frames > 0)
    {
        // Streams are topped up before each piece, since nothing else feeds them while mixing. A
        // piece of 4096 frames lasts about 85 ms at 48000 Hz, against up to 0.8 s in a stream's
        // queue; 10000 frames go as 4096, 4096 and 1808.
        const int chunk = std::min(frames, MixChunkFrames);
        RefillStreams();
        m_device->render(m_device->device, isDropped ? m_device->scratch.data() : destination, chunk);
        if (!isDropped)
        {
            destination += static_cast<std::ptrdiff_t>(chunk) * LoopbackChannels;
        }
        frames -= chunk;
    }
}

void AudioSystem::RefillStreams()
{
    for (AudioVoice* voice : m_voices)
    {
        voice->Refill();
    }
}

void AudioSystem::OnFrameEnd(Engine& engine)
{
    ReleaseUnusedBuffers();
    if (!Activate())
    {
        return;
    }
    // A device mixes on its own thread: its queues are topped up once a frame.
    RefillStreams();
    // Follows the refill, which may have found a stream finished, so that its source returns to
    // the pool in the same frame.
    for (AudioVoice* voice : m_voices)
    {
        voice->ReleaseSourceIfDone();
    }
    if (m_output != EnOutput::Silent)
    {
        return;
    }
    // The fraction of a frame is carried over, so mixed time does not drift from real time. A step
    // of 1/256 s is 187.5 frames: 187 are mixed now and 188 next time.
    m_pendingFrames += static_cast<double>(engine.GetTime().UnscaledDeltaTime()) * LoopbackSampleRate;
    const auto frames = static_cast<int>(std::floor(m_pendingFrames));
    m_pendingFrames -= frames;
    Mix(nullptr, frames);
}

unsigned int AudioSystem::BufferFor(const std::shared_ptr<const AudioClip>& clip)
{
    if (clip == nullptr || !Activate())
    {
        return 0;
    }
    for (const CachedBuffer& cached : m_device->buffers)
    {
        // Two pointers share an owner when neither orders before the other. This also works on
        // expired entries, and a new clip at a dead clip's address does not match.
        if (!cached.clip.owner_before(clip) && !clip.owner_before(cached.clip))
        {
            return cached.buffer;
        }
    }
    ALuint buffer = 0;
    // Clears older errors, so the one check after the upload covers both the generation and the
    // data. A failed buffer is not cached, and the next request tries again.
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = clip->GetChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->GetSamples().data(),
                 static_cast<ALsizei>(clip->GetSamples().size() * sizeof(std::int16_t)),
                 clip->GetSampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
    {
        Log::Error(Format("The sound {0} cannot be played ({1})", clip->GetName(), alGetString(error)));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    m_device->buffers.push_back({clip, buffer});
    return buffer;
}

void AudioSystem::ReleaseUnusedBuffers()
{
    auto& buffers = m_device->buffers;
    // The OpenAL buffer is deleted inside the predicate because the entries past the returned
    // position are no longer reliable after the removal.
    const auto unused = std::remove_if(buffers.begin(), buffers.end(),
                                       [this](const CachedBuffer& cached)
                                       {
                                           if (!cached.clip.expired())
                                           {
                                               return false;
                                           }
                                           // No voice holds the clip, so none has its buffer attached.
                                           if (Activate())
                                           {
                                               alDeleteBuffers(1, &cached.buffer);
                                           }
                                           return true;
                                       });
    buffers.erase(unused, buffers.end());
}

unsigned int AudioSystem::AcquireSource()
{
    auto& free = m_device->freeSources;
    if (!free.empty())
    {
        const ALuint source = free.back();
        free.pop_back();
        return source;
    }
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
    {
        Log::Error("No more sounds can play at once; this one stays silent");
        return 0;
    }
    // Placed at the listener's own position with no fading over distance, so the sound is not
    // changed by any placement. These settings stay with the source in the pool and are made once.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

void AudioSystem::ReleaseSource(unsigned int source)
{
    // Needs the current context. Detaching the buffer matters because OpenAL refuses to delete one
    // that a source still holds, even an idle source in the pool.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    m_device->freeSources.push_back(source);
}

void AudioSystem::Register(AudioVoice& voice)
{
    m_voices.push_back(&voice);
}

void AudioSystem::Unregister(AudioVoice& voice)
{
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), &voice), m_voices.end());
}

} // namespace fr
