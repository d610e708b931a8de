#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fr
{

// A sound, mono or stereo. Short sounds are held decoded, as 16-bit samples; long music is
// held as its compressed Ogg Vorbis stream and decoded as it plays ("streamed"), so loading it
// is quick and a scene can keep every track at hand. Clips are shared: every voice that plays
// one keeps it alive.
class AudioClip
{
public:
    // Ogg Vorbis files at least this long are streamed by Load.
    static constexpr double StreamedMinLength = 5.0;

    // A WAV or Ogg Vorbis file, told apart by its contents; long Ogg Vorbis files are streamed.
    // Null, with a log line that names the file and the problem, when it cannot be read.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
    // A WAV or Ogg Vorbis sound in memory, decoded whole; name is used in messages.
    static std::shared_ptr<const AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes);
    // An Ogg Vorbis sound in memory, streamed whatever its length: only its headers are read now.
    static std::shared_ptr<const AudioClip> Stream(std::string name, std::vector<std::uint8_t> bytes);
    // Samples in -1..1 (clipped beyond), channels interleaved; null, logged, for a channel
    // count other than 1 or 2 or a rate that is not positive.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::span<const float> interleaved,
                                                        int channels, int sampleRate);

    const std::string& GetName() const { return m_name; }
    int GetChannels() const { return m_channels; }
    int GetSampleRate() const { return m_sampleRate; }
    int GetFrameCount() const { return m_frameCount; }
    double GetLength() const { return static_cast<double>(m_frameCount) / m_sampleRate; }
    bool IsStreamed() const { return !m_encoded.empty(); }
    // The decoded samples, channels interleaved; empty for a streamed clip.
    const std::vector<std::int16_t>& GetSamples() const { return m_samples; }
    // The Ogg Vorbis stream of a streamed clip, which each voice decodes as it plays; empty
    // for a decoded clip.
    std::span<const std::uint8_t> GetEncoded() const { return m_encoded; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
    AudioClip(std::string name, std::vector<std::uint8_t> encoded, int channels, int sampleRate,
              int frameCount);

    std::string m_name;
    std::vector<std::int16_t> m_samples;
    std::vector<std::uint8_t> m_encoded;
    int m_channels;
    int m_sampleRate;
    int m_frameCount;
};

} // namespace fr
