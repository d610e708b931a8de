// The monkey: random pointer input over the whole game, headless, for a bounded time. Each run
// starts from a fresh store holding random progress and, frame by frame, clicks one of the buttons
// that are up (whichever screens exist), taps, drags or presses Back at random. It stops at the
// first crash (the sanitizers' report follows the logged seed) or broken rule of the saved
// progress, and prints how to replay that run. Every action of a run is kept as an input script,
// which the game itself can replay with --input-script.
#include "app/GameSession.h"
#include "app/InputScriptPlayer.h"
#include "app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameParam.h"
#include "game/data/LevelSettingsLoader.h"
#include "game/menus/LootBoxCtrl.h"
#include "game/menus/RequestReviewMenuControl.h"
#include "platform/SqlitePreferencesStore.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fr
{
namespace
{

// The same step goes into the session's fixedDelta and into each Frame call, so game time does not
// depend on how fast the machine is. The default 3000 frames make 60 seconds of game time.
constexpr float c_Frame = 0.02f;

// A given seed means exactly one run, and seconds then plays no part. An empty scriptFolder means
// no scripts are kept.
struct MonkeyOptions
{
    double seconds = 60.0;
    std::optional<unsigned> seed;
    long frames = 3000;
    std::filesystem::path scriptFolder;
};

const char* const c_Usage = "usage: fr_monkey [--seconds S] [--seed N] [--frames F] [--scripts DIR]\n"
                            "  --seconds S   keep starting runs for S seconds of real time (default 60)\n"
                            "  --seed N      play exactly one run with seed N (a replay)\n"
                            "  --frames F    frames of 0.02 s in each run (default 3000)\n"
                            "  --scripts DIR keep each run's actions as DIR/monkey-<seed>.txt\n";

// Reads the words in pairs, an option and its value. An option without a value, an unknown option
// or a number that does not parse gives false, and main then prints the usage and exits with 2.
bool ParseOptions(int argc, char** argv, MonkeyOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view word = argv[i];
        if (i + 1 >= argc)
        {
            return false;
        }
        const char* value = argv[++i];
        char* end = nullptr;
        if (word == "--seconds")
        {
            options.seconds = std::strtod(value, &end);
        }
        else if (word == "--seed")
        {
            options.seed = static_cast<unsigned>(std::strtoul(value, &end, 10));
        }
        else if (word == "--frames")
        {
            options.frames = std::strtol(value, &end, 10);
        }
        else if (word == "--scripts")
        {
            options.scriptFolder = value;
            // A folder is not a number: end is still null here, and the check below the chain
            // would read through it.
            continue;
        }
        else
        {
            return false;
        }
        // strtod and its kin leave end at the first character they did not use. "abc" and an empty
        // value leave it at the start, "12x" leaves it at the x, and both are refused.
        if (end == value || *end != '\0')
        {
            return false;
        }
    }
    // Zero seconds is allowed and still gives one run, because RunMonkey looks at the clock only
    // after a run. A NaN fails the comparison and is refused.
    return options.seconds >= 0.0 && options.frames > 0;
}

// One run of random input; false when the saved progress broke a rule.
class MonkeyRun
{
public:
    // The seed decides all the draws of a run, so the same seed and frame count feed the same
    // choices again as long as the game itself behaves the same.
    MonkeyRun(unsigned seed, const std::filesystem::path& folder)
        : m_seed(seed), m_random(seed), m_folder(folder)
    {
    }

    // Sets up the store and settings, then plays up to the given number of frames. The draws come
    // in a fixed order from one generator, so an added, removed or moved Pick changes what
    // existing seeds play. The screens seen are added to the caller's set, which gathers them over
    // all runs.
    bool Play(long frames, std::set<std::string>& screens)
    {
        // The folder is shared by the runs of one process. Without clearing it, a run would start
        // from the progress the last one saved, and its seed alone would no longer replay it.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        PresetProgress();
        // Random driving seldom reaches a goal: half the runs play short straight courses, so that
        // clears, the loot box and the review request come up too.
        const bool isShortCourses = Pick(2) == 0;
        const std::filesystem::path database = m_folder / "short-courses.json";
        if (isShortCourses)
        {
            // The temporary stream closes at the end of this statement, so the whole database is
            // on disk before the session is built with its path.
            std::ofstream(database) << ShortCourses();
        }

        GameSessionSettings settings;
        settings.isHeadless = true;
        settings.isDrawing = false;
        settings.fixedDelta = c_Frame;
        settings.dataDirectory = m_folder;
        settings.language = Pick(2) == 0 ? "ja" : "en";
        settings.urlOpener = "true";
        if (isShortCourses)
        {
            settings.levelSettingsPath = database.string();
        }
        const char* const players[] = {"finish", "skip", "close"};
        // Builds one setting string, for example "all:latency=0.3,length=1,fill=1,player=skip".
        // Fill is 0 in about a quarter of the runs, and the three player words are equally likely.
        settings.ads = "all:latency=0.3,length=1,fill=" + std::string(Pick(4) == 0 ? "0" : "1") +
                       ",player=" + players[Pick(3)];
        GameSession session(settings);
        if (!session.GetError().empty())
        {
            return Broken("the game did not start: " + session.GetError());
        }
        session.Start();
        for (long frame = 0; frame < frames; ++frame)
        {
            // Input is fed before the frame that is to handle it. The screens and the progress are
            // looked at afterwards, so a broken rule is caught in the very frame that broke it.
            Act(session);
            session.Frame(c_Frame);
            NoteScreens(session, screens);
            if (!CheckProgress(session.GetEngine()))
            {
                return false;
            }
        }
        return true;
    }

    // Also valid after a failed Play: it then holds the actions up to the frame that broke the
    // rule.
    const std::string& Script() const { return m_script; }

private:
    // The screen, plus the dialogs shown over the result screen.
    static void NoteScreens(GameSession& session, std::set<std::string>& screens)
    {
        // The dialogs below are added beside the current screen and do not replace it, so one
        // frame can add up to three names.
        screens.insert(StateDump::CurrentScreen(session.GetEngine()));
        const SceneManager& scenes = session.GetEngine().GetScenes();
        if (scenes.FindObjectOfType<LootBoxCtrl>() != nullptr)
        {
            screens.insert("lootBox");
        }
        if (scenes.FindObjectOfType<RequestReviewMenuControl>() != nullptr)
        {
            screens.insert("review");
        }
    }

    // Gives 0 to count - 1. The distribution includes both its ends, hence the minus one, and
    // count must be at least 1: Act checks for an empty button list before it picks from it.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    float Between(float low, float high)
    {
        return std::uniform_real_distribution<float>(low, high)(m_random);
    }

    // Progress as a player might have it: some stages reached, money of any size, some cars owned.
    void PresetProgress()
    {
        // The store is a local object, so it is closed again before Play builds the session on the
        // same folder.
        SqlitePreferencesStore store(m_folder);
        // The inner pick chooses the range: about one run in four starts at a level from 1 to
        // 1000, the others from 1 to 30.
        store.SetInt("Level", 1 + Pick(Pick(4) == 0 ? 1000 : 30));
        // A third of the runs start within 1000 of the largest int, where a careless addition
        // would overflow; CheckProgress looks for money below 0.
        store.SetInt("Money", Pick(3) == 0 ? INT_MAX - Pick(1000) : Pick(5000));
        // Starts at 1, so vehicle 0 gets no key here. Each other one is owned with a chance of one
        // in three.
        for (int id = 1; id < SaveData::c_VehicleMax; ++id)
        {
            store.SetInt(SaveDataManager::CreateUnlockVehicleKey(id), Pick(3) == 0 ? 1 : 0);
        }
        store.SetInt("m_RequestReviewState", Pick(2) == 0 ? 0 : Pick(4));
        store.Save();
    }

    // The shipped vehicles with thirty courses of one straight piece each.
    std::string ShortCourses()
    {
        const Result<LevelSettings> loaded = LevelSettingsLoader::LoadAsset("Databases/LevelSettings");
        // If the shipped database does not load, the vehicle list written below is empty.
        const LevelSettings shipped = loaded ? *loaded : LevelSettings{};
        std::ostringstream json;
        json << "{\"vehicles\": [";
        for (std::size_t i = 0; i < shipped.vehicles.size(); ++i)
        {
            const LevelSettingsVehicles& v = shipped.vehicles[i];
            json << (i > 0 ? "," : "") << "{\"rarity\": " << v.rarity << ", \"price\": " << v.price
                 << ", \"speed\": " << v.speed << ", \"turningSpeed\": " << v.turningSpeed
                 << ", \"handleSmoothness\": " << v.handleSmoothness << ", \"turningRot\": " << v.turningRot
                 << ", \"turningRotBody\": " << v.turningRotBody << ", \"posY\": " << v.posY
                 << ", \"scaleX\": " << v.scaleX << ", \"scaleY\": " << v.scaleY
                 << ", \"scaleZ\": " << v.scaleZ << "}";
        }
        json << "], \"courses\": [";
        for (int stage = 1; stage <= 30; ++stage)
        {
            // The two flags are drawn anew for each course, so one run can meet stages with and
            // without ads and loot boxes. These draws happen only in runs with short courses.
            json << (stage > 1 ? "," : "") << "{\"level\": " << stage
                 << ", \"isUseAds\": " << (Pick(2) == 0 ? "true" : "false")
                 << ", \"isUseLootBox\": " << (Pick(2) == 0 ? "true" : "false")
                 << ", \"parts\": [\"ST\", \"Goal\"]}";
        }
        json << "]}";
        return json.str();
    }

    // Adds one script line, the game time and then the action. Act runs before the frame, so the
    // time is the one at which the input was fed.
    void Record(GameSession& session, const std::string& action)
    {
        std::ostringstream line;
        // The default six digits would lose the step in a long run: 10000.02 would be written as
        // 10000.
        line.precision(10);
        line << session.GetEngine().GetTime().GameTime() << ' ' << action << '\n';
        m_script += line.str();
    }

    static std::string Point(Vec2 point)
    {
        std::ostringstream text;
        text << point.x << ' ' << point.y;
        return text.str();
    }

    // Feeds one frame's input. A pending release comes first, then a drag under way, and only with
    // neither is something new chosen, so presses never overlap.
    void Act(GameSession& session)
    {
        Input& input = session.GetInput();
        // A click or tap is let go one call after its press, so the game gets a whole frame with
        // the pointer down.
        if (m_releaseAt)
        {
            input.FeedPointerUp(*m_releaseAt);
            Record(session, "release");
            m_releaseAt.reset();
            return;
        }
        if (m_dragFrames > 0)
        {
            // The pointer wanders from where it was and is not held to the display, so a drag may
            // leave the screen.
            m_pointer += Vec2(Between(-40.0f, 40.0f), Between(-10.0f, 10.0f));
            input.FeedPointerMove(m_pointer);
            Record(session, "move " + Point(m_pointer));
            // The last frame of a drag both moves and releases. A drag of one frame therefore
            // records a press, then a move and a release at one time.
            if (--m_dragFrames == 0)
            {
                input.FeedPointerUp(m_pointer);
                Record(session, "release");
            }
            return;
        }
        // Mostly leave the game be, so runs get somewhere between the clicks.
        const int choice = Pick(1000);
        const Vec2 display = input.GetDisplaySize();
        // Out of 1000, 0 to 39 click a button, 40 to 49 start a drag, 50 to 59 tap and 60 or 61
        // press Back. The other 938 do nothing.
        if (choice < 40)
        {
            const auto buttons = InputScriptPlayer::ClickableButtons(session);
            if (!buttons.empty())
            {
                const InputScriptPlayer::ClickableButton& button =
                    buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))];
                input.FeedPointerDown(button.centre);
                m_releaseAt = button.centre;
                // A click is recorded by the button's name, where presses and moves are recorded
                // by their position.
                Record(session, "click " + button.name);
            }
        }
        else if (choice < 50)
        {
            m_pointer = Vec2(Between(0.0f, display.x), Between(0.0f, display.y));
            input.FeedPointerDown(m_pointer);
            // A drag lasts 1 to 60 frames after the press, at most 1.2 seconds of game time.
            m_dragFrames = 1 + Pick(60);
            Record(session, "press " + Point(m_pointer));
        }
        else if (choice < 60)
        {
            const Vec2 tap(Between(0.0f, display.x), Between(0.0f, display.y));
            input.FeedPointerDown(tap);
            m_releaseAt = tap;
            Record(session, "press " + Point(tap));
        }
        else if (choice < 62)
        {
            // Scripts have no keys: the press is kept as a comment.
            input.FeedKey(Input::EnKey::Back);
            m_script += "# Back key\n";
        }
    }

    bool CheckProgress(const Engine& engine)
    {
        // Until the game's parameters exist there is no progress to check, and Instance below is
        // not called.
        if (!GameParam::HasInstance(engine))
        {
            return true;
        }
        GameParam& game = GameParam::Instance(engine);
        const SaveData& save = game.GetProgress().GetSaveData();
        if (save.m_Money < 0)
        {
            return Broken("money went below 0: " + std::to_string(save.m_Money));
        }
        if (!save.IsUnlockVehicle(save.m_VehicleNo))
        {
            return Broken("the vehicle in use is not owned: " + std::to_string(save.m_VehicleNo));
        }
        if (game.GetPlayLevel() < 1)
        {
            return Broken("the stage played is not a course: " + std::to_string(game.GetPlayLevel()));
        }
        return true;
    }

    // Always returns false, so a failed check can log and return in one statement. It logs as an
    // error because main's sink drops the Info lines.
    bool Broken(const std::string& problem)
    {
        Log::Error("monkey seed " + std::to_string(m_seed) + ": " + problem);
        return false;
    }

    unsigned m_seed;
    std::mt19937 m_random;
    std::filesystem::path m_folder;
    std::string m_script;
    // Holds the point of a click or tap that is still down; empty when no release is due.
    std::optional<Vec2> m_releaseAt;
    Vec2 m_pointer{0.0f};
    // Frames left in the drag under way, 0 when there is none. m_pointer is its current position.
    int m_dragFrames = 0;
};

// Plays runs with rising seeds until time is up, and returns 1 at the first broken rule or 0 when
// there was none.
int RunMonkey(const MonkeyOptions& options)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const unsigned firstSeed = options.seed.value_or(std::random_device{}());
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fr-monkey-" + std::to_string(firstSeed));
    std::set<std::string> screens;
    int runs = 0;
    for (unsigned seed = firstSeed;; ++seed)
    {
        // Printed first, so that a crash report below it names its run.
        std::fprintf(stderr, "monkey: run %d, seed %u (replay: fr_monkey --seed %u --frames %ld)\n", runs + 1,
                     seed, seed, options.frames);
        MonkeyRun run(seed, folder);
        const bool isFine = run.Play(options.frames, screens);
        ++runs;
        // Written before the result is looked at, so the script of a failed run is kept too.
        if (!options.scriptFolder.empty())
        {
            std::filesystem::create_directories(options.scriptFolder);
            std::ofstream(options.scriptFolder / ("monkey-" + std::to_string(seed) + ".txt")) << run.Script();
        }
        if (!isFine)
        {
            std::filesystem::remove_all(folder);
            return 1;
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Checked only between runs: a run is never cut short, so the last one may go past the
        // time asked for.
        if (options.seed || elapsed >= options.seconds)
        {
            break;
        }
    }
    std::filesystem::remove_all(folder);
    std::string seen;
    for (const std::string& screen : screens)
    {
        seen += (seen.empty() ? "" : ", ") + screen;
    }
    std::fprintf(stderr, "monkey: %d runs from seed %u, no fault; screens seen: %s\n", runs, firstSeed,
                 seen.c_str());
    return 0;
}

} // namespace
} // namespace fr

int main(int argc, char** argv)
{
    fr::MonkeyOptions options;
    if (!fr::ParseOptions(argc, argv, options))
    {
        std::fputs(fr::c_Usage, stderr);
        return 2;
    }
    // The game's own lines would bury the monkey's; only warnings and errors are kept.
    fr::Log::SetIsStderrEnabled(false);
    const int sink = fr::Log::AddSink(
        [](fr::LogLevel level, std::string_view text)
        {
            if (level != fr::LogLevel::Info)
            {
                // A string_view need not end in a null character, so its length is passed along.
                std::fprintf(stderr, "[%s] %.*s\n", fr::Log::LevelName(level), static_cast<int>(text.size()),
                             text.data());
            }
        });
    const int status = fr::RunMonkey(options);
    fr::Log::RemoveSink(sink);
    return status;
}
