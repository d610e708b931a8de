/*
 * Writes clips to disk, reads them back and checks what survives, for both WAV and Ogg. Each test
 * works in its own temporary folder, made in SetUp and deleted with its contents in TearDown, so
 * tests can reuse names such as a.ogg. The readers and writers return false on failure and
 * describe the problem in an error string, which the tests for bad input check as well.
 */
#include "SignalProbe.h"
#include "platform/TempFolder.h"
#include "synth/OggFile.h"
#include "synth/WavFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

class ClipFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = UniqueTempPath("fr_synth_test_" +
                                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::string PathOf(const char* name) const { return (m_Folder / name).string(); }

    // Samples are interleaved, left then right, so the clip holds twice as many samples as frames.
    // The channels differ in pitch and level, so swapping or mixing them would show up as a large
    // difference.
    static PcmClip StereoTone(size_t frames)
    {
        PcmClip clip{44100, 2, {}};
        for (size_t i = 0; i < frames; ++i)
        {
            const double t = static_cast<double>(i) / 44100.0;
            clip.samples.push_back(static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * t)));
            clip.samples.push_back(static_cast<float>(0.25 * std::sin(2.0 * 3.14159265358979 * 660.0 * t)));
        }
        return clip;
    }

    std::filesystem::path m_Folder;
};

TEST_F(ClipFileTest, WavKeepsFormatAndSamplesToSixteenBits)
{
    PcmClip clip{22050, 1, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f}};
    std::string error;
    ASSERT_TRUE(WriteWav(PathOf("a.wav"), clip, error)) << error;
    PcmClip read;
    ASSERT_TRUE(ReadWav(PathOf("a.wav"), read, error)) << error;
    EXPECT_EQ(read.sampleRate, 22050);
    EXPECT_EQ(read.channels, 1);
    ASSERT_EQ(read.samples.size(), clip.samples.size());
    for (size_t i = 0; i < 5; ++i)
    {
        // One 16-bit step of tolerance is needed because 0.5 * 32767 is 16383.5, which no whole
        // number can hold. The sixth sample, 2.0, is out of range and is checked separately.
        EXPECT_NEAR(read.samples[i], clip.samples[i], 1.0 / 32767.0);
    }
    // Out-of-range samples are clamped, not wrapped round.
    EXPECT_FLOAT_EQ(read.samples[5], 1.0f);
}

TEST_F(ClipFileTest, BrokenOrMissingWavIsReportedNotTrusted)
{
    // The binary cases pass their length explicitly; without it the string would end at the first
    // zero byte.
    const std::pair<const char*, std::string> cases[] = {
        {"empty.wav", ""},
        {"text.wav", "this is not audio at all"},
        {"truncated.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00", 20)},
        {"float.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x03\x00\x01\x00"
                                  "\x44\xac\x00\x00\x10\xb1\x02\x00\x04\x00\x20\x00",
                                  36)},
    };
    for (const auto& [name, bytes] : cases)
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before ReadWav opens it.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        PcmClip clip;
        std::string error;
        EXPECT_FALSE(ReadWav(PathOf(name), clip, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    PcmClip clip;
    std::string error;
    EXPECT_FALSE(ReadWav(PathOf("missing.wav"), clip, error));
    // The message has to name the file, not just say that reading failed.
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

TEST_F(ClipFileTest, OggKeepsTheExactLengthAndTheSound)
{
    // The 17 extra frames give 132317, an odd number that cannot be a multiple of the codec's
    // power-of-two blocks, so any padding left at the end would change the length.
    const PcmClip clip = StereoTone(44100 * 3 + 17);
    std::string error;
    ASSERT_TRUE(WriteOgg(PathOf("a.ogg"), clip, 0.4f, error)) << error;
    PcmClip read;
    ASSERT_TRUE(ReadOgg(PathOf("a.ogg"), read, error)) << error;
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.sampleRate, 44100);
    EXPECT_EQ(read.Frames(), clip.Frames());
    // Sums the squared error over both channels for an RMS. The tone's own RMS is about 0.28, and
    // the error has to stay below 0.03.
    double difference = 0.0;
    for (size_t i = 0; i < clip.samples.size(); ++i)
    {
        difference += std::pow(read.samples[i] - clip.samples[i], 2.0);
    }
    // Lossy, but the error stays some 30 dB under the signal.
    EXPECT_LT(std::sqrt(difference / static_cast<double>(clip.samples.size())), 0.3 * 0.1);
}

TEST_F(ClipFileTest, OggIsDeterministic)
{
    const PcmClip clip = StereoTone(44100);
    std::string error;
    // Both writes must succeed before the comparison, since two files that could not be opened
    // would both read as empty and count as equal.
    ASSERT_TRUE(WriteOgg(PathOf("a.ogg"), clip, 0.4f, error));
    ASSERT_TRUE(WriteOgg(PathOf("b.ogg"), clip, 0.4f, error));
    auto bytes = [](const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    // Compares whole files, container included, so a random stream serial number would fail here
    // even with identical audio.
    EXPECT_EQ(bytes(PathOf("a.ogg")), bytes(PathOf("b.ogg")));
}

TEST_F(ClipFileTest, NonOggInputIsReported)
{
    // Starts with the genuine Ogg page marker, so looking at the first four bytes alone would not
    // be enough to reject it.
    std::ofstream(PathOf("fake.ogg"), std::ios::binary) << "OggS but not really";
    PcmClip clip;
    std::string error;
    EXPECT_FALSE(ReadOgg(PathOf("fake.ogg"), clip, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadOgg(PathOf("missing.ogg"), clip, error));
    // The writer reports a folder that does not exist instead of creating it.
    EXPECT_FALSE(WriteOgg((m_Folder / "no" / "such" / "dir.ogg").string(), StereoTone(10), 0.4f, error));
}

} // namespace
} // namespace fr::synth
