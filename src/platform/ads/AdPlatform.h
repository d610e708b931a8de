#pragma once

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "platform/ads/AdMobNetwork.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AppLovinNetwork.h"
#include "platform/ads/PlatformAds.h"

#include <utility>

namespace fr
{

// The three ad networks as the running build binds them: desktop stand-ins here, the real SDKs
// on phones, with the ids the networks know this game by. Added to the engine as a module so
// that the game finds it wherever it runs.
class AdPlatform : public EngineModule
{
public:
    virtual AdMobNetwork& GetAdMob() = 0;
    virtual AppLovinNetwork& GetAppLovin() = 0;
    virtual PlatformAds& GetPlatformAds() = 0;

    const AdSettings& GetIds() const { return m_ids; }
    // The ids of the engine's networks; without any, the networks' published test ids.
    static const AdSettings& IdsOf(const Engine& engine)
    {
        static const AdSettings defaults;
        const AdPlatform* platform = engine.GetModule<AdPlatform>();
        return platform != nullptr ? platform->GetIds() : defaults;
    }

protected:
    explicit AdPlatform(AdSettings ids) : m_ids(std::move(ids)) {}

private:
    AdSettings m_ids;
};

} // namespace fr
