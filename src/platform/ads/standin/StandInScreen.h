#pragma once

#include "platform/ads/AdMobNetwork.h"
#include "platform/ads/standin/StandInSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fr
{

// What the stand-in networks put on the screen: at most one full-screen placeholder, with its
// countdown and close button, and banner strips. Plain state on the game's thread; the overlay
// draws it and forwards the close button, the simulated viewer presses it by itself.
class StandInScreen
{
public:
    using EnPlayer = StandInNetworkSettings::EnPlayer;
    enum class EnEnding
    {
        Watched,     // closed after the countdown ran out
        Skipped,     // the viewer skipped or declined
        ClosedEarly, // closed before the countdown ran out
    };

    struct Showing
    {
        std::string network; // "AdMob", "AppLovin", "PlatformAds"
        std::string format;  // "interstitial", "rewarded video"
        float length = 5.0f;
        EnPlayer player = EnPlayer::Finish;
        float elapsed = 0.0f;

        float SecondsLeft() const { return elapsed < length ? length - elapsed : 0.0f; }
        // The whole seconds the countdown shows: 5, 4, ... 1, then 0.
        int CountdownSeconds() const;
        // The placeholder's headline, which says plainly that this is not a real ad.
        std::string Caption() const;
    };

    struct Banner
    {
        int id = 0;
        std::string network;
        AdPosition position = AdPosition::Bottom;
        float height = 0.0f; // pixels
        bool isVisible = false;
    };

    bool IsShowing() const { return m_showing.has_value(); }
    const Showing* GetShowing() const { return m_showing ? &*m_showing : nullptr; }
    // Puts a placeholder over the game; false while another one is up. onEnd runs when it goes.
    bool Begin(Showing showing, std::function<void(EnEnding)> onEnd);
    // The close button.
    void PressClose();
    // Runs the countdown and lets the simulated viewer act.
    void Advance(float seconds);

    // The display's pixels to a point, which sizes a banner that its settings give no height.
    void SetPixelsPerPoint(float pixels) { m_pixelsPerPoint = pixels; }
    static constexpr float c_BannerPoints = 50.0f;
    float BannerPixels(const std::optional<float>& setting) const
    {
        return setting.value_or(c_BannerPoints * m_pixelsPerPoint);
    }

    int AddBanner(std::string network, AdPosition position, float height);
    void SetBannerVisible(int id, bool isVisible);
    void RemoveBanner(int id);
    const Banner* GetBanner(int id) const;
    std::vector<Banner> GetVisibleBanners() const;

private:
    void End(EnEnding ending);

    std::optional<Showing> m_showing;
    std::function<void(EnEnding)> m_onEnd;
    std::vector<Banner> m_banners;
    int m_nextBannerId = 1;
    float m_pixelsPerPoint = 1.0f;
};

} // namespace fr
