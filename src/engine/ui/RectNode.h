#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>

namespace fr
{

class Canvas;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class RectMask;

// The rectangle of a user-interface object, placed against its parent's rectangle: the anchors
// are the minimum and maximum corner in fractions (0..1) of the parent, the pivot is the point of
// the rectangle that the position and rotation refer to (fractions of its own size), the size
// delta is what the size adds to the anchored span, and the anchored position is the pivot's
// offset from the anchors' reference point. The object's Node carries the result: its local
// position is kept in step, and moving the Node moves the anchored position with it.
// A change re-derives the children at once, so any read sees the current layout.
class RectNode : public Component
{
public:
    enum class EnAxis
    {
        Horizontal,
        Vertical,
    };
    enum class EnEdge
    {
        Left,
        Right,
        Top,
        Bottom,
    };

    RectNode() = default;
    RectNode(const RectNode& other);

    Vec2 GetAnchorMin() const { return m_anchorMin; }
    Vec2 GetAnchorMax() const { return m_anchorMax; }
    Vec2 GetPivot() const { return m_pivot; }
    Vec2 GetSizeDelta() const { return m_sizeDelta; }
    Vec2 GetAnchoredPosition();
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 minimum, Vec2 maximum);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);
    // Stretches over the whole parent with no margin.
    void SetFill();

    // The size in own units, and the rectangle relative to the pivot.
    Vec2 GetSize();
    float GetWidth() { return GetSize().x; }
    float GetHeight() { return GetSize().y; }
    Rect2 GetRect();
    // Changes the size delta so that the size along the axis becomes size, anchors unchanged.
    void SetSizeWithCurrentAnchors(EnAxis axis, float size);
    void SetSize(Vec2 size);
    // Pins the rectangle to one parent edge at inset, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(EnEdge edge, float inset, float size);

    // The Node's local position; setting it moves the anchored position by the same amount.
    Vec3 GetLocalPosition();
    void SetLocalPosition(Vec3 position);

    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetLocalCorners();
    std::array<Vec3, 4> GetWorldCorners();

    RectNode* GetParentRect() const;
    // Index among the parent's children.
    int GetSiblingIndex() const;
    // Re-derives this rectangle from its parent, and the children when the size changed.
    void Refresh();
    // Moves whenever the size or the anchored position changes.
    std::uint64_t GetRevision() const { return m_revision; }

    // A canvas sizes and places its own root rectangle.
    void SetIsDrivenByCanvas(bool isDriven);
    bool IsDrivenByCanvas() const { return m_isDrivenByCanvas; }

    // Sibling components that take part in drawing and layout register here while enabled.
    Graphic* GetGraphic() const { return m_graphic; }
    LayoutGroup* GetLayoutGroup() const { return m_layoutGroup; }
    ContentSizeFitter* GetFitter() const { return m_fitter; }
    RectMask* GetMask() const { return m_mask; }
    Canvas* GetCanvas() const { return m_canvas; }
    void Register(Graphic* graphic) { m_graphic = graphic; }
    void Register(LayoutGroup* group) { m_layoutGroup = group; }
    void Register(ContentSizeFitter* fitter) { m_fitter = fitter; }
    void Register(RectMask* mask) { m_mask = mask; }
    void Register(Canvas* canvas) { m_canvas = canvas; }

    void OnCreate() override { Refresh(); }
    void OnHierarchyChanged() override { Refresh(); }
    void OnCloned(const CloneMap&) override;

    // The rectangle node of an object, added when it has none.
    static RectNode& Of(SceneObject& object);

private:
    void SyncFromNode();
    void EnsureFresh();
    void RefreshChildren();

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_sizeDelta{100.0f};
    Vec2 m_anchoredPosition{0.0f};

    // Derived state, never copied.
    Vec2 m_size{100.0f};
    Vec2 m_appliedLocal{0.0f};
    bool m_isApplied = false;
    bool m_isFresh = false;
    bool m_isDrivenByCanvas = false;
    std::uint64_t m_revision = 1;
    Graphic* m_graphic = nullptr;
    LayoutGroup* m_layoutGroup = nullptr;
    ContentSizeFitter* m_fitter = nullptr;
    RectMask* m_mask = nullptr;
    Canvas* m_canvas = nullptr;
};

} // namespace fr
