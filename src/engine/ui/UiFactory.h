#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Scrollbar.h"

#include <string>

namespace fr
{

class Button;
class Canvas;
class UiImage;
class SceneObject;
class ScrollView;
class Text;

// Ready-made widget trees for building screens in code. Each returns the main component; the
// parts are named children ("Text", "Viewport", "Content", "Sliding Area", "Handle").
namespace UiFactory
{

// Makes object a canvas scaled from the 1080x1920 reference (match 0 = width, 1 = height).
Canvas& AddCanvas(SceneObject& object, int sortOrder = 0, float matchWidthOrHeight = 0.0f);
UiImage& CreateImage(SceneObject& parent, std::string name, const Color4& color = {},
                     float cornerRadius = 0.0f);
Text& CreateText(SceneObject& parent, std::string name, std::string text, float size = 40.0f,
                 const Color4& color = {0.0f, 0.0f, 0.0f, 1.0f});
// A rounded button with a centred label.
Button& CreateButton(SceneObject& parent, std::string name, std::string label, Vec2 size = {400.0f, 120.0f});
// A clipped list: rows added under GetContent() stack from the top (vertical) or the left.
ScrollView& CreateScrollView(SceneObject& parent, std::string name, bool isVertical = true);
Scrollbar& CreateScrollbar(SceneObject& parent, std::string name,
                           Scrollbar::EnDirection direction = Scrollbar::EnDirection::LeftToRight);

} // namespace UiFactory

} // namespace fr
