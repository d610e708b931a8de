#include "engine/audio/AudioStream.h"

#include "audio/OggVorbisEncoder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <AL/al.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <span>
#include <vector>

namespace fr
{
namespace
{

constexpr int Rate = AudioSystem::LoopbackSampleRate;
constexpr int MusicRate = 44100;
constexpr double MusicSeconds = 1.3;

int Frames(double seconds)
{
    return static_cast<int>(std::lround(seconds * Rate));
}

// Stereo music-like sound whose end does not meet its start, so a seam has a real step in it,
// and whose ears differ, so swapped or shifted samples show.
std::vector<std::uint8_t> EncodedMusic(double seconds, float pitch = 1.0f)
{
    const auto frames = static_cast<std::size_t>(seconds * MusicRate);
    std::vector<float> samples;
    samples.reserve(frames * 2);
    constexpr float Tau = 2.0f * std::numbers::pi_v<float>;
    for (std::size_t i = 0; i < frames; ++i)
    {
        const float t = static_cast<float>(i) / MusicRate;
        const float swell = 0.6f + 0.4f * std::sin(Tau * 1.7f * t);
        samples.push_back(swell * (0.35f * std::sin(Tau * 220.0f * pitch * t) +
                                   0.15f * std::sin(Tau * 1375.0f * pitch * t)));
        samples.push_back(0.3f * std::sin(Tau * 330.0f * pitch * t + 0.5f) +
                          0.1f * std::sin(Tau * 97.0f * t));
    }
    return EncodeOggVorbis(samples, 2, MusicRate);
}

// The same music held both ways.
struct MusicClips
{
    explicit MusicClips(const std::vector<std::uint8_t>& bytes)
        : streamed(AudioClip::Stream("music.ogg", bytes)), decoded(AudioClip::Decode("music.ogg", bytes))
    {
    }

    std::shared_ptr<const AudioClip> streamed;
    std::shared_ptr<const AudioClip> decoded;
};

float MaxDifference(std::span<const float> a, std::span<const float> b)
{
    EXPECT_EQ(a.size(), b.size());
    float largest = 0.0f;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    {
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    }
    return largest;
}

// The largest change from one output frame to the next, in either ear.
float LargestStep(std::span<const float> stereo)
{
    float largest = 0.0f;
    for (std::size_t i = 2; i < stereo.size(); ++i)
    {
        largest = std::max(largest, std::fabs(stereo[i] - stereo[i - 2]));
    }
    return largest;
}

// Rendering the same mix two ways gives the same samples, up to float rounding.
constexpr float SameSound = 1e-5f;

class AudioStreamTest : public ::testing::Test
{
protected:
    std::vector<float> Render(double seconds) { return audio.RenderLoopback(Frames(seconds)); }

    // What a fresh voice playing clip renders, from a quiet mix, with the voice stopped after.
    std::vector<float> RenderVoice(const std::shared_ptr<const AudioClip>& clip, bool isLoop, double seconds,
                                   float volume = 1.0f)
    {
        AudioVoice voice(audio);
        voice.SetClip(clip);
        voice.SetIsLoop(isLoop);
        voice.SetVolume(volume);
        voice.Play();
        std::vector<float> rendered = Render(seconds);
        voice.Stop();
        Render(0.01);
        return rendered;
    }

    AudioSystem audio{AudioSystem::EnOutput::Loopback};
    MusicClips music{EncodedMusic(MusicSeconds)};
};

TEST_F(AudioStreamTest, StreamedClipRendersLikeTheDecodedOne)
{
    ASSERT_NE(music.streamed, nullptr);
    ASSERT_TRUE(music.streamed->IsStreamed());
    ASSERT_FALSE(music.decoded->IsStreamed());
    struct Case
    {
        const char* name;
        bool isLoop;
        double seconds;
        float volume;
        float masterVolume;
    };
    const Case cases[] = {
        {"looped over two seams", true, 2.0 * MusicSeconds + 0.5, 1.0f, 1.0f},
        {"once, then silence", false, MusicSeconds + 0.4, 1.0f, 1.0f},
        {"quieter voice", true, 1.6, 0.3f, 1.0f},
        {"master volume down", true, 1.6, 1.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        audio.SetMasterVolume(c.masterVolume);
        const std::vector<float> streamed = RenderVoice(music.streamed, c.isLoop, c.seconds, c.volume);
        const std::vector<float> decoded = RenderVoice(music.decoded, c.isLoop, c.seconds, c.volume);
        EXPECT_LT(MaxDifference(streamed, decoded), SameSound) << c.name;
        EXPECT_GT(AudioLevels::Rms(decoded), 0.05f * c.volume * c.masterVolume) << c.name;
    }
}

TEST_F(AudioStreamTest, LoopSeamHasNoGapAndNoJump)
{
    const std::vector<float> decoded = RenderVoice(music.decoded, true, 2.0 * MusicSeconds + 0.2);
    const std::vector<float> streamed = RenderVoice(music.streamed, true, 2.0 * MusicSeconds + 0.2);
    const std::span<const float> all(streamed);
    // Every 5 ms of the output carries sound, seams included.
    const std::size_t window = 2 * static_cast<std::size_t>(Frames(0.005));
    for (std::size_t start = 0; start + window <= all.size(); start += window)
    {
        ASSERT_GT(AudioLevels::Rms(all.subspan(start, window)), 0.02f) << "silent at frame " << start / 2;
    }
    // Around each seam the output moves no more than the sound itself does.
    const float ownStep = LargestStep(decoded);
    for (const int loop : {1, 2})
    {
        const auto seam = static_cast<std::size_t>(Frames(loop * MusicSeconds));
        EXPECT_LE(LargestStep(all.subspan(2 * (seam - 200), 2 * 400)), ownStep + SameSound)
            << "seam " << loop;
    }
}

TEST_F(AudioStreamTest, StopSilencesAndPlayStartsOver)
{
    const std::vector<float> opening = RenderVoice(music.decoded, true, 0.1);
    AudioVoice voice(audio);
    voice.SetClip(music.streamed);
    voice.SetIsLoop(true);
    voice.Play();
    Render(MusicSeconds + 0.3);
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(AudioLevels::Peak(Render(0.2)), 0.0f);

    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_LT(MaxDifference(Render(0.1), opening), SameSound) << "after a stop";
    Render(0.6);
    // Playing again while playing cuts back to the start.
    voice.Play();
    EXPECT_LT(MaxDifference(Render(0.1), opening), SameSound) << "while playing";
}

TEST_F(AudioStreamTest, TwoStreamsPlayAtOnce)
{
    const MusicClips other(EncodedMusic(0.9, 1.5f));
    auto renderPair =
        [&](const std::shared_ptr<const AudioClip>& first, const std::shared_ptr<const AudioClip>& second)
    {
        AudioVoice a(audio);
        AudioVoice b(audio);
        AudioVoice c(audio);
        a.SetClip(first);
        a.SetIsLoop(true);
        b.SetClip(first);
        c.SetClip(second);
        c.SetIsLoop(true);
        a.Play();
        std::vector<float> rendered = Render(0.4);
        // The same clip on a second voice starts at its own beginning.
        b.Play();
        c.Play();
        const std::vector<float> together = Render(MusicSeconds + 0.3);
        rendered.insert(rendered.end(), together.begin(), together.end());
        EXPECT_TRUE(a.IsPlaying());
        EXPECT_FALSE(b.IsPlaying());
        EXPECT_TRUE(c.IsPlaying());
        a.Stop();
        c.Stop();
        Render(0.01);
        return rendered;
    };
    const std::vector<float> streamed = renderPair(music.streamed, other.streamed);
    const std::vector<float> decoded = renderPair(music.decoded, other.decoded);
    EXPECT_LT(MaxDifference(streamed, decoded), 3.0f * SameSound);
}

TEST_F(AudioStreamTest, VoiceSwitchesBetweenStreamedAndDecodedClips)
{
    const auto beep = AudioClip::Decode("beep.ogg", EncodedMusic(0.3, 2.0f));
    const std::vector<float> beepAlone = RenderVoice(beep, true, 0.5);
    const std::vector<float> musicAlone = RenderVoice(music.streamed, false, 0.5);
    AudioVoice voice(audio);
    voice.SetIsLoop(true);
    for (int round = 0; round < 2; ++round)
    {
        voice.SetClip(music.streamed);
        voice.SetIsLoop(false);
        voice.Play();
        EXPECT_LT(MaxDifference(Render(0.5), musicAlone), SameSound) << "music, round " << round;
        voice.SetClip(beep);
        EXPECT_FALSE(voice.IsPlaying());
        voice.SetIsLoop(true);
        voice.Play();
        EXPECT_LT(MaxDifference(Render(0.5), beepAlone), SameSound) << "beep, round " << round;
        voice.Stop();
        Render(0.01);
    }
    // A voice lets go of a track it no longer plays, decoder and all.
    std::weak_ptr<const AudioClip> watched;
    {
        const auto once = AudioClip::Stream("once.ogg", EncodedMusic(0.5));
        watched = once;
        voice.SetClip(once);
        voice.Play();
        Render(0.1);
    }
    voice.SetClip(beep);
    EXPECT_TRUE(watched.expired());
}

TEST_F(AudioStreamTest, DamagedStreamIsReportedOrPlaysUpToTheDamage)
{
    // Bytes overwritten at a fraction of the file: in the middle the decoder finds nothing to
    // play; near the end it plays what comes before.
    auto damage = [](double at)
    {
        std::vector<std::uint8_t> bytes = EncodedMusic(MusicSeconds);
        const auto start = static_cast<std::ptrdiff_t>(static_cast<double>(bytes.size()) * at);
        std::fill(bytes.begin() + start, bytes.begin() + start + 200, std::uint8_t{0x5a});
        return bytes;
    };
    {
        LogCapture capture;
        EXPECT_EQ(AudioClip::Stream("damaged.ogg", damage(0.5)), nullptr);
        EXPECT_TRUE(capture.Contains("Cannot load the sound damaged.ogg: it holds no sound"));
    }
    const auto cut = AudioClip::Stream("damaged.ogg", damage(0.9));
    ASSERT_NE(cut, nullptr);
    EXPECT_LT(cut->GetLength(), MusicSeconds - 0.2);
    for (const bool isLoop : {false, true})
    {
        AudioVoice voice(audio);
        voice.SetClip(cut);
        voice.SetIsLoop(isLoop);
        voice.Play();
        EXPECT_GT(AudioLevels::Rms(Render(cut->GetLength() - 0.05)), 0.05f) << isLoop;
        Render(0.3);
        EXPECT_EQ(voice.IsPlaying(), isLoop);
        EXPECT_EQ(AudioLevels::Peak(Render(0.1)) > 0.0f, isLoop);
    }
}

// Where nobody hears the mix, a stream queues silence in place of the decoded sound: its source
// plays, loops, wraps and ends at the same samples as a decoding stream's, and adds nothing.
TEST_F(AudioStreamTest, SilentStreamKeepsTheSameStateAsADecodingOne)
{
    // A voice makes the system's context current for the raw sources below.
    AudioVoice context(audio);
    std::array<ALuint, 2> sources{};
    alGenSources(2, sources.data());
    ASSERT_EQ(alGetError(), AL_NO_ERROR);
    // The decoding source is muted, so the mix is what the silent one adds.
    alSourcef(sources[0], AL_GAIN, 0.0f);
    struct Phase
    {
        bool isLoop;
        double seconds;
    };
    // Looped past two seams, switched off to run out, then played once to its end.
    constexpr Phase Phases[] = {{true, 3.0}, {false, 1.0}};
    for (const bool isEverLooped : {true, false})
    {
        AudioStream decoding;
        AudioStream silent(true);
        std::array<AudioStream*, 2> streams{&decoding, &silent};
        for (int i = 0; i < 2; ++i)
        {
            streams[i]->Start(sources[i], music.streamed, isEverLooped);
        }
        int steps = 0;
        for (const Phase& phase : Phases)
        {
            for (double played = 0.0; played < phase.seconds; played += 0.05, ++steps)
            {
                const std::vector<float> mixed = Render(0.05);
                ASSERT_TRUE(
                    std::all_of(mixed.begin(), mixed.end(), [](float sample) { return sample == 0.0f; }))
                    << "step " << steps;
                std::array<ALint, 2> states{};
                std::array<ALint, 2> offsets{};
                for (int i = 0; i < 2; ++i)
                {
                    streams[i]->Refill(sources[i], phase.isLoop && isEverLooped);
                    alGetSourcei(sources[i], AL_SOURCE_STATE, &states[i]);
                    alGetSourcei(sources[i], AL_SAMPLE_OFFSET, &offsets[i]);
                }
                ASSERT_EQ(states[0], states[1]) << "step " << steps;
                ASSERT_EQ(offsets[0], offsets[1]) << "step " << steps;
                ASSERT_EQ(decoding.HasMore(), silent.HasMore()) << "step " << steps;
            }
        }
        ALint state = AL_PLAYING;
        alGetSourcei(sources[1], AL_SOURCE_STATE, &state);
        EXPECT_NE(state, AL_PLAYING) << "the clip ran out";
        EXPECT_FALSE(silent.HasMore());
        for (int i = 0; i < 2; ++i)
        {
            streams[i]->Stop(sources[i]);
        }
    }
    alDeleteSources(2, sources.data());
}

TEST(AudioStream, VoiceThatOutlivesItsSystemDoesNothing)
{
    const MusicClips music(EncodedMusic(0.5));
    auto audio = std::make_unique<AudioSystem>(AudioSystem::EnOutput::Loopback);
    AudioVoice voice(*audio);
    voice.SetClip(music.streamed);
    voice.Play();
    audio->RenderLoopback(Frames(0.1));
    audio.reset();
    voice.Play();
    voice.SetIsLoop(true);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioStream, MusicOnTheSilentOutputFollowsTheFrames)
{
    const MusicClips music(EncodedMusic(0.5));
    Engine engine;
    engine.AddModule<AudioSystem>(AudioSystem::EnOutput::Silent);
    auto& source = engine.GetScenes().CreateObject("Music").AddComponent<AudioSource>();
    source.SetClip(music.streamed);
    source.Play();
    engine.RunFrames(20, 0.02f);
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFrames(10, 0.02f);
    EXPECT_FALSE(source.IsPlaying());

    // Looped, it outlasts many refills of its queue; one frame far longer than the queue too.
    source.SetIsLoop(true);
    source.Play();
    engine.RunFrames(200, 0.02f);
    engine.Frame(2.0f);
    EXPECT_TRUE(source.IsPlaying());
    source.SetIsLoop(false);
    engine.RunFrames(75, 0.02f);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioStream, DeviceAndNullOutputsStream)
{
    // Tests run with OpenAL's null driver, which mixes in real time like a sound card.
    const MusicClips music(EncodedMusic(0.5));
    for (const auto output : {AudioSystem::EnOutput::Device, AudioSystem::EnOutput::Null})
    {
        Engine engine;
        engine.AddModule<AudioSystem>(output);
        auto& source = engine.GetScenes().CreateObject("Music").AddComponent<AudioSource>();
        source.SetClip(music.streamed);
        source.SetIsLoop(true);
        source.Play();
        engine.RunFrames(3, 0.02f);
        EXPECT_TRUE(source.IsPlaying());
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
    }
}

} // namespace
} // namespace fr
