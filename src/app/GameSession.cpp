/*
 * Builds a whole game from its settings, runs it frame by frame and takes it down in order. The
 * constructor goes from the data folder and log through the level database and platform services
 * to the engine, its modules and the registered scenes, each step using what earlier ones made. It
 * reports failure through GetError rather than by throwing, and a failed session may have no
 * engine, so check the error before calling Start or Frame. Start then loads the boot scene, and
 * Frame advances the engine from there.
 */
#include "app/GameSession.h"

#include "content/course/CourseKit.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/MainGameScene.h"
#include "content/scenes/ResultScene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameFiles.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "game/data/GameContext.h"
#include "game/data/LevelSettingsLoader.h"
#include "game/play/GameSceneCtrl.h"
#include "platform/ControllerRumbleVibrator.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAppServices.h"
#include "platform/FileReplayStore.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/SqlitePreferencesStore.h"
#include "platform/ads/standin/DesktopAds.h"

namespace fr
{

GameSession::GameSession(const GameSessionSettings& settings)
{
    // Used by Frames alone; Frame goes by the delta it is given. A fixed delta also turns off the
    // real clock and vsync further down.
    if (settings.fixedDelta)
    {
        m_frameDelta = *settings.fixedDelta;
    }
    // Comes first because the log file and the three stores below all live in this folder.
    m_dataFolder = DataFolder::Prepare(settings.dataDirectory);
    if (settings.isLogFileOpened)
    {
        // Remembers whether the file did open, so that the destructor closes the log only in that
        // case.
        m_isLogFileOpened = Log::OpenFile((m_dataFolder / c_LogFileName).string());
    }
    const Result<GameFiles>& found = GameFiles::Find();
    if (!found)
    {
        Fail(found.GetError(), 1);
        return;
    }
    const GameFiles& files = *found;
    Log::Info(Format("assets from {0}, media from {1}", files.assets.string(), files.media.string()));

    // The level database is checked before anything else starts: without it there is no game.
    // It is loaded once, here, and the session's context keeps it.
    Result<LevelSettings> levelSettings = LevelSettingsLoader::LoadShippedOrFile(
        settings.levelSettingsPath, settings.levelSettingsCacheDirectory);
    if (!levelSettings)
    {
        Fail(levelSettings.GetError(), 1);
        return;
    }

    m_preferences = std::make_unique<SqlitePreferencesStore>(m_dataFolder);
    m_analytics = std::make_unique<JsonLinesAnalytics>(m_dataFolder);
    m_replays = std::make_unique<FileReplayStore>(m_dataFolder);
    // Headless, nothing is felt: the still stand-in leaves SDL's controllers unopened.
    if (!settings.isHeadless)
    {
        m_vibrator = std::make_unique<ControllerRumbleVibrator>();
    }
    DesktopAppServicesSettings appSettings;
    appSettings.languageOverride = settings.language;
    appSettings.urlOpener = settings.urlOpener;
    m_appServices = std::make_unique<DesktopAppServices>(appSettings);

    EngineSettings engineSettings;
    engineSettings.isRealClock = !settings.fixedDelta.has_value();
    // The services exist before the engine because the context gets plain pointers to them, and
    // this session keeps the ownership. The vibrator's pointer is null in a headless run.
    m_engine = std::make_unique<Engine>(engineSettings);
    // The session's shared state and services, reached by every component through its engine.
    GameContext& context =
        m_engine->AddModule<GameContext>(*m_engine,
                                         GameServices{m_preferences.get(), m_analytics.get(),
                                                      m_vibrator.get(), m_appServices.get(), m_replays.get()},
                                         std::move(*levelSettings));
    WindowSettings windowSettings;
    windowSettings.isHeadless = settings.isHeadless;
    windowSettings.isFullscreen = settings.isFullscreen;
    if (const std::optional<WindowPlacement>& placement = settings.windowPlacement)
    {
        windowSettings.width = placement->width;
        windowSettings.height = placement->height;
        windowSettings.hasPosition = true;
        windowSettings.x = placement->x;
        windowSettings.y = placement->y;
        // Either source is enough: a window that was fullscreen last time comes back so even when
        // the option is not given.
        windowSettings.isFullscreen = settings.isFullscreen || placement->isFullscreen;
    }
    // Applied after the placement, so it replaces the size but keeps the position: a placement of
    // 800x600 at (10, 20) with a windowSize of 640x360 gives 640x360 at (10, 20).
    if (settings.windowSize)
    {
        windowSettings.width = (*settings.windowSize)[0];
        windowSettings.height = (*settings.windowSize)[1];
    }
    // A fixed-delta run never waits, not even for the display.
    windowSettings.isVsync = !settings.fixedDelta.has_value();
    // Without drawing, m_window stays null and the renderer below is given that null.
    if (settings.isDrawing)
    {
        m_window = &m_engine->AddModule<Window>(windowSettings);
    }
    // Headless, a frame draws nothing; screenshots draw on their own.
    m_isRenderingFrames = !settings.isHeadless;
    m_engine->SetIsRenderingEnabled(m_isRenderingFrames);
    m_input = &m_engine->AddModule<Input>();
    if (settings.safeArea)
    {
        m_input->SetSafeAreaOverride(*settings.safeArea);
    }
    m_engine->AddModule<PhysicsWorld>();
    m_engine->AddModule<UiSystem>();
    m_engine->AddModule<CameraBrain>();
    m_engine->AddModule<RenderSettings>();
    // The window has to be added before this, as its pointer is passed in. Like m_window and
    // m_input, m_renderer points to a module the engine owns and is valid only as long as the
    // engine.
    m_renderer = &m_engine->AddModule<Renderer>(m_window, settings.shaderCacheDirectory);
    m_renderer->SetRenderScale(settings.renderScale);
    m_engine->AddModule<AudioSystem>(settings.audioOutput);
    if (const Result<void> installed = InstallDesktopAds(
            *m_engine, (GameFiles::Get().assets / "Settings" / "ads.json").string(), settings.ads);
        !installed)
    {
        // The engine and its modules exist by now, but no scene is registered and m_kit is still
        // null. The status is 2 here, against 1 for missing game files or level data.
        Fail(installed.GetError(), 2);
        return;
    }

    SceneManager& scenes = m_engine->GetScenes();
    m_kit = std::make_unique<CourseKit>(scenes);
    BootScene::Register(scenes);
    MainGameScene::Options options;
    options.kit = m_kit.get();
    options.startStage = settings.stage;
    options.audioFolder = GameFiles::Get().media / "audio";
    // Read back from the context because levelSettings was moved into it above.
    options.vehicleRecords = context.GetLevelSettings().vehicles;
    MainGameScene::Register(scenes, options);
    ResultScene::Register(scenes);
}

GameSession::~GameSession()
{
    // The kit was built on the engine's scene manager, so it goes first. Both are reset by hand,
    // rather than left to member destruction, so that the engine is gone before the log file
    // closes.
    m_kit.reset();
    // The engine takes the session's context with it, before the services it refers to.
    m_engine.reset();
    if (m_isLogFileOpened)
    {
        Log::CloseFile();
    }
}

// Looks the controller up afresh on each call, as scenes come and go. The answer is false while
// there is no such object or controller, and again once the boot step reaches StartTitle.
bool GameSession::IsMainSceneComingUp() const
{
    const SceneObject* object = m_engine->GetScenes().FindObject(GameSceneCtrl::c_ObjectName, true);
    const GameSceneCtrl* controller = object != nullptr ? object->GetComponent<GameSceneCtrl>() : nullptr;
    return controller != nullptr && controller->GetBootStep() < GameSceneCtrl::EnBootStep::StartTitle;
}

// Only records the problem, so the constructor must return right after calling it. The message
// must not be empty, since an empty error means the game is ready.
void GameSession::Fail(std::string message, int status)
{
    m_error = std::move(message);
    m_errorStatus = status;
}

void GameSession::Start()
{
    m_engine->GetScenes().LoadSceneNow(BootScene::c_Name);
}

void GameSession::Frame(float delta)
{
    // A headless session keeps the rendering switched off by the constructor. Otherwise the choice
    // is made before the engine's frame, so the frame in which the controller reaches StartTitle
    // is still not drawn and the next one is.
    if (m_isRenderingFrames)
    {
        m_engine->SetIsRenderingEnabled(!IsMainSceneComingUp());
    }
    m_engine->Frame(delta);
}

// Runs the frames back to back without waiting between them here. With the default delta of 1/60
// s, 60 frames advance the game by about one second; a count of 0 or less runs none.
void GameSession::Frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        Frame(m_frameDelta);
    }
}

bool GameSession::SaveScreenshot(const std::string& path)
{
    // Null when the constructor failed before it reached the renderer.
    if (m_renderer == nullptr)
    {
        return false;
    }
    return m_renderer->SaveScreenshot(path);
}

bool GameSession::Capture(Image& image)
{
    if (m_renderer == nullptr)
    {
        return false;
    }
    return m_renderer->CaptureFrame(image);
}

} // namespace fr
