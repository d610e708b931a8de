/*
 * Turns sound files or raw float samples into shared, read-only clips that hold either 16-bit PCM
 * or still-encoded Ogg Vorbis bytes. Loading reads the whole file, then picks by content, not by
 * extension: long Ogg sounds stay encoded for streaming, and the rest are decoded up front.
 * Whichever way a clip is made, failure is logged with the sound's name and comes back as null, so
 * callers have to check the pointer.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/OggVorbisStream.h"
#include "engine/audio/WavFile.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fr
{
namespace
{

// Far beyond any sound of the game; larger files are refused rather than read into memory.
constexpr std::size_t MaxFileBytes = std::size_t{256} << 20;

bool IsOgg(std::span<const std::uint8_t> bytes)
{
    // The size test comes first, so that a file shorter than four bytes is never compared past its
    // end.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool IsWav(std::span<const std::uint8_t> bytes)
{
    // Other containers begin with RIFF too, so a match here only picks the decoder, which can
    // still refuse the bytes.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
}

void ReportUnloadable(const std::string& name, const std::string& error)
{
    Log::Error(Format("Cannot load the sound {0}: {1}", name, error));
}

} // namespace

// Channels must not be zero, as it divides the sample count: 6 samples on 2 channels make 3
// frames. The count reads the member, because the parameter has already been moved from.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_channels(channels), m_sampleRate(sampleRate),
      m_frameCount(static_cast<int>(m_samples.size() / static_cast<std::size_t>(channels)))
{
}

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> encoded, int channels, int sampleRate,
                     int frameCount)
    : m_name(std::move(name)), m_encoded(std::move(encoded)), m_channels(channels), m_sampleRate(sampleRate),
      m_frameCount(frameCount)
{
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path)
{
    // Read in one go: music files are a megabyte each and loading is on the start-up path.
    const Result<std::string> read = ReadFileBytes(path, MaxFileBytes);
    if (!read)
    {
        ReportUnloadable(path.string(), read.GetError());
        return nullptr;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(read->data()),
                                              read->size());
    // An Ogg file that fails to open here is not reported yet; it falls through to Decode, which
    // logs the reason once. The length is compared in frames: 441000 frames at 44100 Hz count as
    // 10 seconds.
    if (IsOgg(bytes))
    {
        OggVorbisStream stream;
        if (stream.Open(bytes) &&
            static_cast<double>(stream.GetFrameCount()) >= StreamedMinLength * stream.GetSampleRate())
        {
            // The bytes are copied because the span only views the local read buffer, which ends
            // with this function.
            return Stream(path.string(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        }
    }
    return Decode(path.string(), bytes);
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes)
{
    Result<PcmSamples> pcm = IsOgg(bytes)   ? OggVorbisFile::Decode(bytes)
                             : IsWav(bytes) ? WavFile::Decode(bytes)
                                            : Fail("neither a WAV nor an Ogg Vorbis file");
    // Decoding that succeeds with no samples becomes a failure here, so both cases share the
    // report below.
    if (pcm && pcm->samples.empty())
    {
        pcm = Fail("it holds no sound");
    }
    if (!pcm)
    {
        ReportUnloadable(name, pcm.GetError());
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(pcm->samples), pcm->channels, pcm->sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::Stream(std::string name, std::vector<std::uint8_t> bytes)
{
    // This decoder only probes the data and supplies the format; the clip keeps the encoded bytes.
    OggVorbisStream stream;
    Result<void> opened = IsOgg(bytes) ? stream.Open(bytes) : Fail("only Ogg Vorbis sounds can be streamed");
    if (opened)
    {
        // Damage past the headers can leave nothing to decode: try the first few frames.
        std::int16_t opening[512];
        // The buffer holds 512 mono frames or 256 stereo ones. A stream that declares no frames
        // skips the read and is refused as empty.
        const Result<int> frames = stream.GetFrameCount() > 0 ? stream.Read(opening) : Result<int>(0);
        if (!frames)
        {
            opened = Fail(frames.GetError());
        }
        else if (*frames == 0)
        {
            opened = Fail("it holds no sound");
        }
    }
    if (!opened)
    {
        ReportUnloadable(name, opened.GetError());
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(bytes),
                                                          stream.GetChannels(), stream.GetSampleRate(),
                                                          static_cast<int>(stream.GetFrameCount())));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> interleaved,
                                                        int channels, int sampleRate)
{
    // Runs before channels is used as a divisor, below and in the constructor.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || interleaved.empty())
    {
        Log::Error(Format("Cannot make the sound {0}: {1} channels at {2} Hz with {3} samples", name,
                          channels, sampleRate, static_cast<int>(interleaved.size())));
        return nullptr;
    }
    // Drops an incomplete last frame: 5 stereo values leave 4 samples.
    std::vector<std::int16_t> samples(interleaved.size() -
                                      interleaved.size() % static_cast<std::size_t>(channels));
    std::transform(interleaved.begin(), interleaved.begin() + static_cast<std::ptrdiff_t>(samples.size()),
                   samples.begin(),
                   [](float value)
                   {
                       // NaN and infinities become silence, since clamping would let NaN through
                       // to the integer conversion.
                       const float unit = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
                       return static_cast<std::int16_t>(std::lround(unit * 32767.0f));
                   });
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

} // namespace fr
