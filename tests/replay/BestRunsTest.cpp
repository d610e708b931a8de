/*
 * Checks the replay format, the store that holds replay files, and the per-stage best runs built
 * on both. MakeRun builds a run that depends only on its arguments, so a test can compare what
 * comes back with a freshly made copy. The format tests work on byte strings in memory. The
 * BestRunsTest cases work on a real temporary folder: one BestRuns writes through the store, and
 * another over the same folder plays the next session, so what it reports has come from disk.
 * Several tests write files behind the store's back to imitate damage or outside changes.
 */
#include "game/replay/BestRuns.h"

#include "engine/core/Log.h"
#include "game/replay/ReplayFile.h"
#include "platform/FileReplayStore.h"
#include "platform/TempFolder.h"
#include "platform/UnprivilegedScope.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

// Lasts 41 steps. The finger's state switches in blocks of five steps (up for 0 to 4, down for 5
// to 14, up for 15 to 19) while its x moves 0.5 every third step, so changes of either kind fall
// on different steps.
RunRecord MakeRun(int stage, bool isGoal, float raceTime, int coins = 3, int coinsMax = 5)
{
    RunRecord run;
    run.stage = stage;
    run.isGoal = isGoal;
    run.raceTime = raceTime;
    run.coins = coins;
    run.coinsMax = coinsMax;
    run.finalPosition = {1.5f, 0.6f, -20.25f};
    // Runs of unchanged steps between the changes, as a finger holds still.
    for (int i = 0; i < 41; ++i)
    {
        run.fingers.push_back({(i / 5) % 3 != 0, {270.0f + static_cast<float>(i / 3) * 0.5f, 288.0f}});
        // Poses are sparser than finger samples: step 0 has one, then every c_PoseStride-th step.
        // The reader checks the step count against the poses, so this spacing has to agree with
        // the format.
        if (i % RunRecord::c_PoseStride == 0)
        {
            run.poses.push_back({{0.1f * static_cast<float>(i), 0.6f, static_cast<float>(i)},
                                 AngleAxis(static_cast<float>(i), {0.0f, 1.0f, 0.0f})});
        }
    }
    return run;
}

// Goes round the store, so BestRuns gets no notice of the file. An existing file is overwritten
// whole, and a missing folder is created first because the stream would not create it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps newline bytes as they are. The temporary stream closes at the end of the
    // statement, so the bytes are in the file before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReplayFileTest, AWrittenRunReadsBackBitForBit)
{
    RunRecord run = MakeRun(12, true, 17.18f);
    // MakeRun does not set these three, so they are given values here to take part in the round
    // trip.
    run.vehicleNo = 7;
    run.startTime = 0.44;
    run.screenSize = {720.0f, 1280.0f};
    const Result<RunRecord> read = ReplayFile::Read(ReplayFile::Write(run));
    // Has to be an ASSERT: the next line dereferences the result, which holds no run after a
    // failed read.
    ASSERT_TRUE(read) << read.GetError();
    EXPECT_EQ(*read, run);
}

TEST(ReplayFileTest, DamagedForeignAndNewerFilesAreRefusedWithTheReason)
{
    const std::string good = ReplayFile::Write(MakeRun(3, true, 12.0f));
    std::string flipped = good;
    // Byte 40 lies inside the 65-byte header. The length, magic and version stay right, so the
    // checksum alone has to notice the change.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);
    std::string newer = good;
    // The version starts right after the magic. The checksum is left stale on purpose: the
    // expected message names the version, so the reader must look at the version before the
    // checksum. Otherwise a newer file would be reported as damaged.
    newer[ReplayFile::c_Magic.size()] = 2;
    const struct
    {
        std::string name;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"empty", "", "not a replay file"},
        {"foreign", "PNG\x89 not a replay at all, just some bytes", "not a replay file"},
        {"truncated", good.substr(0, good.size() - 30), "damaged (checksum mismatch)"},
        {"one bit flipped", flipped, "damaged (checksum mismatch)"},
        {"another version", newer, "replay version 2, this game reads version 1"},
    };
    for (const auto& c : cases)
    {
        const Result<RunRecord> read = ReplayFile::Read(c.bytes);
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(read.GetError(), c.problem) << c.name;
    }
}

// A file as the game writes it, changed in the body and signed again, as a hand-made one would be.
std::string Resigned(std::string bytes, std::size_t at, std::string_view patch)
{
    // The last four bytes are the checksum, taken over everything before them. They come off
    // first, so the new sum covers the patched body only.
    bytes.resize(bytes.size() - 4);
    // Overwrites as many bytes as the patch has, so the length and all later offsets stay the
    // same. An empty patch changes nothing.
    bytes.replace(at, patch.size(), patch);
    const std::uint32_t checksum = ReplayFile::Checksum(bytes);
    for (int i = 0; i < 4; ++i)
    {
        // Lowest byte first: a checksum of 0x11223344 is appended as 44 33 22 11.
        bytes.push_back(static_cast<char>((checksum >> (8 * i)) & 0xFFu));
    }
    return bytes;
}

// The checksum is right in each case here, so the refusals have to come from the checks on the
// content itself.
TEST(ReplayFileTest, ASignedFileThatDescribesNoRunIsRefused)
{
    const std::string good = ReplayFile::Write(MakeRun(3, true, 12.0f));
    // The step counts follow the 65-byte header; the first finger change follows them.
    constexpr std::size_t c_Steps = 65;
    // The counts take 12 bytes, which puts the first change at 77. A change takes 13 bytes: a
    // 4-byte step, one byte, then the position from offset 5. The second change therefore starts
    // at 90. A change to the layout in ReplayFile must be followed here, or the patches land in
    // other fields.
    constexpr std::size_t c_FirstChange = c_Steps + 12;
    constexpr std::size_t c_SecondChange = c_FirstChange + 13;
    // A float NaN, lowest byte first. The length is given because the literal begins with zero
    // bytes, which would otherwise end the string at once; the step patches below need it for the
    // same reason.
    const std::string nan("\x00\x00\xc0\x7f", 4);
    const struct
    {
        std::string name;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"more steps than poses", Resigned(good, c_Steps, std::string("\xff\x00\x00\x00", 4)),
         "damaged (its header does not describe a run)"},
        {"the first change after step 0", Resigned(good, c_FirstChange, std::string("\x01\x00\x00\x00", 4)),
         "damaged (its finger changes are out of order)"},
        {"a change back in time", Resigned(good, c_SecondChange, std::string("\x00\x00\x00\x00", 4)),
         "damaged (its finger changes are out of order)"},
        {"a finger off every number", Resigned(good, c_FirstChange + 5, nan),
         "damaged (a finger change is not one)"},
        {"a pose off every number", Resigned(good, good.size() - 4 - 4, nan),
         "damaged (a pose is not a place)"},
        {"a race time off every number", Resigned(good, 32, nan),
         "damaged (its header does not describe a run)"},
    };
    // The control case: signing again without a patch must still give a readable file. Without it,
    // a mistake in Resigned could make the cases below fail to read for the wrong reason.
    const Result<RunRecord> resigned = ReplayFile::Read(Resigned(good, 0, ""));
    ASSERT_TRUE(resigned) << resigned.GetError();
    for (const auto& c : cases)
    {
        const Result<RunRecord> read = ReplayFile::Read(c.bytes);
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(read.GetError(), c.problem) << c.name;
    }
}

// GoogleTest builds a new fixture for each test, so each starts with its own folder and no earlier
// best runs.
class BestRunsTest : public ::testing::Test
{
protected:
    // Must stay declared before m_store, which is built from its path and destroyed before it.
    TempFolder m_folder;
    FileReplayStore m_store{m_folder.Path()};
};

TEST_F(BestRunsTest, OnlyAFasterClearReplacesTheBestAndAFallNever)
{
    BestRuns runs(m_store);
    EXPECT_FALSE(runs.BestTime(4));
    const struct
    {
        RunRecord run;
        bool isNewBest;
        // 0 stands for no best yet; the loop then skips the comparison of times.
        float bestAfter;
    } steps[] = {
        {MakeRun(4, false, 3.0f), false, 0.0f}, // a fall is no best, however short
        {MakeRun(4, true, 20.0f), true, 20.0f},
        {MakeRun(4, true, 21.0f), false, 20.0f}, // slower keeps the old best
        {MakeRun(4, true, 20.0f), false, 20.0f}, // a tie keeps it too
        {MakeRun(4, false, 5.0f), false, 20.0f},
        {MakeRun(4, true, 18.5f), true, 18.5f},
    };
    for (const auto& step : steps)
    {
        const BestRuns::Outcome outcome = runs.Submit(step.run);
        EXPECT_EQ(outcome.isNewBest, step.isNewBest) << step.run.raceTime;
        if (step.bestAfter > 0.0f)
        {
            EXPECT_EQ(runs.BestTime(4), step.bestAfter);
        }
    }
    // Read back by a later session from the files alone.
    BestRuns later(m_store);
    EXPECT_EQ(later.BestTime(4), 18.5f);
    ASSERT_NE(later.Get(4, BestRuns::EnSlot::Clear), nullptr);
    EXPECT_EQ(*later.Get(4, BestRuns::EnSlot::Clear), MakeRun(4, true, 18.5f));
    EXPECT_FALSE(later.BestTime(5));
}

// The two slots are judged separately. 15.0 with 4 of 5 coins takes only the clear slot. 16.0 with
// all 5 is slower than that, yet it is the first perfect run. 17.0 with all 5 beats neither, so
// the slots end at 15.0 and 16.0.
TEST_F(BestRunsTest, ThePerfectSlotKeepsTheFastestClearWithEveryCoin)
{
    BestRuns runs(m_store);
    runs.Submit(MakeRun(2, true, 15.0f, 4, 5));
    EXPECT_EQ(runs.Get(2, BestRuns::EnSlot::Perfect), nullptr);
    const BestRuns::Outcome perfect = runs.Submit(MakeRun(2, true, 16.0f, 5, 5));
    EXPECT_FALSE(perfect.isNewBest);
    EXPECT_TRUE(perfect.isNewPerfect);
    EXPECT_EQ(perfect.previousBest, 15.0f);
    runs.Submit(MakeRun(2, true, 17.0f, 5, 5));
    BestRuns later(m_store);
    ASSERT_NE(later.Get(2, BestRuns::EnSlot::Perfect), nullptr);
    EXPECT_EQ(later.Get(2, BestRuns::EnSlot::Perfect)->raceTime, 16.0f);
    EXPECT_EQ(later.BestTime(2), 15.0f);
}

TEST_F(BestRunsTest, ADamagedOrForeignFileIsIgnoredAndTheNextClearReplacesIt)
{
    const std::filesystem::path folder = m_store.GetFolder();
    std::string damaged = ReplayFile::Write(MakeRun(6, true, 9.0f));
    // Flipping the lowest bit always changes the byte, whatever it was, and keeps the file size.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 1);
    WriteBytes(folder / BestRuns::FileName(6, BestRuns::EnSlot::Clear), damaged);
    // A good file of stage 8 copied over stage 7's name.
    WriteBytes(folder / BestRuns::FileName(7, BestRuns::EnSlot::Clear),
               ReplayFile::Write(MakeRun(8, true, 9.0f)));
    // A fall can never be a stage's best, even in a sound file.
    WriteBytes(folder / BestRuns::FileName(9, BestRuns::EnSlot::Clear),
               ReplayFile::Write(MakeRun(9, false, 2.0f)));
    BestRuns runs(m_store);
    for (const int stage : {6, 7, 9})
    {
        EXPECT_FALSE(runs.BestTime(stage)) << stage;
        // The 30.0 is slower than the times in the planted files (9.0, 9.0 and 2.0), so it can
        // only be a new best if those files count for nothing.
        EXPECT_TRUE(runs.Submit(MakeRun(stage, true, 30.0f)).isNewBest) << stage;
    }
    BestRuns later(m_store);
    EXPECT_EQ(later.BestTime(6), 30.0f);
    // The unusable files are kept aside, untouched.
    std::ifstream kept(folder / (BestRuns::FileName(6, BestRuns::EnSlot::Clear) + ".damaged"),
                       std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
    EXPECT_TRUE(
        std::filesystem::exists(folder / (BestRuns::FileName(7, BestRuns::EnSlot::Clear) + ".damaged")));
}

// Counts what the best runs read of the store.
class CountingStore : public ReplayStore
{
public:
    // Keeps a reference only, so the wrapped store must outlive this one.
    explicit CountingStore(ReplayStore& store) : m_store(store) {}

    std::optional<std::string> Read(std::string_view name) const override
    {
        // Counted before the call is passed on, so a read of a missing file counts too.
        ++reads;
        return m_store.Read(name);
    }
    bool Write(std::string_view name, std::string_view bytes) override { return m_store.Write(name, bytes); }
    std::string KeepAside(std::string_view name) override { return m_store.KeepAside(name); }
    // Not counted: looking at a file's stamp is how an indexed time can be checked without reading
    // the run.
    std::optional<ReplayFileStamp> Stamp(std::string_view name) const override { return m_store.Stamp(name); }

    // Mutable because Read is const in the interface.
    mutable int reads = 0;

private:
    ReplayStore& m_store;
};

TEST_F(BestRunsTest, TheTimesOfALaterSessionComeFromTheIndexWithoutReadingTheRuns)
{
    const std::filesystem::path folder = m_store.GetFolder();
    for (int stage = 1; stage <= 30; ++stage)
    {
        // Steps of a quarter second are exact in a float, so the times can be compared with
        // EXPECT_EQ. Stage 12 gives 10 + 12 * 0.25 = 13.0.
        WriteBytes(folder / BestRuns::FileName(stage, BestRuns::EnSlot::Clear),
                   ReplayFile::Write(MakeRun(stage, true, 10.0f + static_cast<float>(stage) * 0.25f)));
    }
    {
        // The first session reads every file and indexes what it found.
        CountingStore store(m_store);
        BestRuns runs(store);
        EXPECT_EQ(runs.BestTime(12), 13.0f);
        for (int stage = 1; stage <= 31; ++stage)
        {
            runs.BestTime(stage);
        }
        // Stage 12 was asked for twice and stage 31 has no file. Still the sum is 33, so a stage
        // is read once per session, and a missing file is remembered as well.
        EXPECT_EQ(store.reads, 1 + 31 + 1) << "the ghost setting, each stage, the index";
    }
    ASSERT_TRUE(std::filesystem::exists(folder / BestTimesIndex::c_FileName));
    CountingStore store(m_store);
    BestRuns later(store);
    for (int stage = 1; stage <= 30; ++stage)
    {
        EXPECT_EQ(later.BestTime(stage), 10.0f + static_cast<float>(stage) * 0.25f) << stage;
    }
    EXPECT_FALSE(later.BestTime(31));
    // Must come before the calls to Get below, which need the whole run and not just its time.
    EXPECT_EQ(store.reads, 1 + 1 + 1) << "the ghost setting, the index and stage 31's missing file";
    // The ghost still gets the whole, checked run.
    ASSERT_NE(later.Get(12, BestRuns::EnSlot::Clear), nullptr);
    EXPECT_EQ(*later.Get(12, BestRuns::EnSlot::Clear), MakeRun(12, true, 13.0f));
}

TEST_F(BestRunsTest, AFileChangedSinceItWasIndexedIsReadAndCheckedAgain)
{
    const std::filesystem::path folder = m_store.GetFolder();
    {
        BestRuns runs(m_store);
        for (const int stage : {3, 4, 5, 6})
        {
            runs.Submit(MakeRun(stage, true, 20.0f));
        }
    }
    // Damaged in place (same size), replaced by another good run, taken away: each after indexing.
    std::string damaged = ReplayFile::Write(MakeRun(3, true, 20.0f));
    // One flipped bit keeps the size, so only the write time can show that this file has changed.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 1);
    const std::filesystem::path third = folder / BestRuns::FileName(3, BestRuns::EnSlot::Clear);
    // Taken before the overwrite, so that the new time can be set relative to the indexed one and
    // not to the clock.
    const auto written = std::filesystem::last_write_time(third);
    WriteBytes(third, damaged);
    // However fast the machine, a later write has a later time than the indexed one.
    std::filesystem::last_write_time(third, written + std::chrono::seconds(1));
    WriteBytes(folder / BestRuns::FileName(4, BestRuns::EnSlot::Clear),
               ReplayFile::Write(MakeRun(4, true, 17.5f)));
    std::filesystem::remove(folder / BestRuns::FileName(5, BestRuns::EnSlot::Clear));
    {
        BestRuns runs(m_store);
        EXPECT_FALSE(runs.BestTime(3)) << "a damaged file never shows a time";
        EXPECT_EQ(runs.BestTime(4), 17.5f);
        EXPECT_FALSE(runs.BestTime(5));
        // Stage 6 was left alone, so its indexed time still holds.
        EXPECT_EQ(runs.BestTime(6), 20.0f);
    }
    EXPECT_TRUE(
        std::filesystem::exists(folder / (BestRuns::FileName(3, BestRuns::EnSlot::Clear) + ".damaged")));
    // What the second session found is what the index now says.
    CountingStore store(m_store);
    BestRuns later(store);
    for (const int stage : {3, 5})
    {
        EXPECT_FALSE(later.BestTime(stage)) << stage;
    }
    EXPECT_EQ(later.BestTime(4), 17.5f);
    EXPECT_EQ(later.BestTime(6), 20.0f);
    // Stage 3 counts as having no file because the second session moved the damaged one aside.
    // Stages 4 and 6 are answered from the index, which makes 4 reads in all.
    EXPECT_EQ(store.reads, 1 + 1 + 2) << "the ghost setting, the index, the two stages with no file";
}

TEST_F(BestRunsTest, ADamagedIndexIsIgnoredAndWrittenAnew)
{
    {
        BestRuns runs(m_store);
        runs.Submit(MakeRun(2, true, 12.0f));
        runs.Submit(MakeRun(8, true, 14.0f));
    }
    const std::filesystem::path index = m_store.GetFolder() / BestTimesIndex::c_FileName;
    std::string text = *m_store.Read(BestTimesIndex::c_FileName);
    const std::string good = text;
    // A time changed by hand: the checksum no longer matches.
    const std::size_t time = text.find("\n2 ") + 3;
    // Picks a digit that differs from the present one, so the text is sure to change.
    text[time] = text[time] == '0' ? '1' : '0';
    WriteBytes(index, text);
    // Has to exist before the session starts, to catch the message about the index.
    LogCapture capture;
    {
        BestRuns runs(m_store);
        EXPECT_EQ(runs.BestTime(2), 12.0f);
        EXPECT_EQ(runs.BestTime(8), 14.0f);
    }
    EXPECT_TRUE(capture.Contains("The best times index best-times.index is ignored: damaged"));
    // Equal to the last byte: the runs were not touched, so an index rebuilt from them must come
    // out the same.
    EXPECT_EQ(*m_store.Read(BestTimesIndex::c_FileName), good);
    // In turn: nothing at all, a first line with no more after it, a missing last character, and
    // another version number in place of the 12 characters of "best times 1".
    for (const std::string& bad : {std::string(), std::string("best times 1\n"),
                                   good.substr(0, good.size() - 1), "best times 2" + good.substr(12)})
    {
        EXPECT_FALSE(BestTimesIndex::Read(bad)) << bad;
    }
    const Result<BestTimesIndex::Entries> read = BestTimesIndex::Read(good);
    EXPECT_TRUE(read) << read.GetError();
}

TEST_F(BestRunsTest, TheGhostSettingLivesBesideTheRuns)
{
    BestRuns runs(m_store);
    // With no setting stored yet, the ghost is on.
    EXPECT_TRUE(runs.IsGhostOn());
    runs.SetIsGhostOn(false);
    // A new BestRuns has to take the setting from the store, so this shows it was saved and not
    // just kept in memory.
    EXPECT_FALSE(BestRuns(m_store).IsGhostOn());
    EXPECT_TRUE(std::filesystem::exists(m_store.GetFolder() / BestRuns::c_GhostFileName));
    runs.SetIsGhostOn(true);
    EXPECT_TRUE(BestRuns(m_store).IsGhostOn());
}

TEST_F(BestRunsTest, AReplaceLeavesNoTemporaryFileAndAnUnwritableFolderKeepsTheOldRun)
{
    BestRuns runs(m_store);
    runs.Submit(MakeRun(1, true, 20.0f));
    runs.Submit(MakeRun(1, true, 19.0f));
    for (const auto& entry : std::filesystem::directory_iterator(m_store.GetFolder()))
    {
        EXPECT_TRUE(entry.path().extension() == ".replay" ||
                    entry.path().filename() == BestTimesIndex::c_FileName)
            << entry.path();
    }
    using std::filesystem::perms;
    // Other users may pass through the outer folder, so the write below is stopped at the store's
    // own folder, which has no write permission for anyone.
    std::filesystem::permissions(m_folder.Path(), perms::owner_all | perms::group_read | perms::group_exec |
                                                      perms::others_read | perms::others_exec);
    std::filesystem::permissions(m_store.GetFolder(), perms::owner_read | perms::owner_exec |
                                                          perms::others_read | perms::others_exec);
    {
        // Root is not held back by permission bits, so the write is tried inside this scope.
        UnprivilegedScope nobody;
        EXPECT_FALSE(m_store.Write(BestRuns::FileName(1, BestRuns::EnSlot::Clear), "new"));
    }
    // Write permission has to come back before the folder's contents can be deleted.
    std::filesystem::permissions(m_store.GetFolder(), std::filesystem::perms::owner_all);
    EXPECT_EQ(BestRuns(m_store).BestTime(1), 19.0f);
}

TEST(ReplayStoreTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    TempFolder folder;
    FileReplayStore store(folder.Path());
    for (const char* name : {"../escape.replay", "/etc/passwd", "a/b", "", ".hidden", "x\ny"})
    {
        EXPECT_FALSE(ReplayStore::IsValidName(name)) << name;
        EXPECT_FALSE(store.Write(name, "bytes")) << name;
        EXPECT_FALSE(store.Read(name)) << name;
    }
    // The store's folder lies one level below this path, so this is where "../escape.replay" would
    // have ended up.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape.replay"));
    EXPECT_TRUE(ReplayStore::IsValidName("stage-0012-best.replay"));
}

} // namespace
} // namespace fr
