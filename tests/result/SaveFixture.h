#pragma once

#include "data/AnalyticsRecorder.h"
#include "data/MemoryPreferencesStore.h"
#include "data/TestContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameParam.h"
#include "platform/RecordingAppServices.h"

#include <gtest/gtest.h>
#include <string>

namespace fr::test
{

// A headless engine and fresh shared game state over an in-memory store: what the result-side
// menus need when no course is being driven. The store holds what the last Save() wrote.
class SaveFixture : public ::testing::Test
{
protected:
    void SetUp() override { AddContext(engine, {&store, &analytics, nullptr, &app, nullptr}, Database()); }

    const SaveData& Save() { return GameParam::Instance(engine).GetProgress().GetSaveData(); }
    Progress& Saved() { return GameParam::Instance(engine).GetProgress(); }
    int Stored(const std::string& key) const { return store.Values().count(key) ? store.Value(key) : -1; }
    void Frames(int count) { engine.RunFrames(count, 0.02f); }

    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    RecordingAppServices app;
    Engine engine;
};

} // namespace fr::test
