#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/render/RenderScale.h"
#include "engine/window/Window.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace fr
{

class ControllerRumbleVibrator;
class CourseKit;
class DesktopAppServices;
class FileReplayStore;
class Input;
class JsonLinesAnalytics;
class Renderer;
struct Image;
class SqlitePreferencesStore;
class Window;

struct GameSessionSettings
{
    // No window on screen: drawing (and screenshots) go through an offscreen one where the
    // machine has GL.
    bool isHeadless = true;
    // Makes a window (an offscreen one when headless) and draws; otherwise nothing is drawn and
    // screenshots cannot be taken.
    bool isDrawing = true;
    bool isFullscreen = false;
    // Where the window was last time; fitted to the display when empty.
    std::optional<WindowPlacement> windowPlacement;
    // A window of this size in pixels (headless runs: the picture's size) in place of the default.
    std::optional<std::array<int, 2>> windowSize;
    // Every frame lasts exactly this long and nothing waits for real time.
    std::optional<float> fixedDelta;
    // The user's data folder when empty.
    std::filesystem::path dataDirectory;
    // Where compiled shaders are kept between runs; none are kept when empty.
    std::filesystem::path shaderCacheDirectory;
    // Where the loaded level database is kept between runs; the file is parsed each time when empty.
    std::filesystem::path levelSettingsCacheDirectory;
    // "ja" or "en"; the system's language when empty.
    std::string language;
    std::optional<int> stage;
    std::optional<Rect2> safeArea;
    RenderScale renderScale;
    // The --ads option.
    std::string ads;
    // A level database file in place of the packaged one.
    std::string levelSettingsPath;
    AudioSystem::EnOutput audioOutput = AudioSystem::EnOutput::Null;
    // The log also goes to a file in the data folder.
    bool isLogFileOpened = false;
    // The program that opens web addresses (the privacy-policy links).
    std::string urlOpener = "xdg-open";
};

// One running game: the engine with its modules, the platform services, the content and the
// scenes, started in the boot scene. The program and the end-to-end tests run the game through
// it. One exists at a time.
class GameSession
{
public:
    static constexpr const char* c_LogFileName = "fingertip-rally.log";

    explicit GameSession(const GameSessionSettings& settings);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // Empty when the game is ready; otherwise the problem, and the exit status it calls for.
    const std::string& GetError() const { return m_error; }
    int GetErrorStatus() const { return m_errorStatus; }

    Engine& GetEngine() { return *m_engine; }
    Input& GetInput() { return *m_input; }
    Window* GetWindow() const { return m_window; }
    Renderer* GetRenderer() const { return m_renderer; }
    const std::filesystem::path& GetDataFolder() const { return m_dataFolder; }
    // The track pieces' kit the courses are built from; null once the session has failed.
    const CourseKit* GetCourseKit() const { return m_kit.get(); }

    // Loads the boot scene; the first frame moves on to the main game scene.
    void Start();
    // A frame of the session's fixed delta, or of the given one.
    void Frame(float delta);
    void Frames(int count);
    // False, with the reason logged, when nothing can be drawn.
    bool SaveScreenshot(const std::string& path);
    // The screen as it is now; false when nothing can be drawn.
    bool Capture(Image& image);

private:
    void Fail(std::string message, int status);
    // The main scene is building its course and coins: the boot splash stays on screen rather
    // than frames of a half-made scene, and the title comes up sooner.
    bool IsMainSceneComingUp() const;

    std::string m_error;
    int m_errorStatus = 0;
    std::filesystem::path m_dataFolder;
    float m_frameDelta = 1.0f / 60.0f;
    bool m_isLogFileOpened = false;
    bool m_isRenderingFrames = false;
    std::unique_ptr<SqlitePreferencesStore> m_preferences;
    std::unique_ptr<JsonLinesAnalytics> m_analytics;
    std::unique_ptr<FileReplayStore> m_replays;
    std::unique_ptr<ControllerRumbleVibrator> m_vibrator;
    std::unique_ptr<DesktopAppServices> m_appServices;
    std::unique_ptr<Engine> m_engine;
    Window* m_window = nullptr;
    Input* m_input = nullptr;
    Renderer* m_renderer = nullptr;
    std::unique_ptr<CourseKit> m_kit;
};

} // namespace fr
