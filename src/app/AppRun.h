#pragma once

#include "app/CommandLine.h"
#include "app/InputScriptPlayer.h"
#include "app/StopSignals.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace fr
{

class GameSession;
class InputScriptRecorder;

// One run of the game, advanced a frame at a time by whoever owns the loop: RunApp's own on the
// desktop, the browser's animation frames on the web.
class AppRun
{
public:
    // Null when the run ends before its first frame (help, version, a refused option or script,
    // a session that cannot start); status then holds the process's exit status.
    static std::unique_ptr<AppRun> Start(const std::vector<std::string>& arguments, int& status);

    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;
    ~AppRun();

    // Plays one frame; false once the run is over (frame limit, script quit or failure, signal,
    // window closed). Frame is not called again after false.
    bool Frame();
    // Waits until the next frame is due when the run keeps to real time; returns at once otherwise.
    void WaitForNextFrame() const;
    // Writes the screenshot and state dump asked for and returns the process's exit status.
    int Finish();

    GameSession& GetSession() { return *m_session; }

private:
    using Clock = std::chrono::steady_clock;

    AppRun(const AppOptions& options, InputScript script, Clock::time_point launchTime);

    AppOptions m_options;
    StopSignals m_signals;
    std::unique_ptr<GameSession> m_session;
    InputScriptPlayer m_player;
    std::unique_ptr<InputScriptRecorder> m_recorder; // with --record-script
    Clock::time_point m_launchTime;
    Clock::time_point m_last;
    long m_frame = 0;
    bool m_isTitleShown = false;
};

} // namespace fr
