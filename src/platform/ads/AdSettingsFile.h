#pragma once

#include "platform/ads/AdSettings.h"
#include "platform/ads/standin/StandInSettings.h"

#include <string>
#include <vector>

namespace fr
{

// The shipped ads settings file, relative to the assets folder.
inline constexpr const char* AdSettingsAssetPath = "Settings/ads.json";
// Overrides the SDK key of the file, so that the key can stay out of every file.
inline constexpr const char* SdkKeyEnvironmentVariable = "FR_APPLOVIN_SDK_KEY";

// Reads the ads settings file at path over ids and standIns, then the SDK key from the
// environment. Returns the problems found, each naming the file; whatever could not be read
// keeps its previous value. The SDK key never appears in a problem text.
std::vector<std::string> LoadAdSettings(const std::string& path, AdSettings& ids,
                                        StandInAdsSettings& standIns);

} // namespace fr
