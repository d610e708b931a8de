#pragma once

#include "engine/core/Engine.h"
#include "game/data/GameContext.h"
#include "game/data/LevelSettingsLoader.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>

namespace fr::test
{

// A test's level database: the JSON text given, or the shipped database when it is empty. A
// text that does not load fails the test.
inline LevelSettings Database(std::string_view json = {})
{
    Result<LevelSettings> settings = json.empty()
                                         ? LevelSettingsLoader::LoadShippedOrFile("")
                                         : LevelSettingsLoader::LoadText(json, "the test's database");
    EXPECT_TRUE(settings) << settings.GetError();
    return settings ? std::move(*settings) : LevelSettings{};
}

// A session's context on a test's engine: the services given (quiet stand-ins for the rest) and
// a level database.
inline GameContext& AddContext(Engine& engine, const GameServices& services, LevelSettings settings)
{
    return engine.AddModule<GameContext>(engine, services, std::move(settings));
}

} // namespace fr::test
