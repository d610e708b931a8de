/*
 * Boots a whole headless game for a test and gives shortcuts to step it, click its buttons and
 * reach its main objects. The constructor prepares the data folder, starts the session and runs
 * the boot frame, so the main game scene is there when it returns. The accessors look objects up
 * by name and dereference the result, so they need that scene to be loaded.
 */
#include "play/GameRun.h"

#include "app/InputScriptPlayer.h"
#include "content/scenes/MainGameScene.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/play/GameSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

namespace fr::test
{

GameRun::GameRun(const Options& options)
{
    // Null outside a running test, so a GameRun must be created inside one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_isFolderOwned = options.dataFolder.empty();
    m_folder = m_isFolderOwned
                   ? UniqueTempPath("fr-play-" + std::string(info->test_suite_name()) + "-" + info->name())
                   : options.dataFolder;
    // Only a folder of its own is emptied; a given one may hold runs and settings that an earlier
    // game left for this one.
    if (m_isFolderOwned)
    {
        std::filesystem::remove_all(m_folder);
    }
    GameSessionSettings settings;
    settings.isHeadless = true;
    settings.isDrawing = options.isDrawing;
    settings.fixedDelta = c_Delta;
    settings.dataDirectory = m_folder;
    settings.language = options.language;
    settings.stage = options.stage;
    settings.audioOutput = AudioSystem::EnOutput::Silent;
    settings.windowSize = options.windowSize;
    settings.safeArea = options.safeArea;
    settings.ads = options.ads;
    m_session = std::make_unique<GameSession>(settings);
    EXPECT_EQ(m_session->GetError(), "");
    if (!options.isRealResult)
    {
        std::shared_ptr<int> loads = m_resultLoads;
        GetEngine().GetScenes().RegisterScene(GameSceneCtrl::c_ResultSceneName,
                                              [loads](Scene&) { ++*loads; });
    }
    m_session->Start();
    // The boot scene's one frame loads the main game scene at its end.
    Frames();
    // Taken after the boot frame, so that MainGameFrame counts from 0 in the main game scene.
    m_bootFrames = GetEngine().GetTime().FrameCount();
}

GameRun::~GameRun()
{
    // The session goes first, so that nothing of it still uses the folder when it is deleted.
    m_session.reset();
    if (m_isFolderOwned)
    {
        std::filesystem::remove_all(m_folder);
    }
}

int GameRun::MainGameFrame() const
{
    return static_cast<int>(m_session->GetEngine().GetTime().FrameCount() - m_bootFrames);
}

void GameRun::Frames(int count)
{
    m_session->Frames(count);
}

bool GameRun::Click(const std::string& name)
{
    const std::optional<Vec2> centre = InputScriptPlayer::FindButtonCentre(*m_session, name);
    if (!centre)
    {
        return false;
    }
    // Press and release go into separate frames, so the game sees both states; a successful click
    // therefore always advances the game by two frames.
    m_session->GetInput().FeedPointerDown(*centre);
    Frames();
    m_session->GetInput().FeedPointerUp(*centre);
    Frames();
    return true;
}

SceneObject* GameRun::Find(const std::string& name) const
{
    // With true, inactive objects are found too. Tests depend on that to check that a closed
    // dialog is inactive.
    return m_session->GetEngine().GetScenes().FindObject(name, true);
}

GameSceneCtrl& GameRun::SceneCtrl() const
{
    return *Find(GameSceneCtrl::c_ObjectName)->GetComponent<GameSceneCtrl>();
}

PlayerCtrl& GameRun::Player() const
{
    return *Find("Player")->GetComponent<PlayerCtrl>();
}

TitleSceneCtrl& GameRun::Title() const
{
    return *Find("Title")->GetComponent<TitleSceneCtrl>();
}

fr::CourseDriver GameRun::Bot()
{
    // The racing line is worked out from the course and setting current at this call, so the
    // course must already be generated.
    const SceneObject* course = GetEngine().GetScenes().FindObjectOfType<CourseGenerator>()->GetCourse();
    return fr::CourseDriver(m_session->GetInput(), Player(),
                            fr::CourseDriver::RacingLineOf(*m_session->GetCourseKit(), *course,
                                                           *Game().GetCurrentCourseSetting()));
}

} // namespace fr::test
