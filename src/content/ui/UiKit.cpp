/*
 * Builds canvases, rectangles, labels and buttons for the screens out of engine scene objects and
 * components. Place sets a node's layout, CreateRect adds a child and places it, and AddButton
 * builds on CreateRect. AddLocalisedLabel calls AddLabel twice and records the results in the
 * lists its caller passes in. No state is kept here: what is built belongs to the parent object
 * handed in.
 */
#include "content/ui/UiKit.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/menus/PlayButtonSfx.h"

namespace fr
{

void UiKit::Place(SceneObject& object, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot)
{
    RectNode& rect = RectNode::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

Canvas& UiKit::AddScreenCanvas(SceneObject& object, int sortOrder)
{
    Canvas& canvas = UiFactory::AddCanvas(object, sortOrder, 0.0f);
    // Relies on AddCanvas having put a CanvasScaler on this same object, so the two calls cannot
    // be swapped.
    object.GetComponent<CanvasScaler>()->SetIsColumn(true);
    return canvas;
}

SceneObject& UiKit::CreateRect(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                               Vec2 pivot)
{
    SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, anchor, position, size, pivot);
    return object;
}

Text& UiKit::AddLabel(SceneObject& parent, std::string name, std::string text, float size,
                      const Color4& color, Text::EnAlignment alignment, bool isShadowed)
{
    SceneObject& holder = parent.CreateChild(std::move(name));
    RectNode::Of(holder).SetFill();
    auto makeText = [&](SceneObject& object, const Color4& tint) -> Text&
    {
        Text& label = object.AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor(tint);
        label.SetAlignment(alignment);
        label.SetIsBold(true);
        label.SetIsRaycastTarget(false);
        return label;
    };
    // The shadow is created before the face, so it comes first among the holder's children and
    // lies under it.
    if (isShadowed)
    {
        SceneObject& shadow = holder.CreateChild("Shadow");
        RectNode& shadowRect = RectNode::Of(shadow);
        shadowRect.SetFill();
        // The offset grows with the font: at size 100 the shadow moves 5 units right and 6 down.
        shadowRect.SetAnchoredPosition({size * 0.05f, -size * 0.06f});
        makeText(shadow, c_Shadow);
    }
    SceneObject& face = holder.CreateChild("Face");
    RectNode::Of(face).SetFill();
    Text& label = makeText(face, color);
    // This is the face's Text. The shadow holds its own copy of the string, so a label whose text
    // changes later is better built without a shadow.
    return label;
}

void UiKit::AddLocalisedLabel(SceneObject& parent, const LocalisedText& text, float size, const Color4& color,
                              LocaliseLists& lists, bool isShadowed, Text::EnAlignment alignment)
{
    Text& english =
        AddLabel(parent, "Text_en", std::string(text.english), size, color, alignment, isShadowed);
    Text& japanese =
        AddLabel(parent, "Text_ja", std::string(text.japanese), size * 0.9f, color, alignment, isShadowed);
    // The label sits on "Face", so its parent is the holder; switching the holder hides face and
    // shadow together.
    lists.english.emplace_back(english.GetObject().GetParent());
    lists.japanese.emplace_back(japanese.GetObject().GetParent());
}

Button& UiKit::AddButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                         const Color4& color, float cornerRadius)
{
    SceneObject& object = CreateRect(parent, std::move(name), anchor, position, size);
    UiImage& face = object.AddComponent<UiImage>();
    face.SetColor(color);
    // A negative radius means the default, 35% of the height: 52.5 for a button 150 high. Zero is
    // kept as given and leaves square corners.
    face.SetCornerRadius(cornerRadius >= 0.0f ? cornerRadius : size.y * 0.35f);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    PlayButtonSfx& sound = object.AddComponent<PlayButtonSfx>();
    button.GetOnClick().Add(sound, &PlayButtonSfx::Play);
    return button;
}

} // namespace fr
