#include "play/GameRun.h"

#include "app/InputScriptPlayer.h"
#include "content/scenes/MainGameScene.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/play/GameSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace fr::test
{

GameRun::GameRun(const Options& options)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = std::filesystem::temp_directory_path() /
               ("fr-play-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(m_folder);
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
    m_bootFrames = GetEngine().GetTime().FrameCount();
}

GameRun::~GameRun()
{
    m_session.reset();
    std::filesystem::remove_all(m_folder);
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
    m_session->GetInput().FeedPointerDown(*centre);
    Frames();
    m_session->GetInput().FeedPointerUp(*centre);
    Frames();
    return true;
}

SceneObject* GameRun::Find(const std::string& name) const
{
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

CourseDriver::CourseDriver(GameRun& run) : m_run(run)
{
    // The course's pieces in order, each from its entry to its exit marker.
    SceneManager& scenes = run.GetEngine().GetScenes();
    const SceneObject* course = scenes.FindObjectOfType<CourseGenerator>()->GetCourse();
    for (int i = 0; i < course->GetChildCount(); ++i)
    {
        const SceneObject& piece = course->GetChild(i);
        const SceneObject* entry = piece.FindChild("PrevPos");
        const SceneObject* exit = piece.FindChild("NextPos");
        if (entry != nullptr && exit != nullptr)
        {
            const Vec3 from = entry->GetNode().GetPosition();
            const Vec3 to = exit->GetNode().GetPosition();
            for (int step = 1; step <= 4; ++step)
            {
                m_spots.push_back(from + (to - from) * (static_cast<float>(step) / 4.0f));
            }
        }
    }
}

void CourseDriver::Steer()
{
    if (m_frame++ % c_FramesPerDrag != 0)
    {
        return;
    }
    const Node& car = m_run.Player().GetNode();
    const Vec3 position = car.GetPosition();
    // The way the car travels; the body leans into turns and points elsewhere.
    const Vec3 velocity = m_run.Player().GetVelocity();
    const Vec3 forward =
        velocity.x * velocity.x + velocity.z * velocity.z > 1.0f ? velocity : car.GetForward();
    // The next spot far enough ahead to aim along the road rather than at it.
    while (m_next + 1 < m_spots.size())
    {
        const Vec3 to = m_spots[m_next] - position;
        if (to.x * forward.x + to.z * forward.z > c_LookAhead)
        {
            break;
        }
        ++m_next;
    }
    const Vec3 to = m_spots[m_next] - position;
    const float heading = std::atan2(forward.x, forward.z);
    const float bearing = std::atan2(to.x, to.z);
    float turn = bearing - heading;
    turn = std::remainder(turn, 2.0f * 3.14159265f);
    const float degrees = turn * 57.29578f;
    m_lastOffset = std::clamp(degrees * c_PixelsPerDegree, -135.0f, 135.0f);
    // Whole pixels, as a script writes them.
    m_lastOffset = std::round(m_lastOffset);
    Input& input = m_run.Session().GetInput();
    char line[96];
    const double now = m_run.GetEngine().GetTime().GameTime();
    if (!m_isPressed)
    {
        input.FeedPointerDown(c_Press);
        m_isPressed = true;
        std::snprintf(line, sizeof line, "%.2f press %.0f %.0f\n", now, c_Press.x, c_Press.y);
        m_script += line;
    }
    const Vec2 pointer{c_Press.x + m_lastOffset, c_Press.y};
    input.FeedPointerMove(pointer);
    std::snprintf(line, sizeof line, "%.2f move %.0f %.0f\n", now, pointer.x, pointer.y);
    m_script += line;
}

} // namespace fr::test
