#pragma once

#include <string>

namespace fr
{

// The ids the ad networks know this game by, and the AppLovin SDK key. They come from the ads
// settings file; the key is a credential, so nothing ever writes it to the log and the shipped
// file leaves it empty (a developer supplies it in a local file or FR_APPLOVIN_SDK_KEY).
class AdSettings
{
public:
    // The network's published test ids, so that a build without its own ids never serves
    // live ads.
    static constexpr const char* DefaultAppId = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* DefaultBannerUnitId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* DefaultInterstitialUnitId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* DefaultRewardedUnitId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr std::size_t SdkKeyLength = 86;

    std::string appId = DefaultAppId;
    std::string bannerUnitId = DefaultBannerUnitId;
    std::string interstitialUnitId = DefaultInterstitialUnitId;
    std::string rewardedUnitId = DefaultRewardedUnitId;

    const std::string& GetSdkKey() const { return m_sdkKey; }
    bool HasSdkKey() const { return !m_sdkKey.empty(); }
    // Takes the key when it has the key's shape (86 letters, digits, '-' or '_'); false otherwise.
    bool SetSdkKey(std::string key);
    static bool IsWellFormedSdkKey(const std::string& key);

private:
    std::string m_sdkKey;
};

} // namespace fr
