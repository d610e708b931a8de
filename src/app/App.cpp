/*
 * Takes the program from command line to exit status in one call. Requests that only print (help,
 * version, a replay as a script) return before a session exists; otherwise the input script is
 * loaded, the options become session settings and the session is started. Each turn of the loop
 * checks for a stop signal, lets the script player act, works out the frame delta and steps the
 * session. After the loop the window placement, screenshot, state dump and recorded script are
 * written while the session is still alive, and the outcome becomes the exit status.
 */
#include "app/App.h"

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/InputScriptPlayer.h"
#include "app/InputScriptRecorder.h"
#include "app/ReplayScript.h"
#include "app/StateDump.h"
#include "app/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/input/Input.h"
#include "engine/window/Window.h"
#include "game/replay/ReplayFile.h"
#include "platform/FileReplayStore.h"
#include "platform/WindowSettingsFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace fr
{
namespace
{

// Gives back the exit status so that a caller can print and return in one statement. The message
// can quote a path from the command line, so it goes through PrintableText before it reaches the
// terminal.
int Refuse(const std::string& message)
{
    std::fprintf(stderr, "fingertip-rally: %s\n", PrintableText(message).c_str());
    return 2;
}

// Looks through the script before the run, because drawing is decided in the session's settings:
// one screenshot action is enough to make a headless run draw.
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

// Prints a replay file as an input script; 1 with the reason when it is no replay of this game.
int PrintReplayScript(const std::string& path)
{
    // The error_code overloads report failure without throwing. The size is checked before reading
    // because the whole file is held in memory; a file of exactly MaxFileBytes still passes. When
    // file_size fails it returns the largest possible value, so that case ends here as well.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > FileReplayStore::MaxFileBytes || error)
    {
        std::fprintf(stderr, "fingertip-rally: %s is not a readable replay file\n",
                     PrintableText(path).c_str());
        return 1;
    }
    // Binary mode keeps the bytes as stored where text mode could translate line ends. If the file
    // cannot be opened the string stays empty, and ReplayFile::Read is left to judge it.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::string problem;
    const std::optional<RunRecord> run = ReplayFile::Read(bytes.str(), problem);
    if (!run)
    {
        std::fprintf(stderr, "fingertip-rally: %s: %s\n", PrintableText(path).c_str(), problem.c_str());
        return 1;
    }
    std::fputs(ReplayScript::FromRun(*run).c_str(), stdout);
    return 0;
}

} // namespace

int RunApp(const std::vector<std::string>& arguments)
{
    using Clock = std::chrono::steady_clock;
    // Read before parsing, so the start-up time logged in the loop covers the command line, script
    // loading and session set-up too.
    const auto launchTime = Clock::now();
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "fingertip-rally: %s\n\n%s", PrintableText(parsed.error).c_str(),
                     UsageText().c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.isHelp)
    {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.isVersion)
    {
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    }

    if (!options.replayToScriptPath.empty())
    {
        return PrintReplayScript(options.replayToScriptPath);
    }

    // Stays default-constructed without --input-script; the player is built from it either way.
    InputScript script;
    if (!options.inputScriptPath.empty())
    {
        script = InputScript::Load(options.inputScriptPath);
        if (!script.error.empty())
        {
            return Refuse("input script " + options.inputScriptPath + ": " + script.error);
        }
    }

    // Lives until RunApp returns, since it is asked at each frame and once more for the exit
    // status.
    const StopSignals signals;
    GameSessionSettings settings;
    settings.isHeadless = options.isHeadless;
    settings.isFullscreen = options.isFullscreen;
    settings.fixedDelta = options.fixedDelta;
    settings.dataDirectory = options.dataDirectory;
    settings.language = options.language;
    settings.stage = options.stage;
    settings.safeArea = options.safeArea.empty() ? std::nullopt : Input::ParseSafeArea(options.safeArea);
    settings.ads = options.ads;
    settings.levelSettingsPath = options.levelSettingsPath;
    settings.audioOutput = options.isHeadless ? AudioSystem::EnOutput::Null : AudioSystem::EnOutput::Device;
    settings.isLogFileOpened = true;
    // Headless runs draw only when a picture is asked for.
    settings.isDrawing =
        !options.isHeadless || !options.screenshotPath.empty() || HasScreenshotAction(script);
    // A desktop window opens where the player left it.
    const std::filesystem::path windowFile = WindowSettingsFile::DefaultPath();
    if (!options.isHeadless)
    {
        settings.windowPlacement = WindowSettingsFile::Load(windowFile);
    }
    GameSession session(settings);
    // The constructor reports failure through GetError, so this check has to come before Start.
    if (!session.GetError().empty())
    {
        std::fprintf(stderr, "fingertip-rally: %s\n", PrintableText(session.GetError()).c_str());
        return session.GetErrorStatus();
    }
    session.Start();

    // The script is moved away here, which is why HasScreenshotAction had to read it earlier.
    InputScriptPlayer player(std::move(script));
    std::unique_ptr<InputScriptRecorder> recorder;
    if (!options.recordScriptPath.empty())
    {
        recorder = std::make_unique<InputScriptRecorder>(session.GetInput());
    }
    // Start-up time as a player feels it: from here until the title menu first shows.
    const auto startTime = launchTime;
    bool isTitleShown = false;
    constexpr float c_TargetFrameSeconds = 1.0f / 60.0f;
    // Taken after the session has started, so that loading time does not end up in the first
    // frame's delta.
    auto last = Clock::now();
    // With --frames 3 the body runs for frames 0, 1 and 2. With 0 it is skipped, yet the exit
    // outputs are still written.
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame)
    {
        // The signal is tested first, so no further script actions run once one has arrived.
        if (signals.Received() != 0 || !player.RunDue(session))
        {
            break;
        }
        float delta = c_TargetFrameSeconds;
        if (options.fixedDelta)
        {
            delta = *options.fixedDelta;
        }
        else
        {
            // Measures from the start of the previous frame to the start of this one, so both its
            // work and its sleep count.
            const auto now = Clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        // The game time is read before Frame runs, so the recorder holds the time this frame
        // starts from.
        if (recorder)
        {
            recorder->SetFrameTime(session.GetEngine().GetTime().GameTime());
        }
        session.Frame(delta);
        if (!isTitleShown && StateDump::CurrentScreen(session.GetEngine()) == "title")
        {
            isTitleShown = true;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - startTime).count();
            Log::Info("title menu up after " + std::to_string(static_cast<int>(ms)) + " ms (frame " +
                      std::to_string(session.GetEngine().GetTime().FrameCount()) + ")");
        }
        if (session.GetEngine().IsQuitRequested() ||
            (session.GetWindow() != nullptr && session.GetWindow()->IsQuitRequested()))
        {
            break;
        }
        if (!options.fixedDelta && !options.isHeadless)
        {
            // The deadline counts from the start of this frame: 5 ms of work leaves about 11.7 ms
            // of sleep, and a frame that overran does not wait.
            std::this_thread::sleep_until(last + std::chrono::duration<float>(c_TargetFrameSeconds));
        }
    }
    if (const Window* window = session.GetWindow(); window != nullptr && !options.isHeadless)
    {
        if (const std::optional<WindowPlacement> placement = window->GetPlacement())
        {
            WindowSettingsFile::Save(windowFile, *placement);
        }
    }
    // From here on the status can only go from 0 to 1, and each output is tried even if an earlier
    // one failed.
    int status = player.HasFailed() ? 1 : 0;
    if (!options.screenshotPath.empty() && !session.SaveScreenshot(options.screenshotPath))
    {
        status = 1;
    }
    if (!options.dumpStatePath.empty() && !StateDump::Write(session.GetEngine(), options.dumpStatePath))
    {
        status = 1;
    }
    if (recorder && !recorder->Save(options.recordScriptPath))
    {
        status = 1;
    }
    const std::string frames = std::to_string(session.GetEngine().GetTime().FrameCount());
    if (const int signal = signals.Received(); signal != 0)
    {
        // The shell's way of saying which signal ended the run.
        Log::Info(std::string("stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + " after " +
                  frames + " frames");
        // Takes the place of status even when an output failed: SIGINT (2) gives 130 and SIGTERM
        // (15) gives 143.
        return 128 + signal;
    }
    Log::Info("stopped after " + frames + " frames");
    return status;
}

} // namespace fr
