/*
 * Sets up a session's shared state and makes the game state and singleton records on demand.
 */
#include "game/data/GameContext.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "game/data/GameParam.h"
#include "game/data/QuietServices.h"

#include <cstdlib>

namespace fr
{

GameContext::GameContext(Engine& engine, const GameServices& services, LevelSettings levelSettings)
    : m_engine(engine), m_quiet(std::make_unique<QuietServices>()), m_services(m_quiet->Fill(services)),
      m_levelSettings(std::move(levelSettings))
{
}

GameContext::~GameContext() = default;

GameContext& GameContext::Missing()
{
    Log::Error("the engine has no game context");
    std::abort();
}

GameParam& GameContext::MakeGameParam()
{
    // m_gameParam is still null while this constructor runs, so it must not ask the context for
    // the game state.
    m_gameParam = std::make_unique<GameParam>(*this);
    return *m_gameParam;
}

// The first request for a type appends an empty record, which may move the others, so don't keep
// the reference.
Ref<Component>& GameContext::SingletonRecord(const std::type_info& type)
{
    for (auto& [recordType, record] : m_singletons)
    {
        if (*recordType == type)
        {
            return record;
        }
    }
    return m_singletons.emplace_back(&type, Ref<Component>()).second;
}

} // namespace fr
