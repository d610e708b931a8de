/*
 * Builds the pieces that result layouts are composed of: rectangles, rounded panels, shades,
 * labels, buttons and coins. Each builder creates its object under the given parent and returns a
 * reference for the caller to nest in or adjust. They rest on one another: a shade and a coin are
 * panels, and the localised label hands its resolved string and size to the plain one. Nothing is
 * kept between calls; the language is asked anew each time.
 */
#include "content/ui/result/ResultUi.h"

#include "content/ui/UiKit.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScreenFill.h"
#include "engine/ui/UiImage.h"
#include "game/data/GameContext.h"

namespace fr
{

// Only the exact answer "ja" counts; any other gives the English text and size. The app services
// must already be set in the game context, as the pointer is used directly.
bool ResultUi::IsJapanese(const SceneObject& where)
{
    return GameContext::Of(where.GetManager().GetEngine()).GetServices().appServices->GetSystemLanguage() ==
           "ja";
}

std::string ResultUi::Localised(const SceneObject& where, const LocalisedText& text)
{
    return std::string(IsJapanese(where) ? text.japanese : text.english);
}

float ResultUi::LocalisedSize(const SceneObject& where, float size)
{
    // A size of 50 becomes 44 in Japanese.
    return IsJapanese(where) ? size * 0.88f : size;
}

SceneObject& ResultUi::AddGroup(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size)
{
    return UiKit::CreateRect(parent, std::move(name), anchor, position, size);
}

UiImage& ResultUi::AddPanel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                            const Color4& color, float radius)
{
    SceneObject& object = UiKit::CreateRect(parent, std::move(name), anchor, position, size);
    UiImage& image = object.AddComponent<UiImage>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    // A panel is no target for taps unless the caller turns this back on.
    image.SetIsRaycastTarget(false);
    return image;
}

UiImage& ResultUi::AddShade(SceneObject& parent, std::string name, const Color4& color)
{
    // The size stays zero here; covering the screen is left to ScreenFill.
    UiImage& shade = AddPanel(parent, std::move(name), {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, color, 0.0f);
    shade.GetObject().AddComponent<ScreenFill>();
    // Has to follow AddPanel, which switches this off.
    shade.SetIsRaycastTarget(true);
    return shade;
}

Text& ResultUi::AddText(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        const LocalisedText& text, float fontSize, const Color4& color, bool isShadowed,
                        Text::EnAlignment alignment)
{
    return AddText(parent, std::move(name), anchor, position, size, Localised(parent, text),
                   LocalisedSize(parent, fontSize), color, isShadowed, alignment);
}

Text& ResultUi::AddText(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string text, float fontSize, const Color4& color, bool isShadowed,
                        Text::EnAlignment alignment)
{
    SceneObject& holder = UiKit::CreateRect(parent, std::move(name), anchor, position, size);
    return UiKit::AddLabel(holder, "Label", std::move(text), fontSize, color, alignment, isShadowed);
}

std::vector<Ref<Text>> ResultUi::ShadowedParts(Text& face)
{
    std::vector<Ref<Text>> parts{&face};
    // The shadow is found by name beside the face; an unshadowed label has none and yields the
    // face alone.
    if (SceneObject* shadow = face.GetObject().GetParent()->FindChild("Shadow"))
    {
        parts.emplace_back(shadow->GetComponent<Text>());
    }
    return parts;
}

Button& ResultUi::AddButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                            const Color4& color, const LocalisedText& label, float fontSize,
                            const Color4& textColor)
{
    Button& button = UiKit::AddButton(parent, std::move(name), anchor, position, size, color);
    UiKit::AddLabel(button.GetObject(), "Label", Localised(parent, label), LocalisedSize(parent, fontSize),
                    textColor, Text::EnAlignment::MiddleCenter, false);
    return button;
}

SceneObject& ResultUi::AddCoinIcon(SceneObject& parent, Vec2 anchor, Vec2 position, float size)
{
    // For a size of 100 the rim has radius 50 and the face is 74 across with radius 37: half the
    // width makes each panel a disc, with 13 of rim showing all round.
    UiImage& rim =
        AddPanel(parent, "CoinIcon", anchor, position, {size, size}, Color4::FromHex(0xe0a100), size * 0.5f);
    AddPanel(rim.GetObject(), "Face", c_Centre, {0.0f, 0.0f}, {size * 0.74f, size * 0.74f}, c_Gold,
             size * 0.37f);
    return rim.GetObject();
}

} // namespace fr
