/*
 * Builds the parts that describe one car in the garage: picture, name, stars, speed and handling
 * values, and price. Nearly all of them go through AddText, which makes one labelled object at a
 * given anchor and pivot. The numbers start as "0" and the name as empty, to be filled in by
 * whoever finds the children by name, so those names must stay in step with the controller.
 */
#include "content/ui/garage/GarageItem.h"

#include "content/text/GarageTexts.h"
#include "content/ui/UiKit.h"
#include "content/ui/result/ResultUi.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiImage.h"

namespace fr
{

Text& GarageItem::AddText(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 position,
                          Vec2 size, std::string text, float fontSize, const Color4& color,
                          Text::EnAlignment alignment, bool isFitted)
{
    SceneObject& object = UiKit::CreateRect(parent, std::move(name), anchor, position, size, pivot);
    Text& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetIsBold(true);
    label.SetIsRaycastTarget(false);
    // The fit changes the width and leaves the height as given. The pivot decides which edge stays
    // put: with x at 1 the label grows to the left as its text gets longer.
    if (isFitted)
    {
        object.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::EnFit::PreferredSize);
    }
    return label;
}

void GarageItem::AddStars(SceneObject& item, Vec2 anchor, Vec2 pivot, Vec2 position, float fontSize,
                          Text::EnAlignment alignment)
{
    std::string stars;
    for (int count = 1; count <= 3; ++count)
    {
        // The string gains a star on each pass, so "Star2" reads "★★" and "Star3" reads "★★★". The
        // three share one position and would overlap if shown together.
        stars += "★";
        AddText(item, "Star" + std::to_string(count), anchor, pivot, position,
                {fontSize * 4.0f, fontSize * 1.2f}, stars, fontSize, c_StarGold, alignment, false);
    }
}

void GarageItem::AddValues(SceneObject& item, float rightInset, float speedY, float handlingY, float fontSize,
                           const Color4& valueColor, const Color4& captionColor)
{
    const Vec2 anchor{1.0f, 1.0f};
    const Vec2 pivot{1.0f, 0.5f};
    // At font size 60 a row's boxes are 120 by 72, and its caption starts from size 43.2 before
    // the language adjustment.
    const Vec2 size{fontSize * 2.0f, fontSize * 1.2f};
    const float captionSize = ResultUi::LocalisedSize(item, fontSize * 0.72f);
    const auto row =
        [&](const char* valueName, const char* captionName, const LocalisedText& caption, float y)
    {
        AddText(item, valueName, anchor, pivot, {-rightInset, y}, size, "0", fontSize, valueColor,
                Text::EnAlignment::MiddleRight, true);
        // The caption's right edge is one value box left of the value's: with an inset of 50 and
        // font size 60, the value ends at -50 and the caption at -170.
        AddText(item, captionName, anchor, pivot, {-rightInset - size.x, y}, size,
                ResultUi::Localised(item, caption), captionSize, captionColor, Text::EnAlignment::MiddleRight,
                true);
    };
    row("Text_SpeedValue", "Text_SpeedEquip", GarageTexts::c_Speed, speedY);
    row("Text_HandlingValue", "Text_Handling", GarageTexts::c_Handling, handlingY);
}

void GarageItem::AddPicture(SceneObject& item, Vec2 anchor, Vec2 position, Vec2 size)
{
    SceneObject& picture = UiKit::CreateRect(item, "Image_Dummy", anchor, position, size);
    UiImage& image = picture.AddComponent<UiImage>();
    // The picture takes no taps, so it does not stand in the way of a button beneath it.
    image.SetIsRaycastTarget(false);
    // Untinted, so the picture keeps its paint; a car without one shows a plain white panel.
    image.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void GarageItem::AddName(SceneObject& item, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size, float fontSize,
                         const Color4& color, Text::EnAlignment alignment)
{
    // Not fitted: the name keeps the box it was given, and the alignment places it inside.
    AddText(item, "Text_Name", anchor, pivot, position, size, "", ResultUi::LocalisedSize(item, fontSize),
            color, alignment, false);
}

void GarageItem::AddPrice(SceneObject& item, Vec2 anchor, Vec2 position, float fontSize)
{
    SceneObject& money =
        UiKit::CreateRect(item, "Money", anchor, position, {fontSize * 6.0f, fontSize * 1.3f});
    // Offsets scale with the font: at size 64 the coin is placed at -83.2 and the number's left
    // edge at -38.4, from where it runs right, away from the coin.
    SceneObject& coin = ResultUi::AddCoinIcon(money, {0.5f, 0.5f}, {-fontSize * 1.3f, 0.0f}, fontSize);
    // AddCoinIcon is shared with other screens, so the name the garage controller looks for is set
    // afterwards.
    coin.SetName("Image_Coin_dummy");
    AddText(money, "Text_Money", {0.5f, 0.5f}, {0.0f, 0.5f}, {-fontSize * 0.6f, 0.0f},
            {fontSize * 5.0f, fontSize * 1.2f}, "0", fontSize, UiKit::c_Ink, Text::EnAlignment::MiddleLeft,
            false);
}

} // namespace fr
