#include "platform/ads/standin/DesktopAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/ads/AdSettingsFile.h"
#include "platform/ads/standin/StandInAdPlatform.h"

namespace fr
{

std::string InstallDesktopAds(Engine& engine, const std::string& settingsPath, std::string_view option)
{
    AdSettings ids;
    StandInAdsSettings standIns;
    const std::vector<std::string> problems = LoadAdSettings(settingsPath, ids, standIns);
    if (std::string error = ApplyStandInAdsOption(option, standIns); !error.empty())
    {
        return "--ads: " + error;
    }
    for (const std::string& problem : problems)
    {
        Log::Warning(problem);
    }
    AdSettings::SetCurrent(std::move(ids));
    engine.AddModule<StandInAdPlatform>(standIns);
    return {};
}

} // namespace fr
