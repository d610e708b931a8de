#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fr
{

// A sound held in memory as 16-bit samples, mono or stereo. Clips are shared: every voice
// that plays one keeps it alive.
class AudioClip
{
public:
    // A WAV or Ogg Vorbis file, told apart by its contents. Null, with a log line that names
    // the file and the problem, when it cannot be read.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
    // The same from bytes already in memory; name is used in messages.
    static std::shared_ptr<const AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes);
    // Samples in -1..1 (clipped beyond), channels interleaved; null, logged, for a channel
    // count other than 1 or 2 or a rate that is not positive.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::span<const float> interleaved,
                                                        int channels, int sampleRate);

    const std::string& GetName() const { return m_name; }
    int GetChannels() const { return m_channels; }
    int GetSampleRate() const { return m_sampleRate; }
    int GetFrameCount() const
    {
        return static_cast<int>(m_samples.size() / static_cast<std::size_t>(m_channels));
    }
    double GetLength() const { return static_cast<double>(GetFrameCount()) / m_sampleRate; }
    const std::vector<std::int16_t>& GetSamples() const { return m_samples; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    std::string m_name;
    std::vector<std::int16_t> m_samples;
    int m_channels;
    int m_sampleRate;
};

} // namespace fr
