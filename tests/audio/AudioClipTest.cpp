/*
 * Builds sounds in memory, hands them to AudioClip and compares what comes back with the samples
 * that went in. Sine makes the samples, and MakeWav or the Ogg Vorbis encoder wraps them as file
 * bytes. Those bytes are decoded or streamed directly, or written to a temporary folder and loaded
 * by path. Damaged inputs are made by cutting or patching good ones, and their reasons are read
 * from a LogCapture that must be alive before the call.
 */
#include "engine/audio/AudioClip.h"

#include "audio/OggVorbisEncoder.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <stdlib.h>
#include <string>
#include <vector>

namespace fr
{
namespace
{

// Samples are interleaved, giving frames * channels values. Channels after the first are negated,
// so swapped channels change the result.
std::vector<float> Sine(int frames, int channels, int sampleRate, float frequency, float amplitude)
{
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
    {
        const float value =
            amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * i / sampleRate);
        for (int c = 0; c < channels; ++c)
        {
            samples.push_back(c == 0 ? value : -value);
        }
    }
    return samples;
}

// Writes the low byte first, so 0x0102 in 2 bytes becomes 02 01. Negative samples cast to 64 bits
// come out as two's complement of the chosen width. At most 8 bytes can be asked for, as a wider
// shift would be undefined.
void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The format is the WAV tag, 1 for integer PCM and 3 for floating point, and bits counts one
// sample of one channel. The name only labels failures and is not written to the file.
struct WavLayout
{
    const char* name;
    int format;
    int bits;
    int channels;
    bool isExtensible;
};

// A WAV file of the given layout holding the samples, with an extra chunk before the data.
std::vector<std::uint8_t> MakeWav(const WavLayout& layout, const std::vector<float>& samples, int sampleRate)
{
    std::vector<std::uint8_t> data;
    for (const float sample : samples)
    {
        if (layout.format == 3 && layout.bits == 32)
        {
            // Copies the bit pattern, because a cast would convert 0.5 to the integer 0.
            std::uint32_t raw;
            std::memcpy(&raw, &sample, 4);
            PutLe(data, raw, 4);
        }
        else if (layout.format == 3)
        {
            const double wide = sample;
            std::uint64_t raw;
            std::memcpy(&raw, &wide, 8);
            PutLe(data, raw, 8);
        }
        else if (layout.bits == 8)
        {
            // 8-bit WAV samples are unsigned around 128: 0.5 gives 63.5, rounds to 64 and is
            // stored as 192, while -0.5 is stored as 64.
            data.push_back(static_cast<std::uint8_t>(std::lround(sample * 127.0f) + 128));
        }
        else
        {
            // Full scale is the largest positive value of the width, 32767 for 16 bits, so 0.5
            // becomes 16384 after rounding.
            const double scale = std::ldexp(1.0, layout.bits - 1) - 1.0;
            PutLe(data, static_cast<std::uint64_t>(static_cast<std::int64_t>(std::llround(sample * scale))),
                  layout.bits / 8);
        }
    }
    std::vector<std::uint8_t> fmt;
    // Bytes in one frame across all channels, 6 for 24-bit stereo.
    const int blockAlign = layout.bits / 8 * layout.channels;
    // An extensible header carries 0xfffe here and moves the real format tag to the start of the
    // GUID below.
    PutLe(fmt, layout.isExtensible ? 0xfffe : static_cast<unsigned>(layout.format), 2);
    PutLe(fmt, static_cast<unsigned>(layout.channels), 2);
    PutLe(fmt, static_cast<unsigned>(sampleRate), 4);
    PutLe(fmt, static_cast<unsigned>(sampleRate * blockAlign), 4);
    PutLe(fmt, static_cast<unsigned>(blockAlign), 2);
    PutLe(fmt, static_cast<unsigned>(layout.bits), 2);
    if (layout.isExtensible)
    {
        // The 22 counts the bytes after this field: 2 for valid bits, 4 for the speaker mask and
        // 16 for the GUID. Mask 3 is front left and right, 4 is front centre.
        PutLe(fmt, 22, 2);
        PutLe(fmt, static_cast<unsigned>(layout.bits), 2);
        PutLe(fmt, layout.channels == 2 ? 3 : 4, 4);
        PutLe(fmt, static_cast<unsigned>(layout.format), 2);
        const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guidTail, guidTail + 14);
    }
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    // Counts everything after this field: the WAVE tag, three 8-byte chunk headers, the format
    // body, the 3-byte extra chunk with its padding byte, and the data. Adding a chunk means
    // adding its size here.
    PutLe(out, 4 + 8 + fmt.size() + 8 + 3 + 1 + 8 + data.size(), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, fmt.size(), 4);
    out.insert(out.end(), fmt.begin(), fmt.end());
    // An odd-sized chunk that readers must skip, padding included.
    out.insert(out.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, data.size(), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioClip, ReadsEveryCommonWavLayout)
{
    const WavLayout layouts[] = {
        {"8-bit mono", 1, 8, 1, false},       {"16-bit mono", 1, 16, 1, false},
        {"16-bit stereo", 1, 16, 2, false},   {"24-bit stereo", 1, 24, 2, false},
        {"32-bit mono", 1, 32, 1, false},     {"float mono", 3, 32, 1, false},
        {"double stereo", 3, 64, 2, false},   {"extensible 24-bit", 1, 24, 2, true},
        {"extensible float", 3, 32, 1, true},
    };
    for (const WavLayout& layout : layouts)
    {
        const std::vector<float> samples = Sine(480, layout.channels, 22050, 441.0f, 0.5f);
        const auto clip = AudioClip::Decode(layout.name, MakeWav(layout, samples, 22050));
        ASSERT_NE(clip, nullptr) << layout.name;
        EXPECT_EQ(clip->GetChannels(), layout.channels) << layout.name;
        EXPECT_EQ(clip->GetSampleRate(), 22050) << layout.name;
        ASSERT_EQ(clip->GetFrameCount(), 480) << layout.name;
        // One 8-bit step is about 0.008, so that layout needs a wider margin than the others,
        // which are limited by the clip's 16-bit samples.
        const float tolerance = layout.bits == 8 ? 0.01f : 0.0002f;
        for (std::size_t i = 0; i < samples.size(); ++i)
        {
            ASSERT_NEAR(clip->GetSamples()[i] / 32767.0f, samples[i], tolerance)
                << layout.name << " sample " << i;
        }
    }
}

TEST(AudioClip, DecodesOggVorbis)
{
    for (const int channels : {1, 2})
    {
        const std::vector<float> samples = Sine(44100, channels, 44100, 440.0f, 0.5f);
        const auto clip = AudioClip::Decode("tone.ogg", EncodeOggVorbis(samples, channels, 44100));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetChannels(), channels);
        EXPECT_EQ(clip->GetSampleRate(), 44100);
        EXPECT_EQ(clip->GetFrameCount(), 44100);
        EXPECT_NEAR(clip->GetLength(), 1.0, 1e-9);
        // Lossy, but the tone is all there: compare the loudness away from the edges.
        double sum = 0.0;
        // Leaves out the first and last tenth of a second. A sine of amplitude 0.5 has an RMS of
        // 0.5 / sqrt(2), about 0.354, and the index i * channels reads the first channel only.
        for (int i = 4410; i < 39690; ++i)
        {
            const double value = clip->GetSamples()[static_cast<std::size_t>(i * channels)] / 32767.0;
            sum += value * value;
        }
        EXPECT_NEAR(std::sqrt(sum / (39690 - 4410)), 0.5 / std::sqrt(2.0), 0.02);
    }
}

TEST(AudioClip, WrittenWavLoadsBackFromDisk)
{
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/fr-audio-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const auto path = std::filesystem::path(folder) / "tone.wav";
    const std::vector<float> samples = Sine(1000, 2, 48000, 1000.0f, 0.8f);
    ASSERT_TRUE(WavFile::Write(path, samples, 2, 48000));
    const auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), path.string());
    ASSERT_EQ(clip->GetFrameCount(), 1000);
    // Index 25 is the second channel of frame 12, a quarter period into the 1000 Hz tone. The
    // value there is -0.8, and swapped channels would give +0.8.
    EXPECT_NEAR(clip->GetSamples()[2 * 12 + 1] / 32767.0f, samples[2 * 12 + 1], 0.0001f);
    std::filesystem::remove_all(folder);
}

TEST(AudioClip, BadFilesAreReportedNotLoaded)
{
    const WavLayout mono16{"16-bit mono", 1, 16, 1, false};
    const auto good = MakeWav(mono16, Sine(100, 1, 8000, 100.0f, 0.5f), 8000);
    auto sixChannels = MakeWav({"6 channels", 1, 16, 6, false}, Sine(10, 6, 8000, 100.0f, 0.5f), 8000);
    auto adpcm = good;
    // Byte 20 is the low byte of the format tag, after the 12-byte RIFF header and the 8-byte
    // chunk header.
    adpcm[20] = 2;
    auto ogg = EncodeOggVorbis(Sine(4000, 1, 8000, 100.0f, 0.5f), 1, 8000);
    ogg.resize(40);
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    };
    // The first 12 bytes of a good file end before the format chunk, and the first 36 end right
    // after its 16-byte body. The case name "six channels" is spelled out so that "6 channels" in
    // the log can only come from the count.
    const Case cases[] = {
        {"empty", {}, "neither a WAV nor an Ogg Vorbis file"},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
         "neither a WAV nor an Ogg Vorbis file"},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
        {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
        {"six channels", sixChannels, "6 channels"},
        {"compressed WAV", adpcm, "unsupported sample format 2"},
        {"cut Ogg", ogg, "Cannot load the sound cut Ogg"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps an earlier message from satisfying a later check.
        LogCapture capture;
        EXPECT_EQ(AudioClip::Decode(c.name, c.bytes), nullptr) << c.name;
        EXPECT_TRUE(capture.Contains(c.problem)) << c.name;
    }
    LogCapture capture;
    EXPECT_EQ(AudioClip::Load("/nonexistent/sound.wav"), nullptr);
    EXPECT_TRUE(capture.Contains("Cannot load the sound /nonexistent/sound.wav: cannot open the file"));
    // A folder is not a readable sound; only the start of the message is compared, leaving the
    // reason open.
    EXPECT_EQ(AudioClip::Load("/tmp"), nullptr);
    EXPECT_TRUE(capture.Contains("Cannot load the sound /tmp: "));
}

TEST(AudioClip, CutWavKeepsTheSamplesThatArrived)
{
    auto bytes = MakeWav({"16-bit mono", 1, 16, 1, false}, Sine(100, 1, 8000, 100.0f, 0.5f), 8000);
    // The 100 frames take 200 bytes and 149 remain, which makes 74 whole frames and one odd byte
    // that is dropped. The header still announces 200.
    bytes.resize(bytes.size() - 51);
    const auto clip = AudioClip::Decode("cut.wav", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetFrameCount(), 74);
}

TEST(AudioClip, LongOggFilesLoadStreamedShortOnesDecoded)
{
    char folder[] = "/tmp/fr-audio-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    struct Case
    {
        double seconds;
        bool isStreamed;
    };
    // The limit itself counts as long: half a second less is decoded, exactly the limit is
    // streamed.
    for (const Case c :
         {Case{AudioClip::StreamedMinLength - 0.5, false}, Case{AudioClip::StreamedMinLength, true}})
    {
        const int frames = static_cast<int>(c.seconds * 8000);
        const auto bytes = EncodeOggVorbis(Sine(frames, 1, 8000, 200.0f, 0.5f), 1, 8000);
        const auto path = std::filesystem::path(folder) / "music.ogg";
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before Load opens it. The second case overwrites the first one's file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << c.seconds;
        EXPECT_EQ(clip->IsStreamed(), c.isStreamed) << c.seconds;
        // A clip holds either decoded samples or the encoded bytes, not both, but reports
        // channels, rate and length the same way.
        EXPECT_EQ(clip->GetSamples().empty(), c.isStreamed) << c.seconds;
        EXPECT_EQ(clip->GetEncoded().size(), c.isStreamed ? bytes.size() : 0u) << c.seconds;
        EXPECT_EQ(clip->GetChannels(), 1) << c.seconds;
        EXPECT_EQ(clip->GetSampleRate(), 8000) << c.seconds;
        EXPECT_EQ(clip->GetFrameCount(), frames) << c.seconds;
        EXPECT_EQ(clip->GetName(), path.string());
    }
    std::filesystem::remove_all(folder);
}

TEST(AudioClip, OnlyOggVorbisStreams)
{
    const WavLayout mono16{"16-bit mono", 1, 16, 1, false};
    const auto wav = MakeWav(mono16, Sine(8000, 1, 8000, 100.0f, 0.5f), 8000);
    auto cut = EncodeOggVorbis(Sine(4000, 1, 8000, 100.0f, 0.5f), 1, 8000);
    cut.resize(40);
    const auto stereo = EncodeOggVorbis(Sine(4000, 2, 8000, 100.0f, 0.5f), 2, 8000);
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", {}, "only Ogg Vorbis sounds can be streamed"},
        {"wav", wav, "only Ogg Vorbis sounds can be streamed"},
        {"cut", cut, "not Vorbis data"},
    };
    for (const Case& c : cases)
    {
        LogCapture capture;
        EXPECT_EQ(AudioClip::Stream(c.name, c.bytes), nullptr) << c.name;
        EXPECT_TRUE(capture.Contains(Format("Cannot load the sound {0}: {1}", c.name, c.problem))) << c.name;
    }
    const auto clip = AudioClip::Stream("stereo", stereo);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_EQ(clip->GetChannels(), 2);
    // Frames are counted per channel pair, so 4000 at 8000 Hz last half a second in stereo too.
    EXPECT_EQ(clip->GetFrameCount(), 4000);
    EXPECT_DOUBLE_EQ(clip->GetLength(), 0.5);
}

TEST(AudioClip, FromSamplesInMemory)
{
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 2.0f, -2.0f, 1.0f};
    const auto clip = AudioClip::FromSamples("made", samples, 2, 8000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetFrameCount(), 3);
    // Values are scaled by 32767 and rounded, so 0.5 becomes 16384. Those beyond full scale are
    // clamped to 32767 or -32767, not wrapped, and the lowest 16-bit value, -32768, is not used.
    EXPECT_EQ(clip->GetSamples(), (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767}));
    LogCapture capture;
    // Three channels are refused even though six samples would divide evenly, and so is a sample
    // rate of zero.
    EXPECT_EQ(AudioClip::FromSamples("bad", samples, 3, 8000), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("bad", samples, 1, 0), nullptr);
    EXPECT_TRUE(capture.Contains("Cannot make the sound bad"));
}

} // namespace
} // namespace fr
