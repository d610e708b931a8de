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
    Result<LevelSettings> levelSettings = LevelSettingsLoader::LoadShippedOrFile("");
    if (!levelSettings)
    {
        Log::Error(levelSettings.GetError());
    }
    return engine.AddModule<GameContext>(engine, GameServices{},
                                         levelSettings ? std::move(*levelSettings) : LevelSettings{});
}

} // namespace fr
