#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fr
{

// Where a banner sits on the screen.
enum class AdPosition
{
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

// A banner size in density-independent points. A smart banner spans the screen's width and picks
// its height from the screen.
struct AdSize
{
    int width = 0;
    int height = 0;
    bool isSmart = false;

    bool operator==(const AdSize&) const = default;

    static constexpr AdSize Banner() { return {320, 50, false}; }
    static constexpr AdSize SmartBanner() { return {0, 0, true}; }
    static constexpr AdSize MediumRectangle() { return {300, 250, false}; }
    static constexpr AdSize IABBanner() { return {468, 60, false}; }
    static constexpr AdSize Leaderboard() { return {728, 90, false}; }
};

// What an ad request asks for; the game always asks with the default targeting.
struct AdRequest
{
};

// Every event below may arrive on any thread; the receiver hands it to its own thread.

class AdMobBannerView
{
public:
    struct Listener
    {
        std::function<void(AdMobBannerView& sender)> onAdLoaded;
        std::function<void(AdMobBannerView& sender, const std::string& error)> onAdFailedToLoad;
    };

    virtual ~AdMobBannerView() = default;

    // Set before the first load.
    virtual void SetListener(Listener listener) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // Meaningful once the view has loaded.
    virtual float GetHeightInPixels() const = 0;
};

class AdMobInterstitial
{
public:
    struct Listener
    {
        std::function<void()> onAdClosed;
        std::function<void(const std::string& error)> onAdFailedToLoad;
    };

    virtual ~AdMobInterstitial() = default;

    virtual void SetListener(Listener listener) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

// The network's single rewarded-video object: loaded again for every showing.
class AdMobRewardedVideo
{
public:
    struct Listener
    {
        std::function<void()> onAdClosed;
        std::function<void(const std::string& error)> onAdFailedToLoad;
        std::function<void(const std::string& rewardType, double amount)> onAdRewarded;
    };

    virtual ~AdMobRewardedVideo() = default;

    virtual void SetListener(Listener listener) = 0;
    virtual void LoadAd(const AdRequest& request, std::string_view adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdMobNetwork
{
public:
    virtual ~AdMobNetwork() = default;

    virtual void Initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<AdMobBannerView> CreateBannerView(std::string_view adUnitId, const AdSize& size,
                                                              AdPosition position) = 0;
    virtual std::unique_ptr<AdMobInterstitial> CreateInterstitial(std::string_view adUnitId) = 0;
    virtual AdMobRewardedVideo& GetRewardedVideo() = 0;
};

} // namespace fr
