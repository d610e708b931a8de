/*
 * Holds the one full-screen placeholder and the list of banner strips as plain state. Begin fills
 * the placeholder's slot, Advance or PressClose empties it through End, and End tells whoever
 * began it how it went. Until then further Begin calls are refused.
 */
#include "platform/ads/standin/StandInScreen.h"

#include <algorithm>
#include <cmath>

namespace fr
{

int StandInScreen::Showing::CountdownSeconds() const
{
    // Rounds up, so 4.2 seconds left shows 5, while the small offset keeps float error from
    // turning 4.00001 into 5. With nothing left it takes the ceiling of -0.0001, which is 0.
    return static_cast<int>(std::ceil(SecondsLeft() - 1e-4f));
}

std::string StandInScreen::Showing::Caption() const
{
    return "STAND-IN AD: " + network + " " + format + " (not a real advertisement)";
}

bool StandInScreen::Begin(Showing showing, std::function<void(EnEnding)> onEnd)
{
    if (m_showing)
    {
        return false;
    }
    showing.elapsed = 0.0f;
    m_showing = std::move(showing);
    m_onEnd = std::move(onEnd);
    return true;
}

void StandInScreen::PressClose()
{
    if (m_showing)
    {
        End(m_showing->SecondsLeft() <= 0.0f ? EnEnding::Watched : EnEnding::ClosedEarly);
    }
}

void StandInScreen::Advance(float seconds)
{
    if (!m_showing)
    {
        return;
    }
    m_showing->elapsed += seconds;
    // After End nothing here may rely on m_showing, because the end handler can already have
    // replaced it.
    switch (m_showing->player)
    {
    case EnPlayer::Finish:
        if (m_showing->SecondsLeft() <= 0.0f)
        {
            End(EnEnding::Watched);
        }
        break;
    case EnPlayer::Skip:
        End(EnEnding::Skipped);
        break;
    case EnPlayer::CloseEarly:
        // With a length of 5 this closes at the first step that reaches 2.5 seconds.
        if (m_showing->elapsed >= m_showing->length * 0.5f)
        {
            End(EnEnding::ClosedEarly);
        }
        break;
    case EnPlayer::Manual:
        break;
    }
}

void StandInScreen::End(EnEnding ending)
{
    // Cleared first: the handler may put the next ad up.
    auto onEnd = std::move(m_onEnd);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_onEnd = nullptr;
    m_showing.reset();
    if (onEnd)
    {
        onEnd(ending);
    }
}

int StandInScreen::AddBanner(std::string network, AdPosition position, float height)
{
    // Starts hidden until SetBannerVisible. Ids are not reused, so a stale one matches nothing.
    m_banners.push_back({m_nextBannerId, std::move(network), position, height, false});
    return m_nextBannerId++;
}

void StandInScreen::SetBannerVisible(int id, bool isVisible)
{
    for (Banner& banner : m_banners)
    {
        if (banner.id == id)
        {
            banner.isVisible = isVisible;
        }
    }
}

void StandInScreen::RemoveBanner(int id)
{
    std::erase_if(m_banners, [id](const Banner& banner) { return banner.id == id; });
}

const StandInScreen::Banner* StandInScreen::GetBanner(int id) const
{
    const auto it =
        std::find_if(m_banners.begin(), m_banners.end(), [id](const Banner& b) { return b.id == id; });
    // Points into m_banners, so adding or removing a banner can invalidate it.
    return it != m_banners.end() ? &*it : nullptr;
}

std::vector<StandInScreen::Banner> StandInScreen::GetVisibleBanners() const
{
    std::vector<Banner> visible;
    std::copy_if(m_banners.begin(), m_banners.end(), std::back_inserter(visible),
                 [](const Banner& banner) { return banner.isVisible; });
    return visible;
}

} // namespace fr
