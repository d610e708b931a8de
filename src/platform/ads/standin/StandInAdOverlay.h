#pragma once

#include "engine/scene/Component.h"
#include "platform/ads/standin/StandInScreen.h"

#include <vector>

namespace fr
{

class Button;
class UiImage;
class Text;

// Draws what the stand-in networks put on the screen, on its own canvas above the game's: the
// full-screen placeholder, plainly labelled as a stand-in, with its countdown and close button,
// and the banner strips at their positions and heights.
class StandInAdOverlay : public Component
{
public:
    static constexpr int SortOrder = 30000;

    // The close button, as the viewer at the desktop presses it.
    Button* GetCloseButton() const { return m_closeButton; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Strip
    {
        UiImage* background = nullptr;
        Text* label = nullptr;
    };

    void Build();
    void OnClick_CloseButton();
    // Anchors the object to the display's safe area.
    void FitToSafeArea(SceneObject& object) const;
    void ShowPlaceholder(const StandInScreen::Showing* showing);
    void ShowBanners(const std::vector<StandInScreen::Banner>& banners);
    Strip& GetStrip(std::size_t index);
    StandInScreen* GetScreen() const;

    SceneObject* m_placeholder = nullptr;
    SceneObject* m_content = nullptr;
    Text* m_title = nullptr;
    Text* m_format = nullptr;
    Text* m_countdown = nullptr;
    Button* m_closeButton = nullptr;
    SceneObject* m_banners = nullptr;
    std::vector<Strip> m_strips;
};

} // namespace fr
