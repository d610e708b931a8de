#include "engine/core/Log.h"
#include "platform/SqlitePreferencesStore.h"
#include "platform/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fr
{
namespace
{

constexpr int KeyCount = 1132;
constexpr int KillCount = 200;

std::vector<std::string> KeyNames()
{
    std::vector<std::string> keys;
    for (int i = 0; i < KeyCount; ++i)
    {
        keys.push_back("Key" + std::to_string(10000 + i));
    }
    return keys;
}

// Every key carries the number of the save that last changed it, so a mixture of two saves
// shows.
int ValueOf(int save, int key)
{
    return save * 2000 + key;
}

// The first save sets every key; each later one changes key 0 and the keys of its turn, one in
// `stride` (all of them with a stride of 1), as a game changes a few values between saves.
bool IsChangedBy(int save, int key, int stride)
{
    return save == 0 || key == 0 || key % stride == save % stride;
}

// The save that last changed the key by the end of save `last`.
int LastChange(int last, int key, int stride)
{
    int save = last;
    while (!IsChangedBy(save, key, stride))
    {
        --save;
    }
    return save;
}

// Tells the parent the number of each save that completed.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, const std::vector<std::string>& keys,
                                  int stride, int reportPipe)
{
    Log::SetIsStderrEnabled(false);
    SqlitePreferencesStore store(folder);
    int save = store.HasKey(keys[0]) ? store.GetInt(keys[0], 0) / 2000 + 1 : 0;
    for (;; ++save)
    {
        for (int key = 0; key < KeyCount; ++key)
        {
            if (IsChangedBy(save, key, stride))
            {
                store.SetInt(keys[key], ValueOf(save, key));
            }
        }
        if (!store.Save() || write(reportPipe, &save, sizeof save) != static_cast<ssize_t>(sizeof save))
        {
            _exit(3);
        }
    }
}

class PreferencesKill : public ::testing::TestWithParam<int>
{
};

TEST_P(PreferencesKill, EveryKillLeavesOneCompleteSave)
{
    const int stride = GetParam();
    TempFolder folder;
    const std::vector<std::string> keys = KeyNames();
    std::mt19937 random(1132);
    // Each round lets the child finish 0 to 2 saves, then kills it somewhere in what follows:
    // while it opens the store, fills the values or writes the transaction.
    std::uniform_int_distribution<int> savesToWaitFor(0, 2);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int lastSave = -1;
    for (int kill = 0; kill < KillCount; ++kill)
    {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
        {
            close(pipeEnds[0]);
            SaveUntilKilled(folder.Path(), keys, stride, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        int reported = lastSave;
        for (int wanted = savesToWaitFor(random); wanted > 0; --wanted)
        {
            ASSERT_EQ(read(pipeEnds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
                << "the saving child stopped at kill " << kill;
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself at kill " << kill;

        LogCapture capture;
        SqlitePreferencesStore store(folder.Path());
        ASSERT_TRUE(store.IsWritable()) << "kill " << kill;
        ASSERT_FALSE(capture.Contains("damaged")) << "kill " << kill;
        int save = -1;
        if (store.HasKey(keys[0]))
        {
            save = store.GetInt(keys[0], 0) / 2000;
        }
        for (int key = 0; key < KeyCount; ++key)
        {
            if (save < 0)
            {
                ASSERT_FALSE(store.HasKey(keys[key])) << "kill " << kill << ", key " << keys[key];
            }
            else
            {
                ASSERT_EQ(store.GetInt(keys[key], -1), ValueOf(LastChange(save, key, stride), key))
                    << "kill " << kill << ", key " << keys[key];
            }
        }
        // A save reported complete is never lost, nor one found complete before.
        ASSERT_GE(save, reported) << "kill " << kill;
        ASSERT_GE(save, lastSave) << "kill " << kill;
        lastSave = save;
    }
}

// Saves that write every key, and saves that write only the few keys changed since the last.
INSTANTIATE_TEST_SUITE_P(Strides, PreferencesKill, ::testing::Values(1, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("EveryKeyChanged")
                                                    : std::string("FewKeysChanged");
                         });

} // namespace
} // namespace fr
