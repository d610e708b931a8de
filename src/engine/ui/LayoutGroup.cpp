/*
 * Supplies what concrete layout groups share: registration with the RectNode, the list of
 * participating children, padding and alignment arithmetic, and the stored totals. A derived group
 * fills the list with CollectChildren and stores its result with SetTotals, from which the size
 * getters answer. Its placing pass then turns the content size into a start offset and pins each
 * child to the left or top edge.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutQuery.h"
#include "engine/ui/RectNode.h"

namespace fr
{

RectNode& LayoutGroup::GetRectNode()
{
    return RectNode::Of(GetObject());
}

void LayoutGroup::OnEnable()
{
    GetRectNode().Register(this);
}

void LayoutGroup::OnDisable()
{
    if (GetRectNode().GetLayoutGroup() == this)
    {
        GetRectNode().Register(static_cast<LayoutGroup*>(nullptr));
    }
}

// Rebuilds the shared list in child order. The returned reference is to the member itself, so the
// next call changes what earlier callers hold.
const std::vector<RectNode*>& LayoutGroup::CollectChildren()
{
    m_children.clear();
    const SceneObject& object = GetObject();
    for (int i = 0; i < object.GetChildCount(); ++i)
    {
        SceneObject& child = object.GetChild(i);
        if (!child.IsActiveSelf())
        {
            continue;
        }
        RectNode* rect = child.GetComponent<RectNode>();
        if (rect != nullptr && !LayoutQuery::IsIgnoringLayout(child))
        {
            m_children.push_back(rect);
        }
    }
    return m_children;
}

float LayoutGroup::GetPaddingTotal(int axis) const
{
    return axis == 0 ? m_padding.left + m_padding.right : m_padding.top + m_padding.bottom;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    // The enumerators run row by row in threes, so the remainder gives the column and the quotient
    // the row: MiddleRight is 5, giving 1 horizontally and 0.5 vertically.
    const int index = static_cast<int>(m_childAlignment);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding)
{
    const float required = requiredSpaceWithoutPadding + GetPaddingTotal(axis);
    const float available = GetRectNode().GetSize()[axis];
    // Content of 180 with paddings of 10 in a width of 300 leaves 100, so centring starts it at
    // 60. A negative surplus shifts content that is too large towards or past the starting edge.
    const float surplus = available - required;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectNode& child, int axis, float position, float size)
{
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectNode::EnEdge::Left : RectNode::EnEdge::Top, position,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectNode& child, int axis, float position)
{
    SetChildAlongAxis(child, axis, position, child.GetSize()[axis]);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible)
{
    m_totals[axis] = {min, preferred, flexible};
}

} // namespace fr
