#pragma once

#include "data/AnalyticsRecorder.h"
#include "data/MemoryPreferencesStore.h"
#include "game/data/GameParam.h"
#include "game/data/GameServices.h"
#include "platform/RecordingAppServices.h"
#include "platform/RecordingVibrator.h"
#include "platform/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fr::test
{

// Fresh shared game state for each test, on recording platform services and a level database
// given by the test (the shipped one when none).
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

    void SetUp() override { UseDatabase(c_SmallDatabase); }
    void TearDown() override
    {
        GameParam::DestroyInstanceForTests();
        GameServices::Set({});
        if (!m_databasePath.empty())
        {
            std::filesystem::remove(m_databasePath);
        }
    }

    // An empty text uses the shipped database.
    void UseDatabase(const std::string& json)
    {
        GameParam::DestroyInstanceForTests();
        if (!m_databasePath.empty())
        {
            std::filesystem::remove(m_databasePath);
            m_databasePath.clear();
        }
        if (!json.empty())
        {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            m_databasePath = (UniqueTempPath("play-" + std::string(info->test_suite_name()) + "-" +
                                             info->name() + ".json"))
                                 .string();
            std::ofstream(m_databasePath) << json;
        }
        GameServices::Set({&store, &analytics, &vibrator, &app, m_databasePath});
    }

    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    RecordingVibrator vibrator;
    RecordingAppServices app;
    std::string m_databasePath;
};

} // namespace fr::test
