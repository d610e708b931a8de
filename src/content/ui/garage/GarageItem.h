#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Text.h"

#include <string>

namespace fr
{

class SceneObject;

// The parts of the garage's item displays, as children named the way the garage controller
// recognises them. Sizes are reference units of a 1080x1920 screen.
namespace GarageItem
{

inline constexpr Color4 c_Card = Color4::FromHex(0xf7f4ee);
inline constexpr Color4 c_StarGold = Color4::FromHex(0xf0a500);
inline constexpr Color4 c_Caption = Color4::FromHex(0x7a8094);
inline constexpr Color4 c_Owned = Color4::FromHex(0x1f9d55);

// A label on its own object, sized to its text when fitted, so that what stands left of it can
// keep a fixed gap whatever the number.
Text& AddText(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
              std::string text, float fontSize, const Color4& color, Text::EnAlignment alignment,
              bool isFitted);
// "Star1" to "Star3": one, two or three stars; the controller shows the one of the rarity.
void AddStars(SceneObject& item, Vec2 anchor, Vec2 pivot, Vec2 position, float fontSize,
              Text::EnAlignment alignment);
// "Text_SpeedValue" and "Text_HandlingValue", right-aligned at x from the right edge, with their
// captions "Text_SpeedEquip" and "Text_Handling" to their left.
void AddValues(SceneObject& item, float rightInset, float speedY, float handlingY, float fontSize,
               const Color4& valueColor, const Color4& captionColor);
// "Image_Dummy": the car's picture.
void AddPicture(SceneObject& item, Vec2 anchor, Vec2 position, Vec2 size);
// "Text_Name": the car's name.
void AddName(SceneObject& item, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size, float fontSize,
             const Color4& color, Text::EnAlignment alignment);
// "Money" with "Image_Coin_dummy" and "Text_Money": the price of a locked car.
void AddPrice(SceneObject& item, Vec2 anchor, Vec2 position, float fontSize);

} // namespace GarageItem

} // namespace fr
