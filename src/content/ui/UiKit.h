#pragma once

#include "content/text/GameTexts.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace fr
{

class Button;
class Canvas;
class UiImage;
class SceneObject;

// The look shared by the game's screens, and helpers that build them in reference units
// (a 1080x1920 portrait screen).
namespace UiKit
{

inline constexpr Color4 c_White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4 c_Ink = Color4::FromHex(0x1b1f2e);
inline constexpr Color4 c_Shadow{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr Color4 c_Accent = Color4::FromHex(0xff7a1a);
inline constexpr Color4 c_AccentLight = Color4::FromHex(0xffd23f);
// Dark enough behind numbers to read them over any sky, road or car.
inline constexpr Color4 c_Panel{0.05f, 0.07f, 0.14f, 0.86f};
inline constexpr Color4 c_Go = Color4::FromHex(0x2ecc71);

// The labels that follow the system language, collected for a LocalizeCtrl.
struct LocaliseLists
{
    std::vector<Ref<SceneObject>> english;
    std::vector<Ref<SceneObject>> japanese;
};

// The root of one of the game's screens: a canvas at that sorting order, laid out for the
// 1080x1920 portrait reference in a column fitted to the display's safe area.
Canvas& AddScreenCanvas(SceneObject& object, int sortOrder);
// A child rectangle pinned at anchor (fractions of the parent) by pivot, offset and sized.
SceneObject& CreateRect(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        Vec2 pivot = {0.5f, 0.5f});
void Place(SceneObject& object, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// A label filling parent with a soft drop shadow under it.
Text& AddLabel(SceneObject& parent, std::string name, std::string text, float size, const Color4& color,
               Text::EnAlignment alignment = Text::EnAlignment::MiddleCenter, bool isShadowed = true);
// An English and a Japanese label filling parent; only one of them shows.
void AddLocalisedLabel(SceneObject& parent, const LocalisedText& text, float size, const Color4& color,
                       LocaliseLists& lists, bool isShadowed = true,
                       Text::EnAlignment alignment = Text::EnAlignment::MiddleCenter);
// A rounded button that plays the click sound; its object is named after its handler.
// Corners round by a third of the height unless told; half the height makes a pill or a disc.
Button& AddButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                  const Color4& color, float cornerRadius = -1.0f);

} // namespace UiKit

} // namespace fr
