#include "engine/audio/AudioClip.h"

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fr
{

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_channels(channels), m_sampleRate(sampleRate)
{
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        Log::Error(Format("Cannot load the sound {0}: the file cannot be opened", path.string()));
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    return Decode(path.string(), bytes);
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes)
{
    PcmSamples pcm;
    std::string error;
    bool isDecoded = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    {
        isDecoded = OggVorbisFile::Decode(bytes, pcm, error);
    }
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
    {
        isDecoded = WavFile::Decode(bytes, pcm, error);
    }
    else
    {
        error = "neither a WAV nor an Ogg Vorbis file";
    }
    if (isDecoded && pcm.samples.empty())
    {
        isDecoded = false;
        error = "it holds no sound";
    }
    if (!isDecoded)
    {
        Log::Error(Format("Cannot load the sound {0}: {1}", name, error));
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(pcm.samples), pcm.channels, pcm.sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> interleaved,
                                                        int channels, int sampleRate)
{
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || interleaved.empty())
    {
        Log::Error(Format("Cannot make the sound {0}: {1} channels at {2} Hz with {3} samples", name,
                          channels, sampleRate, static_cast<int>(interleaved.size())));
        return nullptr;
    }
    std::vector<std::int16_t> samples(interleaved.size() -
                                      interleaved.size() % static_cast<std::size_t>(channels));
    std::transform(interleaved.begin(), interleaved.begin() + static_cast<std::ptrdiff_t>(samples.size()),
                   samples.begin(),
                   [](float value)
                   {
                       const float unit = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
                       return static_cast<std::int16_t>(std::lround(unit * 32767.0f));
                   });
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

} // namespace fr
