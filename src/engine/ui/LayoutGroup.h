#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutSource.h"

#include <vector>

namespace fr
{

class RectNode;

// Places the active children of its object. Layout runs in two passes per axis, widths first: the
// sizes every group asks for are gathered from the leaves up, then the groups place and size
// their children from the root down.
class LayoutGroup : public Component, public LayoutSource
{
public:
    struct Padding
    {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    enum class EnAlignment
    {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    const Padding& GetPadding() const { return m_padding; }
    void SetPadding(const Padding& padding) { m_padding = padding; }
    EnAlignment GetChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(EnAlignment alignment) { m_childAlignment = alignment; }

    // Gathers the sizes this group asks for along axis (0 horizontal, 1 vertical).
    virtual void CalculateLayoutInput(int axis) = 0;
    // Places and sizes the children along axis.
    virtual void SetLayout(int axis) = 0;

    float GetMinWidth() const override { return m_totals[0].min; }
    float GetPreferredWidth() const override { return m_totals[0].preferred; }
    float GetFlexibleWidth() const override { return m_totals[0].flexible; }
    float GetMinHeight() const override { return m_totals[1].min; }
    float GetPreferredHeight() const override { return m_totals[1].preferred; }
    float GetFlexibleHeight() const override { return m_totals[1].flexible; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    RectNode& GetRectNode();
    // The children that take part: active, with a rectangle, not ignoring layout.
    const std::vector<RectNode*>& CollectChildren();
    const std::vector<RectNode*>& GetChildren() const { return m_children; }
    float GetPaddingTotal(int axis) const;
    float GetAlignmentOnAxis(int axis) const;
    // Where content of that size starts along axis, from the left or top edge, by alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
    // Pins a child to the left (x) or top (y) edge at position, with size.
    static void SetChildAlongAxis(RectNode& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectNode& child, int axis, float position);
    void SetTotals(int axis, float min, float preferred, float flexible);

private:
    struct Totals
    {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };

    Padding m_padding;
    EnAlignment m_childAlignment = EnAlignment::UpperLeft;
    Totals m_totals[2];
    std::vector<RectNode*> m_children;
};

} // namespace fr
