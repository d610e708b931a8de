/*
 * Turns a command line into one run of the game and works out the process's exit status. Start
 * answers help, version and replay printing by itself, or builds and starts the session that the
 * other methods share. Frame plays one step and says whether to go on, WaitForNextFrame holds it
 * to real time, and Finish writes the files asked for and gives the status. If the display is
 * lost, a callback calls Finish and ends the process on the spot.
 */
#include "app/AppRun.h"

#include "app/GameSession.h"
#include "app/InputScriptRecorder.h"
#include "app/ReplayScript.h"
#include "app/StateDump.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/input/Input.h"
#include "engine/window/Window.h"
#include "game/replay/ReplayFile.h"
#include "platform/DataFolder.h"
#include "platform/FileReplayStore.h"
#include "platform/WindowSettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace fr
{
namespace
{

constexpr float c_TargetFrameSeconds = 1.0f / 60.0f;

// Returns the status for a command line that cannot be used, so the caller can print and set it in
// one step.
int Refuse(const std::string& message)
{
    std::fprintf(stderr, "fingertip-rally: %s\n", PrintableText(message).c_str());
    return 2;
}

// Looks through the whole script before the session exists, because whether a headless session
// draws is settled in its settings.
bool HasScreenshotAction(const InputScript& script)
{
    for (const InputScriptAction& action : script.actions)
    {
        if (action.kind == InputScriptAction::EnKind::Screenshot)
        {
            return true;
        }
    }
    return false;
}

// Prints a replay file as an input script; 1 with the reason when it is no replay of this game,
// holds a run that --fixed-dt cannot play, or the script cannot be printed whole.
int PrintReplayScript(const std::string& path)
{
    const Result<std::string> bytes = ReadFileBytes(path, FileReplayStore::MaxFileBytes);
    // A failed read is passed on as a failed run, and that as a failed script, so the one check
    // below reports whichever step went wrong first.
    const Result<RunRecord> run =
        bytes ? ReplayFile::Read(*bytes) : Result<RunRecord>(Fail(bytes.GetError()));
    const Result<std::string> script = run ? ReplayScript::FromRun(*run) : Fail(run.GetError());
    if (!script)
    {
        std::fprintf(stderr, "fingertip-rally: %s: %s\n", PrintableText(path).c_str(),
                     script.GetError().c_str());
        return 1;
    }
    // A script cut short plays another run: a stdout that does not take it all (a full disk, a
    // closed stdout) fails the run.
    if (std::fwrite(script->data(), 1, script->size(), stdout) != script->size() || std::fflush(stdout) != 0)
    {
        // Kept at once, since the printing that follows may change errno.
        const int writeError = errno;
        std::fprintf(stderr, "fingertip-rally: the script cannot be written to standard output (%s)\n",
                     std::strerror(writeError));
        return 1;
    }
    return 0;
}

GameSessionSettings SessionSettings(const AppOptions& options, const InputScript& script)
{
    GameSessionSettings settings;
    settings.isHeadless = options.isHeadless;
    settings.isFullscreen = options.isFullscreen;
    settings.fixedDelta = options.fixedDelta;
    settings.dataDirectory = options.dataDirectory;
    settings.language = options.language;
    settings.stage = options.stage;
    // The command line has checked the area already.
    if (!options.safeArea.empty())
    {
        if (const Result<Rect2> area = Input::ParseSafeArea(options.safeArea))
        {
            settings.safeArea = *area;
        }
    }
    settings.ads = options.ads;
    settings.renderScale = options.renderScale;
    settings.levelSettingsPath = options.levelSettingsPath;
    settings.levelSettingsCacheDirectory = DataFolder::CacheDefault();
    settings.audioOutput = options.isHeadless ? AudioSystem::EnOutput::Null : AudioSystem::EnOutput::Device;
    settings.isLogFileOpened = true;
    // Headless runs draw only when a picture is asked for.
    settings.isDrawing =
        !options.isHeadless || !options.screenshotPath.empty() || HasScreenshotAction(script);
    // A desktop window opens where the player left it.
    if (!options.isHeadless)
    {
        // There are two kinds of nothing here: a failed load is logged and the settings keep their
        // default, while a good load with no placement copies an empty optional.
        const Result<std::optional<WindowPlacement>> placement =
            WindowSettingsFile::Load(WindowSettingsFile::DefaultPath());
        if (placement)
        {
            settings.windowPlacement = *placement;
        }
        else
        {
            Log::Warning(placement.GetError());
        }
        settings.shaderCacheDirectory = DataFolder::CacheDefault() / "shaders";
    }
    return settings;
}

} // namespace

// A null result means the process is done, and status then holds its exit status. When a run is
// returned, status is left untouched.
std::unique_ptr<AppRun> AppRun::Start(const std::vector<std::string>& arguments, int& status)
{
    // Taken before anything else, so the title menu's time includes reading the command line and
    // building the session.
    const auto launchTime = Clock::now();
    const Result<AppOptions> parsed = ParseCommandLine(arguments);
    if (!parsed)
    {
        std::fprintf(stderr, "fingertip-rally: %s\n\n%s", PrintableText(parsed.GetError()).c_str(),
                     UsageText().c_str());
        status = 2;
        return nullptr;
    }
    const AppOptions& options = *parsed;
    if (options.isHelp)
    {
        std::fputs(UsageText().c_str(), stdout);
        status = 0;
        return nullptr;
    }
    if (options.isVersion)
    {
        std::fputs(VersionText().c_str(), stdout);
        status = 0;
        return nullptr;
    }

    if (!options.replayToScriptPath.empty())
    {
        status = PrintReplayScript(options.replayToScriptPath);
        return nullptr;
    }

    // Stays empty when no script was asked for. A script that does not load is refused before the
    // session is built.
    InputScript script;
    if (!options.inputScriptPath.empty())
    {
        Result<InputScript> loaded = InputScript::Load(options.inputScriptPath);
        if (!loaded)
        {
            status = Refuse("input script " + options.inputScriptPath + ": " + loaded.GetError());
            return nullptr;
        }
        script = std::move(*loaded);
    }
    std::unique_ptr<AppRun> run(new AppRun(options, std::move(script), launchTime));
    if (!run->m_session->GetError().empty())
    {
        std::fprintf(stderr, "fingertip-rally: %s\n", PrintableText(run->m_session->GetError()).c_str());
        status = run->m_session->GetErrorStatus();
        return nullptr;
    }
    run->m_session->Start();
    if (!options.recordScriptPath.empty())
    {
        run->m_recorder = std::make_unique<InputScriptRecorder>(run->m_session->GetInput());
    }
    // The clock for frame times starts here, so the time spent loading does not land in the first
    // frame's delta.
    run->m_last = Clock::now();
    return run;
}

// SessionSettings must read the script before it is moved into m_player. Members are initialised
// in the order the class declares them, so m_session has to be declared ahead of m_player.
AppRun::AppRun(const AppOptions& options, InputScript script, Clock::time_point launchTime)
    : m_options(options), m_session(std::make_unique<GameSession>(SessionSettings(options, script))),
      m_player(std::move(script)), m_launchTime(launchTime)
{
    // The call that found the display gone may not survive its return: the run ends in it.
    if (Window* window = m_session->GetWindow())
    {
        window->SetOnDisplayLost(
            [this]
            {
                const int status = Finish();
                // _Exit runs no destructors or exit handlers and need not flush streams, so
                // buffered output is written out first.
                std::fflush(nullptr);
                std::_Exit(status);
            });
    }
}

AppRun::~AppRun() = default;

bool AppRun::Frame()
{
    // The order matters: at the frame limit or after a signal, the script's due actions are not
    // run for a frame that will not be played. A limit of 3 plays frames 0, 1 and 2, and a limit
    // of 0 plays none.
    if ((m_options.frames && m_frame >= *m_options.frames) || m_signals.Received() != 0 ||
        !m_player.RunDue(*m_session))
    {
        return false;
    }
    ++m_frame;
    float delta = c_TargetFrameSeconds;
    if (m_options.fixedDelta)
    {
        delta = *m_options.fixedDelta;
    }
    else
    {
        const auto now = Clock::now();
        delta = std::chrono::duration<float>(now - m_last).count();
        m_last = now;
    }
    if (m_recorder)
    {
        // Set before the frame moves game time on, so input recorded during the frame carries the
        // time at which the frame began.
        m_recorder->SetFrameTime(m_session->GetEngine().GetTime().GameTime());
    }
    m_session->Frame(delta);
    // Start-up time as a player feels it: from launch until the title menu first shows.
    if (!m_isTitleShown && StateDump::CurrentScreen(m_session->GetEngine()) == "title")
    {
        m_isTitleShown = true;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - m_launchTime).count();
        Log::Info("title menu up after " + std::to_string(static_cast<int>(ms)) + " ms (frame " +
                  std::to_string(m_session->GetEngine().GetTime().FrameCount()) + ")");
    }
    const Window* window = m_session->GetWindow();
    return !m_session->GetEngine().IsQuitRequested() &&
           (window == nullptr || (!window->IsQuitRequested() && !window->IsDisplayLost()));
}

void AppRun::WaitForNextFrame() const
{
    // A headless run in real time keeps a window's pace too: it sleeps rather than spinning a core.
    if (!m_options.fixedDelta)
    {
        // m_last was taken near the start of Frame, so the work done since counts towards the
        // wait: after 10 ms of work it sleeps about 6.7 ms, and after a slower frame it returns at
        // once. With a fixed delta there is no wait.
        std::this_thread::sleep_until(m_last + std::chrono::duration<float>(c_TargetFrameSeconds));
    }
}

// Tries each output even when an earlier one failed, and any such failure makes the status 1. A
// lost display outranks a signal, and a signal outranks the status gathered here.
int AppRun::Finish()
{
    const Window* window = m_session->GetWindow();
    const bool isDisplayLost = window != nullptr && window->IsDisplayLost();
    if (window != nullptr && !m_options.isHeadless)
    {
        if (const std::optional<WindowPlacement> placement = window->GetPlacement())
        {
            // The result is not looked at: a placement that cannot be saved leaves the exit status
            // alone.
            WindowSettingsFile::Save(WindowSettingsFile::DefaultPath(), *placement);
        }
    }
    int status = m_player.HasFailed() ? 1 : 0;
    // Without its display there is no last frame to take.
    if (!m_options.screenshotPath.empty() && !isDisplayLost &&
        !m_session->SaveScreenshot(m_options.screenshotPath))
    {
        status = 1;
    }
    if (!m_options.dumpStatePath.empty() &&
        !StateDump::Write(m_session->GetEngine(), m_options.dumpStatePath))
    {
        status = 1;
    }
    if (m_recorder && !m_recorder->Save(m_options.recordScriptPath))
    {
        status = 1;
    }
    const std::string frames = std::to_string(m_session->GetEngine().GetTime().FrameCount());
    if (isDisplayLost)
    {
        Log::Error("the display went away after " + frames + " frames; the game stopped");
        return 1;
    }
    if (const int signal = m_signals.Received(); signal != 0)
    {
        // The shell's way of saying which signal ended the run.
        Log::Info(std::string("stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + " after " +
                  frames + " frames");
        // SIGINT is 2 and SIGTERM is 15, which gives 130 and 143.
        return 128 + signal;
    }
    Log::Info("stopped after " + frames + " frames");
    return status;
}

} // namespace fr
