#pragma once

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Random.h"
#include "engine/scene/Ref.h"
#include "game/data/GameServices.h"
#include "game/data/LevelSettings.h"

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fr
{

class AdsManager;
class AudioManager;
class Component;
class GameParam;
class QuietServices;

// What one game session shares: the platform services it runs on, the level database (loaded
// once, by whoever builds the session) and the game state GameParam made from them. It is a
// module of the session's engine, so every component reaches it through its own engine, and a
// test gets a fresh one by building its own engine.
class GameContext final : public EngineModule
{
public:
    GameContext(Engine& engine, const GameServices& services, LevelSettings levelSettings = {});
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
    ~GameContext() override;

    // The engine's context; logs and stops the program when the engine was built without one.
    static GameContext& Of(const Engine& engine)
    {
        GameContext* context = Find(engine);
        return context != nullptr ? *context : Missing();
    }
    static GameContext* Find(const Engine& engine) { return engine.GetModule<GameContext>(); }

    Engine& GetEngine() const { return m_engine; }
    const GameServices& GetServices() const { return m_services; }
    const LevelSettings& GetLevelSettings() const { return m_levelSettings; }

    // The game state, made on first use (the game scene controller asks on its creation).
    GameParam& GetGameParam() { return m_gameParam ? *m_gameParam : MakeGameParam(); }
    bool HasGameParam() const { return m_gameParam != nullptr; }

    // The scene's sound manager, which registers itself as it is created; null while there is
    // none.
    AudioManager* GetAudioManager() const { return m_audioManager.Get(); }
    void SetAudioManager(Ref<AudioManager> audioManager) { m_audioManager = std::move(audioManager); }

    // The session's ad interface, made by AdsManager::Of on first use (the game scene controller
    // makes it on its creation); null until then.
    AdsManager* GetAdsManager() const { return m_adsManager.get(); }
    void SetAdsManager(std::shared_ptr<AdsManager> adsManager) { m_adsManager = std::move(adsManager); }

    // The session's draws (the loot box): the same sequence every session unless seeded.
    Random& GetRandom() { return m_random; }

    // Where a component that exists once per session keeps its instance (SingletonComponent).
    Ref<Component>& SingletonRecord(const std::type_info& type);

private:
    [[noreturn]] static GameContext& Missing();
    GameParam& MakeGameParam();

    Engine& m_engine;
    std::unique_ptr<QuietServices> m_quiet;
    GameServices m_services;
    LevelSettings m_levelSettings;
    Ref<AudioManager> m_audioManager;
    Random m_random;
    std::vector<std::pair<const std::type_info*, Ref<Component>>> m_singletons;
    // Shared, not unique: it is deleted by the code that made it, so the context needs no more of
    // it than its name.
    std::shared_ptr<AdsManager> m_adsManager;
    // Last, so it goes first: it refers to everything above.
    std::unique_ptr<GameParam> m_gameParam;
};

} // namespace fr
