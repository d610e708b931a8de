#include "platform/ads/standin/StandInAdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/StringFormat.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "platform/ads/standin/StandInAdPlatform.h"

namespace fr
{
namespace
{

const Color4 PlaceholderColor = Color4::FromHex(0x1c2030);
const Color4 StripeColor = Color4::FromHex(0xffd23c);
const Color4 AdMobColor = Color4::FromHex(0x2fa58c);
const Color4 OtherColor = Color4::FromHex(0xe0782c);

// Both anchors are the same point, so box is the label's actual size and offset its distance from
// that point. Raycasts are off so that the text does not take touches meant for what lies beneath
// it.
Text& AddLabel(SceneObject& parent, std::string name, std::string text, float size, const Color4& color,
               Vec2 anchor, Vec2 offset, Vec2 box)
{
    Text& label = UiFactory::CreateText(parent, std::move(name), std::move(text), size, color);
    label.SetAlignment(Text::EnAlignment::MiddleCenter);
    label.SetIsRaycastTarget(false);
    RectNode& rect = RectNode::Of(label.GetObject());
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(box);
    rect.SetAnchoredPosition(offset);
    return label;
}

} // namespace

void StandInAdOverlay::OnCreate()
{
    Build();
}

void StandInAdOverlay::Build()
{
    SceneObject& root = GetObject();
    // Banners first: a full-screen ad covers them too.
    m_banners = &root.CreateChild("Banners");
    RectNode::Of(*m_banners).SetFill();

    // The placeholder covers the game and takes its touches.
    UiImage& placeholder = UiFactory::CreateImage(root, "Placeholder", PlaceholderColor);
    RectNode::Of(placeholder.GetObject()).SetFill();
    m_placeholder = &placeholder.GetObject();
    // Its words and the close button keep to the display's safe area, clear of a cut-out.
    SceneObject& content = m_placeholder->CreateChild("Content");
    RectNode::Of(content).SetFill();
    m_content = &content;

    UiImage& stripe = UiFactory::CreateImage(content, "Stripe", StripeColor);
    RectNode& stripeRect = RectNode::Of(stripe.GetObject());
    // Anchored from the left edge to the right at one height: the width follows the parent with
    // nothing added, and 16 is the band's thickness.
    stripeRect.SetAnchors({0.0f, 0.62f}, {1.0f, 0.62f});
    stripeRect.SetSizeDelta({0.0f, 16.0f});
    stripe.SetIsRaycastTarget(false);

    m_title =
        &AddLabel(content, "Title", "STAND-IN AD", 120.0f, StripeColor, {0.5f, 0.72f}, {}, {1000.0f, 160.0f});
    m_title->SetIsBold(true);
    m_format = &AddLabel(content, "Format", "", 56.0f, Color4::FromHex(0xffffff), {0.5f, 0.56f}, {},
                         {1000.0f, 90.0f});
    AddLabel(content, "Notice", "Not a real advertisement.\nThe desktop build stands in for the ad network.",
             40.0f, Color4::FromHex(0xa8b0c8), {0.5f, 0.48f}, {}, {1000.0f, 130.0f});
    m_countdown = &AddLabel(content, "Countdown", "", 64.0f, Color4::FromHex(0xffffff), {0.5f, 0.34f}, {},
                            {1000.0f, 100.0f});

    m_closeButton = &UiFactory::CreateButton(content, "Close", "Close  X", {300.0f, 120.0f});
    RectNode& closeRect = RectNode::Of(m_closeButton->GetObject());
    // Anchor and pivot are both the top right corner, so the negative offset moves the button
    // inwards, 40 from the right edge and 60 from the top.
    closeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect.SetPivot({1.0f, 1.0f});
    closeRect.SetAnchoredPosition({-40.0f, -60.0f});
    m_closeButton->GetOnClick().Add(*this, &StandInAdOverlay::OnClick_CloseButton);
    // The back key leaves an ad, as it does on a phone.
    m_closeButton->SetIsBackButton(true);

    // Hidden until an update finds an ad showing; otherwise it would cover the game from the
    // start.
    m_placeholder->SetActive(false);
}

StandInScreen* StandInAdOverlay::GetScreen() const
{
    StandInAdPlatform* platform = GetEngine().GetModule<StandInAdPlatform>();
    return platform != nullptr ? &platform->GetScreen() : nullptr;
}

void StandInAdOverlay::OnClick_CloseButton()
{
    if (StandInScreen* screen = GetScreen())
    {
        screen->PressClose();
    }
}

void StandInAdOverlay::OnUpdate()
{
    StandInScreen* screen = GetScreen();
    // Without a screen both calls get an empty state, which hides whatever was still up.
    ShowPlaceholder(screen != nullptr ? screen->GetShowing() : nullptr);
    ShowBanners(screen != nullptr ? screen->GetVisibleBanners() : std::vector<StandInScreen::Banner>{});
}

void StandInAdOverlay::FitToSafeArea(SceneObject& object) const
{
    const Input* input = GetEngine().GetModule<Input>();
    if (input == nullptr)
    {
        return;
    }
    const Vec2 display = input->GetDisplaySize();
    const Rect2 safe = input->GetSafeArea();
    // A display without a size would mean dividing by zero, so the anchors are left as they were.
    // On a 1000 x 2000 display with a safe area at (0, 100) of 1000 x 1800, they become (0, 0.05)
    // and (1, 0.95).
    if (display.x > 0.0f && display.y > 0.0f)
    {
        RectNode::Of(object).SetAnchors(
            {safe.x / display.x, safe.y / display.y},
            {(safe.x + safe.width) / display.x, (safe.y + safe.height) / display.y});
    }
}

void StandInAdOverlay::ShowPlaceholder(const StandInScreen::Showing* showing)
{
    // Switched before the early return, so that the end of a showing also hides the placeholder.
    // The rest is refreshed on every update while an ad is up, which keeps the countdown and the
    // safe area current.
    m_placeholder->SetActive(showing != nullptr);
    if (showing == nullptr)
    {
        return;
    }
    FitToSafeArea(*m_content);
    m_format->SetText(showing->network + "  " + showing->format);
    const int seconds = showing->CountdownSeconds();
    m_countdown->SetText(seconds > 0 ? Format("Ends in {0} s", seconds)
                                     : std::string("Finished: press Close"));
}

StandInAdOverlay::Strip& StandInAdOverlay::GetStrip(std::size_t index)
{
    // Strips are created on demand and kept for reuse, so their number follows the most banners
    // ever visible at once.
    while (m_strips.size() <= index)
    {
        UiImage& background = UiFactory::CreateImage(*m_banners, "Banner", AdMobColor);
        Text& label = AddLabel(background.GetObject(), "Text", "", 36.0f, Color4::FromHex(0xffffff),
                               {0.5f, 0.5f}, {}, {1000.0f, 60.0f});
        m_strips.push_back({&background, &label});
    }
    return m_strips[index];
}

void StandInAdOverlay::ShowBanners(const std::vector<StandInScreen::Banner>& banners)
{
    // A phone's banner sits at the edge of the safe area, clear of a cut-out or a gesture bar.
    FitToSafeArea(*m_banners);
    const Canvas* canvas = GetObject().GetComponent<Canvas>();
    // Strips are given in screen pixels; the canvas may be scaled.
    const float unitsPerPixel =
        canvas != nullptr && canvas->GetScaleFactor() > 0.0f ? 1.0f / canvas->GetScaleFactor() : 1.0f;
    // A strip belongs to a position in the list and not to a particular banner. When an earlier
    // banner goes, the later ones move up a strip, so colour, text and placement are all set anew
    // each time.
    for (std::size_t i = 0; i < banners.size(); ++i)
    {
        const StandInScreen::Banner& banner = banners[i];
        Strip& strip = GetStrip(i);
        strip.background->GetObject().SetActive(true);
        strip.background->SetColor(banner.network == "AdMob" ? AdMobColor : OtherColor);
        strip.label->SetText("STAND-IN BANNER  " + banner.network);
        RectNode& rect = RectNode::Of(strip.background->GetObject());
        const bool isTop = banner.position == AdPosition::Top || banner.position == AdPosition::TopLeft ||
                           banner.position == AdPosition::TopRight;
        // The height on screen as a fraction, 0 being the bottom. Left and right variants make no
        // difference, since a strip spans the full width.
        const float y = banner.position == AdPosition::Center ? 0.5f : isTop ? 1.0f : 0.0f;
        rect.SetAnchors({0.0f, y}, {1.0f, y});
        // The pivot shares the anchor's height, so a top strip grows downwards and a bottom one
        // upwards, and both stay inside the area.
        rect.SetPivot({0.5f, y});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        // At a scale factor of 2, a banner 100 pixels high becomes 50 canvas units.
        rect.SetSizeDelta({0.0f, banner.height * unitsPerPixel});
    }
    // Strips beyond the current banners still carry old content, so they are switched off until
    // needed again.
    for (std::size_t i = banners.size(); i < m_strips.size(); ++i)
    {
        m_strips[i].background->GetObject().SetActive(false);
    }
}

} // namespace fr
