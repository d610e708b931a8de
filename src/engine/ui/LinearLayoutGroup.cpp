/*
 * Arranges children in a row or column by asking each for minimum, preferred and flexible sizes.
 * CalculateLayoutInput adds these up along the group's direction and takes the largest across it,
 * then stores the totals. SetLayout reads those totals back and asks the children again to divide
 * the actual size. It must therefore follow the input pass of the same axis, and the horizontal
 * input pass must come before everything else because it refreshes the child list.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/LayoutQuery.h"
#include "engine/ui/RectNode.h"

#include <algorithm>

namespace fr
{

LinearLayoutGroup::ChildSizes LinearLayoutGroup::GetChildSizes(RectNode& child, int axis) const
{
    ChildSizes sizes{};
    if (m_isControllingSize[axis])
    {
        const LayoutSizes asked = LayoutQuery::GetSizes(child.GetObject(), axis);
        sizes = {asked.min, asked.preferred, asked.flexible};
    }
    else
    {
        const float size = child.GetSize()[axis];
        // A child whose size is not controlled takes part with its current size as both minimum
        // and preferred, so it can neither shrink nor claim space by itself.
        sizes = {size, size, 0.0f};
    }
    if (m_isForcingExpand[axis])
    {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

void LinearLayoutGroup::CalculateLayoutInput(int axis)
{
    const std::vector<RectNode*>& children = axis == 0 ? CollectChildren() : GetChildren();
    const float padding = GetPaddingTotal(axis);
    // True when the axis runs at right angles to the direction of the group: height for a row,
    // width for a column.
    const bool isAcross = m_isVertical != (axis == 1);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    for (RectNode* child : children)
    {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        if (isAcross)
        {
            totalMin = std::max(sizes.min + padding, totalMin);
            totalPreferred = std::max(sizes.preferred + padding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        }
        else
        {
            totalMin += sizes.min + m_spacing;
            totalPreferred += sizes.preferred + m_spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!isAcross && !children.empty())
    {
        // The loop added a spacing after every child, and the last has none. An empty group added
        // none, so its total stays at the padding.
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void LinearLayoutGroup::SetLayout(int axis)
{
    const std::vector<RectNode*>& children = GetChildren();
    const float size = GetRectNode().GetSize()[axis];
    const bool isAcross = m_isVertical != (axis == 1);
    const float alignment = GetAlignmentOnAxis(axis);

    if (isAcross)
    {
        const float inner = size - GetPaddingTotal(axis);
        for (RectNode* child : children)
        {
            const ChildSizes sizes = GetChildSizes(*child, axis);
            // A child that is not flexible stops at its preferred size, while a flexible one can
            // fill the space inside the padding: with 200 there, a preferred size of 80 gives 80
            // or 200.
            const float required =
                std::clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = GetStartOffset(axis, required);
            if (m_isControllingSize[axis])
            {
                SetChildAlongAxis(*child, axis, start, required);
            }
            else
            {
                // The child keeps its own size and is only aligned within the space reserved for
                // it.
                const float offset = (required - child->GetSize()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }

    const float totalMin = axis == 0 ? GetMinWidth() : GetMinHeight();
    const float totalPreferred = axis == 0 ? GetPreferredWidth() : GetPreferredHeight();
    const float totalFlexible = axis == 0 ? GetFlexibleWidth() : GetFlexibleHeight();
    float position = axis == 0 ? GetPadding().left : GetPadding().top;
    float flexibleShare = 0.0f;
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f)
    {
        if (totalFlexible <= 0.0f)
        {
            // With nobody to take the surplus, the whole run of children moves by the alignment.
            // GetStartOffset adds the padding itself, so it is taken off the total here.
            position = GetStartOffset(axis, totalPreferred - GetPaddingTotal(axis));
        }
        else
        {
            flexibleShare = surplus / totalFlexible;
        }
    }
    // Says how far children grow from minimum to preferred. Minimums of 50 and 50 with preferred
    // sizes of 100 and 150 in a size of 175 give (175 - 100) / 150 = 0.5, so they become 75 and
    // 100. Equal totals would divide by zero and leave nothing to blend.
    const float blend =
        totalMin != totalPreferred ? Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.0f;
    for (RectNode* child : children)
    {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        // The flexible share is above zero only when the surplus is, and then the blend is 1 or
        // has no effect, so growth starts from the preferred size.
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * blend + sizes.flexible * flexibleShare;
        if (m_isControllingSize[axis])
        {
            SetChildAlongAxis(*child, axis, position, childSize);
        }
        else
        {
            const float offset = (childSize - child->GetSize()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, position + offset);
        }
        // Advances by the computed share even if the child kept another size, so its neighbours
        // stay where the totals put them.
        position += childSize + m_spacing;
    }
}

} // namespace fr
