/*
 * Assembles widgets from scene objects and components, wiring the parts to each other so that a
 * screen can be built with plain calls. CreateImage and CreateText are the base pieces; the
 * button, scroll view and scrollbar start from CreateImage and keep adding components and children
 * to the object its image sits on. Nothing is remembered between calls: the result lives in the
 * scene tree, and the caller gets a reference to its main component.
 */
#include "engine/ui/UiFactory.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace fr
{

Canvas& UiFactory::AddCanvas(SceneObject& object, int sortOrder, float matchWidthOrHeight)
{
    RectNode::Of(object);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetMatchWidthOrHeight(matchWidthOrHeight);
    return canvas;
}

UiImage& UiFactory::CreateImage(SceneObject& parent, std::string name, const Color4& color,
                                float cornerRadius)
{
    SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectNode>();
    UiImage& image = object.AddComponent<UiImage>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Text& UiFactory::CreateText(SceneObject& parent, std::string name, std::string text, float size,
                            const Color4& color)
{
    SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectNode>();
    Text& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    return label;
}

Button& UiFactory::CreateButton(SceneObject& parent, std::string name, std::string label, Vec2 size)
{
    // Proportions follow the height: at the default 120 the corner radius is 36 and the label
    // below gets font size 48. A wider button therefore keeps the same corners and text.
    UiImage& background = CreateImage(parent, std::move(name), Color4::FromHex(0xffffff), size.y * 0.3f);
    SceneObject& object = background.GetObject();
    RectNode::Of(object).SetSizeDelta(size);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&background);

    Text& text = CreateText(object, "Text", std::move(label), size.y * 0.4f, Color4::FromHex(0x202530));
    text.SetAlignment(Text::EnAlignment::MiddleCenter);
    // The label covers the background and is walked after it, so as a raycast target it would be
    // the graphic UiSystem::Raycast returns, in place of the button's own image.
    text.SetIsRaycastTarget(false);
    RectNode::Of(text.GetObject()).SetFill();
    return button;
}

ScrollView& UiFactory::CreateScrollView(SceneObject& parent, std::string name, bool isVertical)
{
    UiImage& background = CreateImage(parent, std::move(name), Color4(1.0f, 1.0f, 1.0f, 0.15f), 24.0f);
    SceneObject& object = background.GetObject();
    RectNode::Of(object).SetSizeDelta({800.0f, 1000.0f});
    ScrollView& view = object.AddComponent<ScrollView>();
    view.SetIsHorizontal(!isVertical);
    view.SetIsVertical(isVertical);

    SceneObject& viewportObject = object.CreateChild("Viewport");
    RectNode& viewport = viewportObject.AddComponent<RectNode>();
    viewport.SetFill();
    viewportObject.AddComponent<RectMask>();
    // Invisible, but it catches drags that start between the rows.
    viewportObject.AddComponent<UiImage>().SetColor(Color4(1.0f, 1.0f, 1.0f, 0.0f));

    SceneObject& contentObject = viewportObject.CreateChild("Content");
    RectNode& content = contentObject.AddComponent<RectNode>();
    ContentSizeFitter& fitter = contentObject.AddComponent<ContentSizeFitter>();
    LayoutGroup::Padding padding{20.0f, 20.0f, 20.0f, 20.0f};
    if (isVertical)
    {
        // Both anchors sit on the viewport's top edge and the pivot is the content's top middle,
        // so with a zero size delta it is as wide as the viewport and grows downwards when the
        // fitter changes its height.
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetSizeDelta({0.0f, 0.0f});
        auto& layout = contentObject.AddComponent<VerticalLayoutGroup>();
        layout.SetSpacing(16.0f);
        layout.SetPadding(padding);
        layout.SetIsForcingExpandWidth(true);
        // Rows keep the height they were made with and stretch across.
        layout.SetIsControllingChildHeight(false);
        // The fitter turns the rows into scrollable length: three rows 100 high come to 300 plus
        // two gaps of 16 and 40 of padding, 372 units.
        fitter.SetVerticalFit(ContentSizeFitter::EnFit::PreferredSize);
    }
    else
    {
        // The same arrangement turned sideways: the content hangs from the left edge at full
        // height and grows to the right as columns are added.
        content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content.SetPivot({0.0f, 0.5f});
        content.SetSizeDelta({0.0f, 0.0f});
        auto& layout = contentObject.AddComponent<HorizontalLayoutGroup>();
        layout.SetSpacing(16.0f);
        layout.SetPadding(padding);
        layout.SetIsForcingExpandHeight(true);
        layout.SetIsControllingChildWidth(false);
        fitter.SetHorizontalFit(ContentSizeFitter::EnFit::PreferredSize);
    }
    // The position is measured from the anchors and pivot set above, so zero starts the list at
    // its first row or column.
    content.SetAnchoredPosition(Vec2(0.0f));
    view.SetViewport(&viewport);
    view.SetContent(&content);
    return view;
}

Scrollbar& UiFactory::CreateScrollbar(SceneObject& parent, std::string name, Scrollbar::EnDirection direction)
{
    const bool isHorizontal =
        direction == Scrollbar::EnDirection::LeftToRight || direction == Scrollbar::EnDirection::RightToLeft;
    UiImage& track = CreateImage(parent, std::move(name), Color4(0.0f, 0.0f, 0.0f, 0.35f), 20.0f);
    SceneObject& object = track.GetObject();
    RectNode::Of(object).SetSizeDelta(isHorizontal ? Vec2(600.0f, 48.0f) : Vec2(48.0f, 600.0f));
    Scrollbar& bar = object.AddComponent<Scrollbar>();

    SceneObject& area = object.CreateChild("Sliding Area");
    RectNode& areaRect = area.AddComponent<RectNode>();
    areaRect.SetFill();
    UiImage& handle = CreateImage(area, "Handle", Color4::FromHex(0xffffff), 20.0f);
    RectNode& handleRect = RectNode::Of(handle.GetObject());
    // With no size of its own the handle is as large as the span between its anchors.
    handleRect.SetSizeDelta(Vec2(0.0f));
    bar.SetTargetGraphic(&handle);
    bar.SetDirection(direction);
    bar.SetHandle(&handleRect);
    return bar;
}

} // namespace fr
