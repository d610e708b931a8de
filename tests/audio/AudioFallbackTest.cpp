/*
 * Checks which output the audio system settles on when the configured OpenAL driver cannot be
 * used. Each test first calls RunInFreshProcess: the parent launches a copy of the program limited
 * to that test, waits and returns, while the copy runs the real checks.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fr
{
namespace
{

constexpr const char* ChildMark = "FR_AUDIO_FALLBACK_CHILD";

// OpenAL picks its drivers once per process, so each case runs in a fresh copy of this
// program in which no configured driver can open a sound device.
bool RunInFreshProcess(const char* testName)
{
    // The mark is inherited through the environment, so the copy runs the test body instead of
    // launching copies without end.
    if (std::getenv(ChildMark) != nullptr)
    {
        return false;
    }
    const pid_t child = fork();
    if (child == 0)
    {
        setenv(ChildMark, "1", 1);
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        const std::string filter = std::string("--gtest_filter=AudioSystemFallback.") + testName;
        execl("/proc/self/exe", "test_audio", filter.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers inherited from the parent,
        // and the nonzero status fails the parent's check.
        _exit(127);
    }
    int status = 0;
    EXPECT_NE(child, -1);
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testName << " failed; its output is above";
    return true;
}

TEST(AudioSystemFallback, WithoutASoundDeviceTheGameRunsSilent)
{
    if (RunInFreshProcess("WithoutASoundDeviceTheGameRunsSilent"))
    {
        return;
    }
    LogCapture capture;
    AudioSystem audio(AudioSystem::EnOutput::Device);
    EXPECT_EQ(audio.GetOutput(), AudioSystem::EnOutput::Silent);
    AudioSystem again(AudioSystem::EnOutput::Device);
    // Two systems were created, but the message must appear once.
    EXPECT_EQ(capture.Count("No sound device could be opened; the game runs silent"), 1u);
}

TEST(AudioSystemFallback, HeadlessRunChoosesTheNullDriverFirst)
{
    if (RunInFreshProcess("HeadlessRunChoosesTheNullDriverFirst"))
    {
        return;
    }
    LogCapture capture;
    AudioSystem audio(AudioSystem::EnOutput::Null);
    EXPECT_EQ(audio.GetOutput(), AudioSystem::EnOutput::Null);
    EXPECT_EQ(capture.Count("Headless run: sound goes to OpenAL's null output"), 1u);
}

} // namespace
} // namespace fr
