#pragma once

#include "data/AnalyticsRecorder.h"
#include "data/MemoryPreferencesStore.h"
#include "data/TestContext.h"
#include "game/data/GameParam.h"
#include "platform/RecordingAppServices.h"
#include "platform/RecordingVibrator.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace fr::test
{

// Recording platform services and a level database given by the test (the small one below
// unless it picks another), for the context of the engine each test builds: every test starts
// from fresh shared game state.
class PlayFixture : public ::testing::Test
{
protected:
    // Three short courses: TokyoNight, TokyoNight, Envy_KVR.
    static constexpr const char* c_SmallDatabase = R"({
      "vehicles": [{"id": 0, "price": 0, "speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3},
                   {"id": 1, "price": 100, "speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3}],
      "courses": [
        {"level": 1, "bgm": "TokyoNight", "parts": ["ST", "Goal"]},
        {"level": 2, "bgm": "TokyoNight", "parts": ["ST", "L45", "Goal"]},
        {"level": 3, "bgm": "Envy_KVR", "parts": ["ST", "R45", "Goal"]}
      ]
    })";

    // The session's context on the test's engine, on the fixture's services and database.
    GameContext& AddContext(Engine& engine)
    {
        return test::AddContext(engine, {&store, &analytics, &vibrator, &app, nullptr}, Database(m_database));
    }
    // The database of the next context; an empty text uses the shipped one.
    void UseDatabase(std::string json) { m_database = std::move(json); }

    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    RecordingVibrator vibrator;
    RecordingAppServices app;
    std::string m_database = c_SmallDatabase;
};

} // namespace fr::test
