#pragma once

#include "ads/AdsFixture.h"
#include "content/scenes/ResultScene.h"
#include "data/AnalyticsRecorder.h"
#include "data/MemoryPreferencesStore.h"
#include "data/TestContext.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameParam.h"
#include "game/menus/LootBoxCtrl.h"
#include "game/menus/ResultSceneCtrl.h"
#include "game/play/GameSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "platform/RecordingAppServices.h"
#include "platform/ads/standin/StandInAdPlatform.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace fr::test
{

// The end of a run without a course: the game scene controller and the vehicle controller on
// their named objects, coin positions, the stand-in ad networks with the mediator, the input and
// the UI toolkit on a portrait phone screen, and the real scene "Result" that the controller
// loads on top when the vehicle reports the goal or a fall.
class ResultWorld : public ::testing::Test
{
protected:
    // 20 stages: stage 3 without ads; loot boxes after 3, 10 and 15. Vehicle rarities 1, 2, 3.
    static std::string Courses()
    {
        std::string courses;
        for (int stage = 1; stage <= 20; ++stage)
        {
            const bool isUseAds = stage != 3;
            const bool isUseLootBox = stage == 3 || stage == 10 || stage == 15;
            courses += std::string(stage > 1 ? "," : "") + "{\"level\": " + std::to_string(stage) +
                       ", \"isUseAds\": " + (isUseAds ? "true" : "false") +
                       ", \"isUseLootBox\": " + (isUseLootBox ? "true" : "false") +
                       ", \"parts\": [\"ST\", \"Goal\"]}";
        }
        const std::string driving =
            ", \"speed\": 30, \"turningSpeed\": 26, \"handleSmoothness\": 0.15, \"turningRot\": 3}";
        return "{\"vehicles\": [{\"id\": 0, \"rarity\": 1, \"price\": 0" + driving +
               ", {\"id\": 1, \"rarity\": 2, \"price\": 300" + driving +
               ", {\"id\": 2, \"rarity\": 3, \"price\": 100000" + driving + "], \"courses\": [" + courses +
               "]}";
    }

    static constexpr float c_Frame = 0.02f; // one physics step a frame

    void TearDown() override { m_engine.reset(); }

    // Starts the main game's side with coinsOnCourse coin positions, playing stage, with ads
    // behaving as option says (the stand-ins' syntax).
    void Start(int coinsOnCourse, int stage = 1, const std::string& option = "")
    {
        // The stage is the newest one reached unless the test saved another level.
        if (!store.HasKey("Level"))
        {
            store.Preset("Level", stage);
        }
        // A fresh session: its engine and context, on the test's store.
        m_engine = std::make_unique<Engine>();
        Engine& engine = *m_engine;
        AddContext(engine, {&store, &analytics, nullptr, &app, nullptr}, Database(Courses()))
            .GetRandom()
            .Seed(1234);
        input = &engine.AddModule<Input>();
        input->SetDisplaySize({540.0f, 960.0f});
        ui = &engine.AddModule<UiSystem>();
        engine.AddModule<StandInAdPlatform>(fr::testing::QuickStandIns(
            "applovin:off;platformads:off;admob:length=1" + (option.empty() ? std::string() : "," + option)));
        SceneManager& scenes = engine.GetScenes();
        scenes.CreateScene("MainGame");
        ads = &scenes.CreateObject(Ads::c_ObjectName).AddComponent<Ads>();
        for (int i = 0; i < coinsOnCourse; ++i)
        {
            scenes.CreateObject("CoinPos").SetTag("CollectablesPos");
        }
        SceneObject& playerObject = scenes.CreateObject("Player");
        player = &playerObject.AddComponent<PlayerCtrl>();
        GameSceneCtrl::Settings settings;
        settings.m_Player = playerObject;
        gameScene = &scenes.CreateObject(GameSceneCtrl::c_ObjectName).AddComponent<GameSceneCtrl>(settings);
        scenes.CreateObject("Main Camera").AddComponent<Camera>();
        // The shipped scene, with the test's own tuning of the controller before it comes to life.
        scenes.RegisterScene(ResultSceneCtrl::c_SceneName,
                             [this, &scenes](Scene& scene)
                             {
                                 ResultScene::Build(scene, scenes);
                                 if (tune)
                                 {
                                     tune(scene.FindObject("ResultSceneCtrl", true)
                                              ->GetComponent<ResultSceneCtrl>()
                                              ->GetSettings());
                                 }
                             });
        GameParam::Instance(*m_engine).SetPlayLevel(stage);
        GameParam::Instance(*m_engine).SetIsPause(false);
        Frames(2); // the ad networks load
    }

    void Frames(int count) { m_engine->RunFrames(count, c_Frame); }
    // Runs frames until done() holds, at most limit frames; false when it never did.
    template <class F>
    bool FramesUntil(F done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
            {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    // The car collects, fails and finishes only in a run, as after GO.
    void StartRun()
    {
        if (!player->IsStart())
        {
            player->SetIsStart(true);
        }
    }
    void Collect(int coins)
    {
        StartRun();
        for (int i = 0; i < coins; ++i)
        {
            SceneObject& coin = m_engine->GetScenes().CreateObject("Coin");
            coin.SetTag("Collectables");
            m_engine->GetScenes().DispatchTriggerEnter(player->GetObject(), coin);
        }
    }
    // The run ends; the result screen is up once this returns.
    void Goal()
    {
        StartRun();
        SceneObject& goal = m_engine->GetScenes().CreateObject("GoalVolume");
        goal.SetTag("Goal");
        m_engine->GetScenes().DispatchTriggerEnter(player->GetObject(), goal);
        WaitForResult();
    }
    void Fall()
    {
        StartRun();
        SceneObject& ground = m_engine->GetScenes().CreateObject("Ground");
        ground.SetTag("Ground");
        Collision collision;
        collision.other = &ground;
        m_engine->GetScenes().DispatchCollisionBegin(player->GetObject(), collision);
        WaitForResult();
    }
    void WaitForResult()
    {
        ASSERT_TRUE(FramesUntil([this] { return Result() != nullptr; }, 5));
    }

    ResultSceneCtrl* Result() const
    {
        return m_engine->GetScenes().IsSceneLoaded(ResultSceneCtrl::c_SceneName)
                   ? m_engine->GetScenes().FindObjectOfType<ResultSceneCtrl>()
                   : nullptr;
    }
    ResultSceneCtrl::Settings& Screen() const { return Result()->GetSettings(); }
    LootBoxCtrl* LootBox() const { return m_engine->GetScenes().FindObjectOfType<LootBoxCtrl>(true); }
    static bool IsShown(const Ref<SceneObject>& object) { return object && object->IsActiveInHierarchy(); }
    // The first active object of that name in the loaded scenes.
    SceneObject* Find(const std::string& name) const { return m_engine->GetScenes().FindObject(name); }

    // Taps the usable button of that name at its centre on screen, as a finger would, once the
    // screens have settled (a presentation pops its panels in over a quarter of a second).
    bool Tap(const std::string& name)
    {
        Frames(15);
        Button* button = ui->FindButton(name);
        if (button == nullptr)
        {
            ADD_FAILURE() << "no usable button " << name;
            return false;
        }
        const auto corners = RectNode::Of(button->GetObject()).GetWorldCorners();
        const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        Canvas* canvas = button->GetObject().GetComponentInParent<Canvas>()->GetRootCanvas();
        const Vec2 position = canvas->WorldToScreen(centre);
        input->FeedPointerDown(position);
        Frames(1);
        input->FeedPointerUp(position);
        Frames(1);
        return true;
    }
    // Runs until the ad that is on has closed.
    bool WaitForAdEnd()
    {
        return FramesUntil([this] { return AdsManager::Of(*m_engine).IsEnd(); });
    }

    const SaveData& Save() const { return GameParam::Instance(*m_engine).GetProgress().GetSaveData(); }
    Progress& Saved() const { return GameParam::Instance(*m_engine).GetProgress(); }
    int Stored(const std::string& key) const { return store.Values().count(key) ? store.Value(key) : -1; }
    int Shown() const { return std::stoi(Screen().m_TextMoneySuccess->GetText()); }
    int ShownFailed() const { return std::stoi(Screen().m_TextMoneyFailed->GetText()); }

    // Applied to the result controller's settings each time the scene is built.
    std::function<void(ResultSceneCtrl::Settings&)> tune;
    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    RecordingAppServices app;
    std::unique_ptr<Engine> m_engine;
    Input* input = nullptr;
    UiSystem* ui = nullptr;
    Ads* ads = nullptr;
    PlayerCtrl* player = nullptr;
    GameSceneCtrl* gameScene = nullptr;
};

} // namespace fr::test
