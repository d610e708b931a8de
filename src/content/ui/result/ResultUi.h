#pragma once

#include "content/text/GameTexts.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace fr
{

class Button;
class UiImage;
class SceneObject;

// Building blocks of the result screen's layouts, in reference units of a 1080x1920 portrait
// screen. Texts are chosen by the system language when the scene is built.
namespace ResultUi
{

inline constexpr Vec2 c_Top{0.5f, 1.0f};
inline constexpr Vec2 c_Centre{0.5f, 0.5f};
inline constexpr Vec2 c_Bottom{0.5f, 0.0f};
inline constexpr Color4 c_Gold = Color4::FromHex(0xffd23f);
inline constexpr Color4 c_Red = Color4::FromHex(0xff4d5e);
inline constexpr Color4 c_Dim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr Color4 c_Card = Color4::FromHex(0xf7f4ee);
inline constexpr Color4 c_Grey = Color4::FromHex(0xc9ccd6);

// The session's language, asked of the scene an object is built in.
bool IsJapanese(const SceneObject& where);
std::string Localised(const SceneObject& where, const LocalisedText& text);
// Japanese glyphs are wider: the same line gets a slightly smaller size.
float LocalisedSize(const SceneObject& where, float size);

// An undrawn rectangle, for grouping.
SceneObject& AddGroup(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
UiImage& AddPanel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                  const Color4& color, float radius);
// A shade over the whole screen (past a column's sides too) that keeps taps off what lies behind.
UiImage& AddShade(SceneObject& parent, std::string name, const Color4& color);
// A localised label filling a new rectangle; shadowed labels have a "Shadow" and a "Face" text.
Text& AddText(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
              const LocalisedText& text, float fontSize, const Color4& color, bool isShadowed = true,
              Text::EnAlignment alignment = Text::EnAlignment::MiddleCenter);
Text& AddText(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
              float fontSize, const Color4& color, bool isShadowed = true,
              Text::EnAlignment alignment = Text::EnAlignment::MiddleCenter);
// The texts of a label made by AddText: its face and, when shadowed, its shadow.
std::vector<Ref<Text>> ShadowedParts(Text& face);
// A button whose object is named after its handler, with a localised label.
Button& AddButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                  const Color4& color, const LocalisedText& label, float fontSize, const Color4& textColor);
// A gold coin: a disc with a rim.
SceneObject& AddCoinIcon(SceneObject& parent, Vec2 anchor, Vec2 position, float size);

} // namespace ResultUi

} // namespace fr
