/*
 * Plays the whole game in process through RunApp, with command-line options and timed input
 * scripts, and judges each run by what it leaves behind: exit status, JSON state dumps,
 * screenshots, log, saved settings and stderr text. The fixture gives a test its own emptied
 * folder, and Run adds headless mode, a fixed 0.02 s step and a data folder there, so frame counts
 * convert to script times (frame 10 is 0.20 s). Runs within one test share that data folder until
 * the test removes it. File-size limits and a replaced stdout are set in a child process, which
 * leaves the test program's own untouched. The two InputScript tests at the end check the parser
 * without starting the game.
 */
#include "app/App.h"
#include "app/InputScript.h"
#include "engine/render/Image.h"
#include "game/data/LevelSettingsCache.h"
#include "game/replay/ReplayFile.h"
#include "platform/ChildProcess.h"
#include "platform/DataFolder.h"
#include "platform/ScopedEnvironment.h"
#include "platform/SpecialFiles.h"
#include "platform/SqlitePreferencesStore.h"
#include "platform/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fr
{
namespace
{

// A fresh folder for a run's data, state dumps and scripts.
class AppRunTest : public ::testing::Test
{
protected:
    // The folder is removed before it is made so that a run which never reached TearDown leaves
    // nothing for this one to find; remove_all accepts a path that is not there.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = UniqueTempPath("fr-app-run-" + std::string(info->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Joins names and creates nothing, so it also serves for paths that must not exist, such as
    // missing.replay or absent/x.
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned and a run can open it at once. An existing file of that name is replaced.
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(Path(name)) << text;
        return Path(name);
    }
    // A file that cannot be opened reads as an empty string. A missing dump therefore shows up as
    // a failed search in the caller, and the replay printing test counts on it for output that was
    // never made.
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Takes the arguments by value because it appends to them. The data folder is the same at each
    // call, so progress saved by one run is loaded by the next; tests that need a real-time clock
    // call RunApp themselves.
    int Run(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.end(), {"--headless", "--fixed-dt", "0.02", "--data-dir", Path("data")});
        return RunApp(arguments);
    }
    // Runs the game in a child process that `prepare` sets up first (a limit, another stdout).
    test::ChildEnded RunChild(const std::vector<std::string>& arguments,
                              const std::function<void()>& prepare) const
    {
        // prepare runs inside the child and before the game starts, so its limit or redirected
        // stdout holds from the first write on. What Run returns becomes the child's status, read
        // back as ended.status.
        return test::RunInChild(
            [&]
            {
                prepare();
                return Run(arguments);
            });
    }
    // Sorted because a directory iterator promises no order and callers compare two listings for
    // equality. Only the top level is listed, so files that change inside the data folder do not
    // count.
    std::vector<std::string> FileNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
};

// Found from the assets folder: __FILE__ may be relative to wherever the compiler ran.
const std::filesystem::path c_StageOneScript =
    std::filesystem::path(FR_ASSETS_DIR).parent_path() / "tests" / "app" / "stage1-goal.txt";

TEST_F(AppRunTest, TheReadmeScriptPlaysStageOneToTheGoal)
{
    // The script dumps to goal.json beside where it runs.
    const std::filesystem::path& script = c_StageOneScript;
    // The working directory belongs to the whole process. It is put back before the first ASSERT,
    // which returns from the test on failure and would otherwise leave later tests inside a folder
    // that TearDown deletes.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const int status = Run({"--input-script", script.string(), "--dump-state", Path("end.json")});
    std::filesystem::current_path(previous);
    ASSERT_EQ(status, 0);
    const std::string goal = Read(Path("goal.json"));
    EXPECT_NE(goal.find("\"isGoal\": true"), std::string::npos) << goal;
    EXPECT_NE(goal.find("\"isGameOver\": false"), std::string::npos) << goal;
    EXPECT_NE(goal.find("\"playLevel\": 1"), std::string::npos) << goal;
    // No --frames is given, so the run ends by itself. Frame 1031 at 0.02 s a step is 20.62 s of
    // game time; a change to when the script finishes moves this number.
    EXPECT_NE(Read(Path("end.json")).find("\"frame\": 1031"), std::string::npos);
}

// The same play is run three times: from the original script, from the script recorded during that
// run, and from the replay that run kept in the data folder, converted to a script. The first run
// must come first since the other two use its output. Each is cut at 1000 frames, or 20 s, so the
// dumps are taken at the same moment.
TEST_F(AppRunTest, ARecordedScriptAndTheKeptReplayBothPlayTheRunAgainExactly)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const int recorded = Run({"--input-script", c_StageOneScript.string(), "--record-script", Path("rec.txt"),
                              "--dump-state", Path("a.json"), "--frames", "1000"});
    std::filesystem::current_path(previous);
    ASSERT_EQ(recorded, 0);
    ::testing::internal::CaptureStdout();
    const int converted =
        Run({"--replay-to-script", (folder / "data" / "replays" / "stage-0001-best.replay").string()});
    // The capture ends before the status is asserted, so that a failure message is not swallowed
    // with the captured output. The text becomes best.txt for the third run.
    const std::string fromReplay = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(converted, 0);
    // Stage 1 again: the first run's clear was saved as its result showed.
    ASSERT_EQ(Run({"--stage", "1", "--input-script", Path("rec.txt"), "--dump-state", Path("b.json"),
                   "--frames", "1000"}),
              0);
    ASSERT_EQ(Run({"--stage", "1", "--input-script", Write("best.txt", fromReplay), "--dump-state",
                   Path("c.json"), "--frames", "1000"}),
              0);
    // The run's part of each dump: the money grows with every run.
    const auto run = [&](const std::string& name)
    {
        // The slice runs from "score" up to "frame", and substr takes a length, hence the
        // subtraction. If the dump is empty or has no "score", from is npos and substr throws,
        // which fails the test instead of letting two empty slices compare equal.
        const std::string dump = Read(Path(name));
        const std::size_t from = dump.find("\"score\"");
        return dump.substr(from, dump.find("\"frame\"") - from);
    };
    // The data folder started empty, so the first clear is its own best time. 17.180 s is 859
    // steps of 0.02 s, well inside the 1000 frames.
    EXPECT_NE(run("a.json").find("\"goalTime\": 17.180, \"bestTime\": 17.180"), std::string::npos)
        << run("a.json");
    EXPECT_EQ(run("b.json"), run("a.json"));
    EXPECT_EQ(run("c.json"), run("a.json"));
}

TEST_F(AppRunTest, AFileThatIsNoReplayIsRefusedWhenConverted)
{
    // The text begins with FRREPLAY and goes on as prose, so the opening word alone must not get a
    // file accepted. The second path has no file at all; both end with status 1.
    EXPECT_EQ(Run({"--replay-to-script", Write("bad.replay", "FRREPLAY but nothing a replay holds")}), 1);
    EXPECT_EQ(Run({"--replay-to-script", Path("missing.replay")}), 1);
}

TEST_F(AppRunTest, FixedDeltaRunsRepeatExactly)
{
    // Two clicks lead from the title into a run, then one finger drags right and back. 300 frames
    // are 6 s, so the release at 4.0 s is played too.
    const std::string script = Write("run.txt", "0.2 click StartButton\n0.4 click GameStartButton\n"
                                                "0.6 press 270 300\n1.5 move 330 300\n3.0 move 250 300\n"
                                                "4.0 release\n");
    for (const char* name : {"a.json", "b.json"})
    {
        // Whole dumps are compared here, money included, so the second run must not start from
        // what the first one saved.
        std::filesystem::remove_all(Path("data"));
        ASSERT_EQ(Run({"--frames", "300", "--input-script", script, "--dump-state", Path(name)}), 0);
    }
    EXPECT_EQ(Read(Path("a.json")), Read(Path("b.json")));
    EXPECT_NE(Read(Path("a.json")).find("\"isStart\": true"), std::string::npos) << "the run was under way";
}

// Without --fixed-dt a headless run keeps to real time as a window does: each frame waits for
// its turn, so the game clock moves a window's frame (1/60 s) a frame rather than the few
// microseconds a spinning loop takes.
TEST_F(AppRunTest, ARealTimeHeadlessRunKeepsAWindowsFramePace)
{
    // RunApp is called directly because Run would add --fixed-dt and take away the real-time
    // pacing under test.
    ASSERT_EQ(
        RunApp({"--headless", "--frames", "31", "--data-dir", Path("data"), "--dump-state", Path("s.json")}),
        0);
    const std::string state = Read(Path("s.json"));
    // The searched text is 8 characters long, so at + 8 is where the number starts, and stod stops
    // at the first character after it. The bound is 30/60 - 0.002 = 0.498 s, the 0.002 leaving
    // room for rounding. There is no upper bound, since a busy machine may run slower.
    const std::size_t at = state.find("\"time\": ");
    ASSERT_NE(at, std::string::npos) << state;
    // The first frame starts the clock; the thirty after it each wait for their turn.
    EXPECT_GE(std::stod(state.substr(at + 8)), 30.0 / 60.0 - 0.002) << state;
}

TEST_F(AppRunTest, StageAndStateDumpWorkTogether)
{
    ASSERT_EQ(Run({"--frames", "10", "--stage", "3", "--lang", "ja", "--dump-state", Path("s.json")}), 0);
    const std::string state = Read(Path("s.json"));
    // --stage picks the stage to play without touching progress: playLevel is 3 while level stays
    // 1 and money 0. Ten frames of 0.02 s give the time 0.200.
    for (const char* field : {"\"screen\": \"title\"", "\"playLevel\": 3", "\"level\": 1", "\"money\": 0",
                              "\"vehicleNo\": 0", "\"score\": 0", "\"isStart\": false",
                              "\"playerUp\": [0.000, 1.000, 0.000]", "\"frame\": 10", "\"time\": 0.200"})
    {
        EXPECT_NE(state.find(field), std::string::npos) << field << " in " << state;
    }
    EXPECT_TRUE(std::filesystem::exists(Path("data") + "/fingertip-rally.log"));

    // The last stage of the shipped thousand.
    ASSERT_EQ(Run({"--frames", "10", "--stage", "1000", "--dump-state", Path("s.json")}), 0);
    EXPECT_NE(Read(Path("s.json")).find("\"playLevel\": 1000"), std::string::npos) << Read(Path("s.json"));
}

// The state dump says what the last frame was drawn at: every pixel by default, a quarter of them
// at --render-scale 0.5, whose picture still fills the window.
TEST_F(AppRunTest, TheStateDumpSaysTheRenderScaleThePictureWasDrawnAt)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* drawn;
    };
    // The scale applies to each side: 540 x 0.5 = 270 and 960 x 0.5 = 480. The first two cases
    // show that leaving the option out is the same as giving 1.
    const Case cases[] = {
        {{}, "\"renderScale\": 1.000, \"drawSize\": [540, 960]"},
        {{"--render-scale", "1"}, "\"renderScale\": 1.000, \"drawSize\": [540, 960]"},
        {{"--render-scale", "0.5"}, "\"renderScale\": 0.500, \"drawSize\": [270, 480]"},
    };
    // The screenshot makes the headless run draw, and the dump comes one 0.02 s step later, so
    // there is a drawn frame for it to describe.
    const std::string script =
        Write("shot.txt", "0.10 screenshot " + Path("shot.png") + "\n0.12 dump " + Path("s.json") + "\n");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.drawn);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--frames", "10", "--input-script", script});
        ASSERT_EQ(Run(arguments), 0);
        const std::string state = Read(Path("s.json"));
        EXPECT_NE(state.find(c.drawn), std::string::npos) << state;
        const Result<Image> shot = Image::LoadPng(Path("shot.png"));
        ASSERT_TRUE(shot) << shot.GetError();
        EXPECT_EQ(std::pair(shot->width, shot->height), std::pair(540, 960));
    }
    // With no screenshot asked for, the draw size stays at zero while the scale still reports its
    // default.
    ASSERT_EQ(Run({"--frames", "3", "--dump-state", Path("none.json")}), 0);
    EXPECT_NE(Read(Path("none.json")).find("\"renderScale\": 1.000, \"drawSize\": [0, 0]"), std::string::npos)
        << "a run that draws nothing";
}

// A script presses Back as a player would: it pauses the run, the script's clock runs on, and
// Back again resumes it; on the title, Back and then QUIT end the program.
TEST_F(AppRunTest, ScriptedBackPausesAndResumesARunAndQuitsFromTheTitle)
{
    // The two dumps taken while paused are 4 s, or 200 steps, apart, which would show any drift in
    // race time or position. 340 frames are 6.8 s, enough to pass the last dump at 6.40.
    const std::string script = Write("back.txt", "0.20 click StartButton\n"
                                                 "0.40 click GameStartButton\n"
                                                 "2.00 key back\n"
                                                 "2.10 dump " +
                                                     Path("paused.json") +
                                                     "\n"
                                                     "6.10 dump " +
                                                     Path("still.json") +
                                                     "\n"
                                                     "6.20 key back\n"
                                                     "6.40 dump " +
                                                     Path("resumed.json") + "\n");
    ASSERT_EQ(Run({"--frames", "340", "--input-script", script}), 0);
    // Returns the text from the quoted name up to the next comma, name included, which is enough
    // for comparing two dumps. A name that is not found gives an empty string.
    const auto field = [](const std::string& json, const std::string& name)
    {
        const std::size_t at = json.find("\"" + name + "\": ");
        return at == std::string::npos ? std::string() : json.substr(at, json.find(',', at) - at);
    };
    const std::string paused = Read(Path("paused.json"));
    const std::string still = Read(Path("still.json"));
    EXPECT_NE(paused.find("\"paused\": true"), std::string::npos) << paused;
    EXPECT_EQ(field(still, "raceTime"), field(paused, "raceTime"));
    EXPECT_EQ(field(still, "playerPosition"), field(paused, "playerPosition"));
    EXPECT_NE(Read(Path("resumed.json")).find("\"paused\": false"), std::string::npos);

    const std::string quit = Write("quit.txt", "0.20 key back\n0.40 click QuitButton\n");
    ASSERT_EQ(Run({"--input-script", quit, "--dump-state", Path("quit.json")}), 0)
        << "no --frames: the game ended itself";
    EXPECT_NE(Read(Path("quit.json")).find("\"screen\": \"title\""), std::string::npos);
}

TEST_F(AppRunTest, MalformedScriptLineStopsWithItsNumber)
{
    const std::string script = Write("bad.txt", "# a comment\n0.5 click StartButton\n\n1.0 jump 3\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--input-script", script}), 2);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("line 4: unknown action \"jump\""), std::string::npos) << error;
}

TEST_F(AppRunTest, BrokenLevelDatabaseStopsStartUpNamingTheFile)
{
    // The JSON breaks off inside its array. A level database that cannot be loaded ends with
    // status 1, whereas a bad script ends with 2.
    const std::string database = Write("levels.json", "{\"courses\": [");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--level-settings", database}), 1);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find(database), std::string::npos) << error;
}

TEST_F(AppRunTest, FilesThatAreNoScriptOrDatabaseAreRefusedWithoutReadingThemWhole)
{
    struct Case
    {
        const char* option;
        std::string path;
        int status;
        const char* problem;
    };
    // Nothing writes to this pipe, so a plain open for reading would wait for ever, and /dev/zero
    // has no end to read to. A start that did not check the file type first would hang here rather
    // than fail.
    ASSERT_TRUE(test::MakePipe(Path("pipe")));
    const Case cases[] = {
        {"--input-script", folder.string(), 2, "it is a folder, not a file"},
        {"--input-script", "/dev/zero", 2, "it is a device, not a regular file"},
        {"--input-script", Path("pipe"), 2, "it is a pipe, not a regular file"},
        {"--level-settings", folder.string(), 1, "it is a folder, not a file"},
        {"--level-settings", "/dev/zero", 1, "it is a device, not a regular file"},
        {"--level-settings", Path("pipe"), 1, "it is a pipe, not a regular file"},
    };
    for (const Case& c : cases)
    {
        // The inner parentheses make a std::string first; two plain character pointers cannot be
        // added.
        SCOPED_TRACE(c.option + (" " + c.path));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run({c.option, c.path}), c.status);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST_F(AppRunTest, AStartWhoseLevelSettingsCacheIsNoFileGoesOnWithoutIt)
{
    for (const test::SpecialFile& special : test::c_SpecialFiles)
    {
        SCOPED_TRACE(special.name);
        // Each kind of special file gets a cache home of its own, so nothing left by the previous
        // kind is found. The variable has to be set before CacheDefault is asked and before the
        // run, so that both arrive at the same path.
        const test::ScopedEnvironment cacheHome("XDG_CACHE_HOME", Path(special.name).c_str());
        const std::filesystem::path cache = DataFolder::CacheDefault() / LevelSettingsCache::c_FileName;
        std::filesystem::create_directories(cache.parent_path());
        ASSERT_TRUE(special.make(cache));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run({"--frames", "5"}), 0);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find(cache.string() + " is not used (" + special.reason), std::string::npos) << error;
        // symlink_status looks at the entry itself and does not follow it, so a link to a regular
        // file is not mistaken for one. isReplacedByAWrite says for which kinds the start is
        // expected to put a regular file there.
        EXPECT_EQ(std::filesystem::is_regular_file(std::filesystem::symlink_status(cache)),
                  special.isReplacedByAWrite)
            << "the start kept a cache of its own in the pipe's place";
    }
}

TEST_F(AppRunTest, AScriptsDumpOrScreenshotThatCannotBeWrittenFailsTheRun)
{
    for (const char* action : {"dump", "screenshot"})
    {
        SCOPED_TRACE(action);
        // The folder "absent" is never made, so the output cannot be opened. 0.04 s is the second
        // step, inside the five frames.
        const std::string script =
            Write("out.txt", std::string("0.04 ") + action + " " + Path("absent/x") + "\n");
        EXPECT_EQ(Run({"--frames", "5", "--input-script", script}), 1);
    }
    // The same kind of script with a path that can be written ends with 0, which ties the failures
    // above to the path.
    const std::string script = Write("fine.txt", "0.04 dump " + Path("x.json") + "\n");
    EXPECT_EQ(Run({"--frames", "5", "--input-script", script}), 0);
}

// A file-size limit far below what each output holds: the write fails part way, the file that was
// there before is left byte for byte, no partial file is left beside it, the reason is on stderr
// and the run ends with status 1.
TEST_F(AppRunTest, AnOutputThatCannotBeWrittenWholeLeavesTheOldFileAndFailsTheRun)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
    };
    const std::string out = Path("out");
    const Case cases[] = {
        {"--screenshot", {"--screenshot", out}},
        {"script screenshot", {"--input-script", Write("shot.txt", "0.04 screenshot " + out + "\n")}},
        {"--dump-state", {"--dump-state", out}},
        {"script dump", {"--input-script", Write("dump.txt", "0.04 dump " + out + "\n")}},
        {"--record-script",
         {"--record-script", out, "--input-script", Write("drag.txt", "0.04 press 1 2\n")}},
    };
    Run({"--frames", "1"}); // the data folder, made before the limit
    const std::string old = "the old file, which a failed write must leave as it is\n";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Write("out", old);
        // Listed after the scripts and the old file are written and before the child starts, so
        // any difference afterwards comes from the run.
        const std::vector<std::string> before = FileNames();
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--frames", "5"});
        const test::ChildEnded ended = RunChild(arguments,
                                                []
                                                {
                                                    // The limit is 16 bytes, less than the old text, so
                                                    // a file overwritten in place would show. Going past
                                                    // it raises SIGXFSZ, which ends a process by
                                                    // default; the expected "File too large" can appear
                                                    // only if the game survives that signal. Soft and
                                                    // hard limits are both lowered, and an ordinary
                                                    // process cannot raise the hard one again, hence the
                                                    // child.
                                                    const rlimit limit{16, 16};
                                                    setrlimit(RLIMIT_FSIZE, &limit);
                                                });
        EXPECT_EQ(ended.status, 1) << ended.error;
        EXPECT_EQ(Read(out), old);
        EXPECT_EQ(FileNames(), before) << "no partial file is left";
        EXPECT_NE(ended.error.find(out + " cannot be written (File too large)"), std::string::npos)
            << ended.error;
    }
}

// A replay printed as a script: a stdout that takes nothing fails the run with one line saying so,
// and a replay whose step --fixed-dt could not play is refused rather than printed.
TEST_F(AppRunTest, AReplayIsPrintedAsAWholeScriptOrTheRunFailsSayingWhy)
{
    // Builds a replay of three steps with the finger down: at 270, then 10.5 pixels to the right,
    // then unmoved. The physics step is the one value that differs between cases.
    const auto replay = [&](float step)
    {
        RunRecord run;
        run.stage = 1;
        run.fixedDelta = step;
        run.fingers = {{true, {270.0f, 300.0f}}, {true, {280.5f, 300.0f}}, {true, {280.5f, 300.0f}}};
        run.poses.resize(1);
        return Write("run.replay", ReplayFile::Write(run));
    };
    const auto stdoutTo = [](const char* path)
    {
        // The returned function runs later, in the child, and holds just the pointer, so the
        // string behind path must outlive the cases; printed is declared before them for that.
        // dup2 puts the opened file in stdout's place, and /dev/full then refuses each write with
        // "No space left on device".
        return [path]
        {
            const int file = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, STDOUT_FILENO);
            ::close(file);
        };
    };
    struct Case
    {
        const char* name;
        float step;
        std::function<void()> prepare;
        int status;
        const char* error;
    };
    const std::string printed = Path("printed.txt");
    const Case cases[] = {
        {"to a file", 0.02f, stdoutTo(printed.c_str()), 0, ""},
        {"to a full disk", 0.02f, stdoutTo("/dev/full"), 1,
         "fingertip-rally: the script cannot be written to standard output (No space left on device)\n"},
        {"to a closed stdout", 0.02f, [] { ::close(STDOUT_FILENO); }, 1,
         "fingertip-rally: the script cannot be written to standard output (Bad file descriptor)\n"},
        {"a huge step", 1e38f, stdoutTo(printed.c_str()), 1, "its physics step of 1e+38 s is not one"},
        {"a tiny step", 1e-6f, stdoutTo(printed.c_str()), 1, "its physics step of 1e-06 s is not one"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases with a full disk or a closed stdout never touch this file, so the script
        // printed by the first case would still be there and fail the check for empty output.
        std::filesystem::remove(printed);
        const test::ChildEnded ended = RunChild({"--replay-to-script", replay(c.step)}, c.prepare);
        EXPECT_EQ(ended.status, c.status) << ended.error;
        if (c.status == 0)
        {
            EXPECT_EQ(ended.error, "");
            const Result<InputScript> script = InputScript::Parse(Read(printed));
            ASSERT_TRUE(script) << script.GetError();
            // An ASSERT, because the next line indexes into the list. The position there shows
            // that the fraction in 280.5 survives being printed and parsed again.
            ASSERT_EQ(script->actions.size(), 6u) << Read(printed);
            EXPECT_EQ(script->actions[3].position, Vec2(280.5f, 300.0f));
        }
        else
        {
            EXPECT_NE(ended.error.find(c.error), std::string::npos) << ended.error;
            // Exactly one line break means the reason is given once, on one line, with no second
            // message after it.
            EXPECT_EQ(std::count(ended.error.begin(), ended.error.end(), '\n'), 1) << ended.error;
            EXPECT_EQ(Read(printed), "") << "nothing is printed of a script that cannot be played";
        }
    }
}

TEST_F(AppRunTest, ControlCharactersFromOptionsAndFilesReachTheTerminalEscaped)
{
    // The name holds an escape sequence that would clear a terminal if printed raw. A click on a
    // button that is not there is reported but does not fail the run, hence status 0.
    const std::string script = Write("names.txt", "0.04 click Start\x1b[2JButton\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--frames", "5", "--input-script", script}), 0);
    EXPECT_EQ(Run({"--lang", "\x1b]0;title\x07"}), 2);
    EXPECT_EQ(Run({"--level-settings", Write("bad\rname.json", "{\"courses\": \x01}")}), 1);
    // One capture spans all three runs, so the checks below cover the script, the option, the file
    // name and the file's content together. The doubled backslashes further down look for the
    // visible text \x1b and \r, not the characters themselves.
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    EXPECT_EQ(error.find('\x07'), std::string::npos) << error;
    EXPECT_EQ(error.find('\x01'), std::string::npos) << error;
    EXPECT_EQ(error.find('\r'), std::string::npos) << error;
    EXPECT_NE(error.find("Start\\x1b[2JButton"), std::string::npos) << error;
    EXPECT_NE(error.find("bad\\rname.json"), std::string::npos) << error;
}

TEST_F(AppRunTest, StopSignalsEndAHeadlessRunWithTheShellsStatusAndAStoreThatOpens)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(Path("data"));
        // The sound switch saves at once; the run then idles on the title until the signal.
        const std::string script = Write("switch.txt", "0.5 click SoundButton\n");
        // Shared by the two threads, hence atomic. If the run ends early, the sender must not
        // raise the signal, as it would then hit the test program with no game running to handle
        // it.
        std::atomic<bool> isDone = false;
        std::thread sender(
            [&]
            {
                // The run keeps real time, so the click at 0.5 s is saved about a second before
                // the signal arrives.
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                if (!isDone)
                {
                    kill(getpid(), signal);
                }
            });
        // Called without --fixed-dt or --frames, so that the signal is what ends the run.
        const int status = RunApp({"--headless", "--data-dir", Path("data"), "--input-script", script});
        isDone = true;
        sender.join();
        // The shell's convention is 128 plus the signal number: 143 for SIGTERM (15) and 130 for
        // SIGINT (2).
        EXPECT_EQ(status, 128 + signal);
        SqlitePreferencesStore store(Path("data"));
        EXPECT_TRUE(store.IsWritable());
        // The fallback passed in is 1, so reading 0 proves that the switched value really reached
        // the store.
        EXPECT_EQ(store.GetInt("UseBgm", 1), 0) << "the save made before the signal is there";
        // The folder is listed after the store has been opened, so a file that the opening itself
        // adds is counted as well.
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Path("data")))
        {
            files += entry.path().filename().string().find("damaged") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(files, 0u);
    }
}

TEST_F(AppRunTest, AFileSizeLimitMakesSavesFailInsteadOfKillingTheGame)
{
    const std::string script = Write("switch.txt", "0.5 click SoundButton\n1.0 quit\n");
    // Forked by hand so that the raw wait status is at hand: it tells a normal exit from a death
    // by signal, which is the point of this test.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Room for the log and an empty store, not for a save of every key.
        const rlimit limit{24 * 1024, 24 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips the exit handlers and stream buffers inherited from the test program, which
        // would otherwise run or be flushed twice.
        _exit(Run({"--input-script", script}));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Had SIGXFSZ, raised by a write past the limit, been left at its default, the child would end
    // by that signal and fail here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    // A failed save is noted in the log and the game goes on to a normal end, unlike an output
    // asked for on the command line, whose failure gives status 1.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(Read(Path("data") + "/fingertip-rally.log").find("Progress not saved"), std::string::npos);
}

TEST(InputScript, ReadsEveryActionInTimeOrder)
{
    // The press at time 0 stands after the move but must come out first, while move and release,
    // both at 1.5, keep the order of the text. A # after spaces starts a comment; the one inside
    // state#1.json belongs to the path, and a path may hold spaces.
    const Result<InputScript> parsed = InputScript::Parse("# drive\n"
                                                          "1.5 move 300.5 200\n"
                                                          "0 press 270 300   # finger down\n"
                                                          "1.5 release\n"
                                                          "2 click GameStartButton\n"
                                                          "2.5 key back\n"
                                                          "3 screenshot shots/run 1.png\n"
                                                          "4 dump state#1.json\n"
                                                          "5 quit\n");
    ASSERT_TRUE(parsed) << parsed.GetError();
    const InputScript& script = *parsed;
    using EnKind = InputScriptAction::EnKind;
    // An ASSERT, since the loop and the checks below index up to 7.
    ASSERT_EQ(script.actions.size(), 8u);
    const EnKind kinds[] = {EnKind::Press, EnKind::Move,       EnKind::Release, EnKind::Click,
                            EnKind::Key,   EnKind::Screenshot, EnKind::Dump,    EnKind::Quit};
    for (std::size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(script.actions[i].kind, kinds[i]) << i;
    }
    EXPECT_EQ(script.actions[0].position, Vec2(270.0f, 300.0f));
    EXPECT_EQ(script.actions[0].line, 3);
    EXPECT_EQ(script.actions[1].position, Vec2(300.5f, 200.0f));
    EXPECT_EQ(script.actions[3].argument, "GameStartButton");
    EXPECT_EQ(script.actions[4].argument, "back");
    EXPECT_EQ(script.actions[5].argument, "shots/run 1.png");
    EXPECT_EQ(script.actions[6].argument, "state#1.json");
}

TEST(InputScript, NamesTheFirstBadLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x press 1 2", "line 1: \"x\" is not a time in seconds (0 or more)"},
        {"-1 release", "line 1: \"-1\" is not a time in seconds (0 or more)"},
        {"\n\n2", "line 3: an action must follow the time"},
        {"1 press 3", "line 1: press needs two numbers X Y in pixels"},
        {"1 move a b", "line 1: move needs two numbers X Y in pixels"},
        {"1 release now", "line 1: release takes no arguments"},
        {"1 click", "line 1: click needs a button name"},
        {"1 dump", "line 1: dump needs a path"},
        {"1 key", "line 1: key needs a key: back or fullscreen"},
        {"1 key escape", "line 1: unknown key \"escape\" (back or fullscreen)"},
        {"1 quit\n2 fly",
         "line 2: unknown action \"fly\" (press, move, release, click, key, screenshot, dump or quit)"},
    };
    for (const auto& [text, error] : cases)
    {
        const Result<InputScript> script = InputScript::Parse(text);
        EXPECT_FALSE(script) << text;
        EXPECT_EQ(script.GetError(), error) << text;
    }
}

} // namespace
} // namespace fr
