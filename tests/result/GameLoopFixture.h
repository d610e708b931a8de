#pragma once

#include "app/GameSession.h"
#include "content/course/CourseKit.h"
#include "content/scenes/ResultScene.h"
#include "content/vehicle/CourseDriver.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/course/CollectablesCtrl.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/data/SceneNames.h"
#include "game/menus/ResultSceneCtrl.h"
#include "game/play/GameSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "platform/SqlitePreferencesStore.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace fr::test
{

// The whole game as the program runs it (the play flow's session: boot, main game, the shipped
// level database, the real preferences store in a temporary data folder, the stand-in ads), with
// the scene "Result" registered, a bot's finger to drive the courses and taps on named buttons.
class GameLoopFixture : public ::testing::Test
{
protected:
    static constexpr float c_Frame = 0.02f;

    void Begin(const std::string& language = "en", bool isDrawing = false)
    {
        GameSessionSettings settings;
        settings.isHeadless = true;
        settings.isDrawing = isDrawing;
        settings.fixedDelta = c_Frame;
        settings.dataDirectory = m_folder.Path();
        settings.language = language;
        settings.ads = "applovin:off;platformads:off;admob:latency=0,length=1,player=finish";
        m_session = std::make_unique<GameSession>(settings);
        ASSERT_EQ(m_session->GetError(), "");
        SceneManager& scenes = m_session->GetEngine().GetScenes();
        ResultScene::Register(scenes);
        m_kit = std::make_unique<CourseKit>(scenes);
        m_session->Start();
        ASSERT_TRUE(FramesUntil(
            [this] {
                return GameScene() != nullptr && GameScene()->GetBootStep() == GameSceneCtrl::EnBootStep::End;
            }));
    }
    void TearDown() override
    {
        m_driver.reset();
        m_kit.reset();
        m_session.reset();
    }

    Engine& GetEngine() { return m_session->GetEngine(); }
    void Frames(int count)
    {
        if (!m_isBuildingScreens)
        {
            m_session->Frames(count);
            return;
        }
        // A headless frame draws nothing; the screens' text is laid out and rasterised as a
        // drawn frame would.
        for (int i = 0; i < count; ++i)
        {
            m_session->Frames(1);
            GetEngine().GetModule<UiSystem>()->BuildDrawLists();
        }
    }
    template <class F>
    bool FramesUntil(F done, int limit = 3000)
    {
        for (int i = 0; i < limit && !done(); ++i)
        {
            Frames(1);
        }
        return done();
    }

    GameSceneCtrl* GameScene() { return GetEngine().GetScenes().FindObjectOfType<GameSceneCtrl>(); }
    PlayerCtrl* Player()
    {
        SceneObject* player = GetEngine().GetScenes().FindObject(SceneNames::c_Player);
        return player != nullptr ? player->GetComponent<PlayerCtrl>() : nullptr;
    }
    ResultSceneCtrl* Result()
    {
        return GetEngine().GetScenes().IsSceneLoaded(ResultSceneCtrl::c_SceneName)
                   ? GetEngine().GetScenes().FindObjectOfType<ResultSceneCtrl>()
                   : nullptr;
    }
    static bool IsShown(const Ref<SceneObject>& object) { return object && object->IsActiveInHierarchy(); }

    bool Tap(const std::string& name)
    {
        Frames(15); // screens settle; presentations finish their pops
        Button* button = GetEngine().GetModule<UiSystem>()->FindButton(name);
        if (button == nullptr)
        {
            ADD_FAILURE() << "no usable button " << name;
            return false;
        }
        const auto corners = RectNode::Of(button->GetObject()).GetWorldCorners();
        Canvas* canvas = button->GetObject().GetComponentInParent<Canvas>()->GetRootCanvas();
        const Vec2 position = canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
        Input& input = m_session->GetInput();
        input.FeedPointerDown(position);
        Frames(1);
        input.FeedPointerUp(position);
        Frames(1);
        return true;
    }

    enum class EnRun
    {
        Steer,          // the bot's finger follows the course to the goal
        Straight,       // no finger: off the first bend of a road without walls
        Fall,           // no finger, and the car meets the ground under the course
        EveryCoin,      // every coin of the course handed to the car, then steered to the goal
        StraightToGoal, // the goal volume reports the car at once (for pictures of later stages)
    };

    // From the title or the ready prompt: starts the run and plays it as asked. Returns once the
    // result screen is up.
    bool Run(EnRun run)
    {
        const bool isSteering = run == EnRun::Steer || run == EnRun::EveryCoin;
        if (GameParam::Instance(GetEngine()).IsPause() && !Tap("StartButton"))
        {
            return false;
        }
        if (!Tap("GameStartButton"))
        {
            return false;
        }
        PlayerCtrl& player = *Player();
        const SceneObject& course = *GetEngine().GetScenes().FindObjectOfType<CourseGenerator>()->GetCourse();
        m_driver.emplace(m_session->GetInput(), player,
                         CourseDriver::CentreLineOf(
                             *m_kit, course, *GameParam::Instance(GetEngine()).GetCurrentCourseSetting()));
        Frames(static_cast<int>(PlayerCtrl::c_LaunchDelay / c_Frame));
        SceneManager& scenes = GetEngine().GetScenes();
        if (run == EnRun::EveryCoin)
        {
            // The coin on each coin position; the pool may hold spare ones elsewhere.
            const std::vector<SceneObject*> coins = scenes.FindObjectsWithTag(SceneTags::c_Collectables);
            for (SceneObject* spot : scenes.FindObjectsWithTag(SceneTags::c_CollectablesPos))
            {
                for (SceneObject* coin : coins)
                {
                    const CollectablesCtrl* ctrl = coin->GetComponent<CollectablesCtrl>();
                    if (coin->IsActiveInHierarchy() && (ctrl == nullptr || !ctrl->IsGot()) &&
                        glm::distance(coin->GetNode().GetPosition(), spot->GetNode().GetPosition()) < 0.01f)
                    {
                        scenes.DispatchTriggerEnter(player.GetObject(), *coin);
                        break;
                    }
                }
            }
        }
        if (run == EnRun::Fall)
        {
            Collision collision;
            collision.other = scenes.FindObjectsWithTag(SceneTags::c_Ground).front();
            scenes.DispatchCollisionBegin(player.GetObject(), collision);
        }
        if (run == EnRun::StraightToGoal)
        {
            scenes.DispatchTriggerEnter(player.GetObject(),
                                        *scenes.FindObjectsWithTag(SceneTags::c_Goal).front());
        }
        const bool isEnded = FramesUntil(
            [&]
            {
                if (Result() != nullptr)
                {
                    return true;
                }
                if (isSteering)
                {
                    m_driver->Drive();
                }
                return false;
            });
        m_driver->Release();
        Frames(1);
        return isEnded;
    }

    // Puts a value in the store on disk before the game starts.
    void Preset(const std::string& key, int value)
    {
        SqlitePreferencesStore store(m_folder.Path());
        store.SetInt(key, value);
        store.Save();
    }

    // What the preferences store holds on disk, read as the next start of the game would.
    int Stored(const std::string& key)
    {
        SqlitePreferencesStore store(m_folder.Path());
        return store.GetInt(key, -1);
    }
    const SaveData& Save() { return GameParam::Instance(GetEngine()).GetProgress().GetSaveData(); }
    Progress& Saved() { return GameParam::Instance(GetEngine()).GetProgress(); }

    TempFolder m_folder;
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<CourseKit> m_kit;
    std::optional<CourseDriver> m_driver;
    bool m_isBuildingScreens = false;
};

} // namespace fr::test
