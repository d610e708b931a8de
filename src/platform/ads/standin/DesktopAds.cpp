/*
 * Builds the ad settings in local copies, file first and option second so that the option wins,
 * and hands them to the engine as a module once both steps are done.
 */
#include "platform/ads/standin/DesktopAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/ads/AdSettingsFile.h"
#include "platform/ads/standin/StandInAdPlatform.h"

namespace fr
{

Result<void> InstallDesktopAds(Engine& engine, const std::string& settingsPath, std::string_view option)
{
    AdSettings ids;
    StandInAdsSettings standIns;
    const std::vector<std::string> problems = LoadAdSettings(settingsPath, ids, standIns);
    // Checked before the file's problems are logged, so a bad option returns with neither warnings
    // nor a module.
    if (const Result<void> applied = ApplyStandInAdsOption(option, standIns); !applied)
    {
        return Fail("--ads: " + applied.GetError());
    }
    for (const std::string& problem : problems)
    {
        Log::Warning(problem);
    }
    engine.AddModule<StandInAdPlatform>(standIns, std::move(ids));
    return {};
}

} // namespace fr
