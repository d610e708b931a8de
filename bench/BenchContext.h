#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/GameContext.h"
#include "game/data/LevelSettingsLoader.h"

#include <string>
#include <utility>

namespace fr
{

// A session's context on a benchmark's engine: the game's own level database and quiet
// services.
inline GameContext& AddShippedContext(Engine& engine)
{
    LevelSettings levelSettings;
    std::string problem;
    if (!LevelSettingsLoader::LoadShippedOrFile("", levelSettings, problem))
    {
        Log::Error(problem);
    }
    return engine.AddModule<GameContext>(engine, GameServices{}, std::move(levelSettings));
}

} // namespace fr
