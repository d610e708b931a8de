/*
 * Derives a rectangle's size and its Node's local position from anchors, pivot, size delta and
 * anchored position, with Refresh as the one place that computes them. The layout setters take in
 * outside moves of the Node through SyncFromNode, store their values and call Refresh, which
 * descends to child rectangles when the size changed. Reads of derived values go through
 * EnsureFresh first. m_appliedLocal remembers the local position last written or taken in, and
 * outside moves are measured against it.
 */
#include "engine/ui/RectNode.h"

#include "engine/scene/SceneObject.h"

namespace fr
{

// Applied position, freshness, revision and registered siblings start at their defaults, so the
// copy never points at the source's components and its first read runs Refresh.
RectNode::RectNode(const RectNode& other)
    : Component(other), m_anchorMin(other.m_anchorMin), m_anchorMax(other.m_anchorMax),
      m_pivot(other.m_pivot), m_sizeDelta(other.m_sizeDelta), m_anchoredPosition(other.m_anchoredPosition),
      m_size(other.m_size), m_isDrivenByCanvas(other.m_isDrivenByCanvas)
{
}

RectNode& RectNode::Of(SceneObject& object)
{
    if (RectNode* rect = object.GetComponent<RectNode>())
    {
        return *rect;
    }
    return object.AddComponent<RectNode>();
}

RectNode* RectNode::GetParentRect() const
{
    SceneObject* parent = GetObject().GetParent();
    return parent != nullptr ? parent->GetComponent<RectNode>() : nullptr;
}

int RectNode::GetSiblingIndex() const
{
    const SceneObject* parent = GetObject().GetParent();
    if (parent == nullptr)
    {
        return 0;
    }
    for (int i = 0; i < parent->GetChildCount(); ++i)
    {
        if (&parent->GetChild(i) == &GetObject())
        {
            return i;
        }
    }
    return 0;
}

void RectNode::OnCloned(const CloneMap&)
{
    // Without this, SyncFromNode could take the difference between an earlier applied position and
    // the Node's present one for a move.
    m_isApplied = false;
    Refresh();
}

void RectNode::SyncFromNode()
{
    if (!m_isApplied || m_isDrivenByCanvas)
    {
        return;
    }
    const Vec3 local = GetNode().GetLocalPosition();
    // If (10, 0) was applied and the Node now stands at (15, 0), the anchored position gains (5,
    // 0).
    const Vec2 moved = Vec2(local.x, local.y) - m_appliedLocal;
    if (moved.x != 0.0f || moved.y != 0.0f)
    {
        m_anchoredPosition += moved;
        // Moves the baseline along, or the next call would add the same move again.
        m_appliedLocal = Vec2(local.x, local.y);
        ++m_revision;
    }
}

void RectNode::EnsureFresh()
{
    if (!m_isFresh)
    {
        Refresh();
    }
    else
    {
        SyncFromNode();
    }
}

void RectNode::Refresh()
{
    SyncFromNode();
    RectNode* parent = GetParentRect();
    const Vec2 parentSize = parent != nullptr && !m_isDrivenByCanvas ? parent->GetSize() : Vec2(0.0f);
    // With a parent 200 wide, anchors 0 to 1 and a size delta of -20, the width is 200 * 1 - 20 =
    // 180.
    const Vec2 size = parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    const bool isResized = !m_isFresh || size != m_size;
    m_size = size;
    // Must be set before the children are refreshed: they ask this rectangle for GetSize, which
    // would otherwise call Refresh again without end.
    m_isFresh = true;

    if (!m_isDrivenByCanvas)
    {
        const Vec2 parentPivot = parent != nullptr ? parent->GetPivot() : Vec2(0.0f);
        // The reference is measured from the parent's pivot. For a parent 200 wide with pivot 0.5
        // and both anchors at 1, it is -100 + 200 = 100, the right edge.
        const Vec2 reference =
            -parentPivot * parentSize + parentSize * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
        const Vec2 local = reference + m_anchoredPosition;
        Node& node = GetNode();
        const Vec3 current = node.GetLocalPosition();
        if (current.x != local.x || current.y != local.y)
        {
            node.SetLocalPosition({local.x, local.y, current.z});
        }
        m_appliedLocal = local;
        m_isApplied = true;
    }
    // A mere move needs no descent, because the children's local positions are relative to this
    // Node.
    if (isResized)
    {
        ++m_revision;
        RefreshChildren();
    }
}

void RectNode::RefreshChildren()
{
    const SceneObject& object = GetObject();
    for (int i = 0; i < object.GetChildCount(); ++i)
    {
        if (RectNode* child = object.GetChild(i).GetComponent<RectNode>())
        {
            child->Refresh();
        }
    }
}

Vec2 RectNode::GetAnchoredPosition()
{
    EnsureFresh();
    return m_anchoredPosition;
}

void RectNode::SetAnchorMin(Vec2 anchor)
{
    SetAnchors(anchor, m_anchorMax);
}

void RectNode::SetAnchorMax(Vec2 anchor)
{
    SetAnchors(m_anchorMin, anchor);
}

void RectNode::SetAnchors(Vec2 minimum, Vec2 maximum)
{
    SyncFromNode();
    m_anchorMin = minimum;
    m_anchorMax = maximum;
    ++m_revision;
    Refresh();
}

void RectNode::SetPivot(Vec2 pivot)
{
    SyncFromNode();
    m_pivot = pivot;
    ++m_revision;
    Refresh();
    // The children's reference points hang on the pivot.
    RefreshChildren();
}

void RectNode::SetSizeDelta(Vec2 sizeDelta)
{
    if (m_isFresh && sizeDelta == m_sizeDelta)
    {
        return;
    }
    SyncFromNode();
    m_sizeDelta = sizeDelta;
    Refresh();
}

void RectNode::SetAnchoredPosition(Vec2 position)
{
    // Comes before the comparison, so that setting the old value after an outside move of the Node
    // still puts it back.
    SyncFromNode();
    if (m_isFresh && position == m_anchoredPosition)
    {
        return;
    }
    m_anchoredPosition = position;
    ++m_revision;
    Refresh();
}

void RectNode::SetFill()
{
    SetAnchors(Vec2(0.0f), Vec2(1.0f));
    SetSizeDelta(Vec2(0.0f));
    SetAnchoredPosition(Vec2(0.0f));
}

Vec2 RectNode::GetSize()
{
    EnsureFresh();
    return m_size;
}

Rect2 RectNode::GetRect()
{
    const Vec2 size = GetSize();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectNode::SetSizeWithCurrentAnchors(EnAxis axis, float size)
{
    const int i = axis == EnAxis::Horizontal ? 0 : 1;
    RectNode* parent = GetParentRect();
    const float parentSize = parent != nullptr && !m_isDrivenByCanvas ? parent->GetSize()[i] : 0.0f;
    Vec2 delta = m_sizeDelta;
    // Solves Refresh's size formula for the delta: 150 wanted in a parent of 200 with anchors 0 to
    // 1 gives -50.
    delta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

void RectNode::SetSize(Vec2 size)
{
    SetSizeWithCurrentAnchors(EnAxis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(EnAxis::Vertical, size.y);
}

void RectNode::SetInsetAndSizeFromParentEdge(EnEdge edge, float inset, float size)
{
    const int axis = edge == EnEdge::Left || edge == EnEdge::Right ? 0 : 1;
    const bool isFromEnd = edge == EnEdge::Top || edge == EnEdge::Right;
    const float anchor = isFromEnd ? 1.0f : 0.0f;
    SyncFromNode();
    Vec2 anchorMin = m_anchorMin;
    Vec2 anchorMax = m_anchorMax;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    Vec2 sizeDelta = m_sizeDelta;
    sizeDelta[axis] = size;
    Vec2 position = m_anchoredPosition;
    // Places the pivot, not the edge. For the right edge with inset 10, size 50 and pivot 0.5 this
    // is -10 - 25 = -35, which leaves the rectangle's right side at -10.
    position[axis] = isFromEnd ? -inset - size * (1.0f - m_pivot[axis]) : inset + size * m_pivot[axis];
    if (anchorMin == m_anchorMin && anchorMax == m_anchorMax && sizeDelta == m_sizeDelta &&
        position == m_anchoredPosition && m_isFresh)
    {
        return;
    }
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_sizeDelta = sizeDelta;
    m_anchoredPosition = position;
    ++m_revision;
    Refresh();
}

Vec3 RectNode::GetLocalPosition()
{
    EnsureFresh();
    return GetNode().GetLocalPosition();
}

void RectNode::SetLocalPosition(Vec3 position)
{
    // Sets up the applied baseline first; without one SyncFromNode would ignore the new position
    // and a later Refresh would overwrite it.
    EnsureFresh();
    GetNode().SetLocalPosition(position);
    SyncFromNode();
}

std::array<Vec3, 4> RectNode::GetLocalCorners()
{
    const Rect2 rect = GetRect();
    return {Vec3(rect.x, rect.y, 0.0f), Vec3(rect.x, rect.YMax(), 0.0f), Vec3(rect.XMax(), rect.YMax(), 0.0f),
            Vec3(rect.XMax(), rect.y, 0.0f)};
}

std::array<Vec3, 4> RectNode::GetWorldCorners()
{
    std::array<Vec3, 4> corners = GetLocalCorners();
    const Node& node = GetNode();
    for (Vec3& corner : corners)
    {
        corner = node.TransformPoint(corner);
    }
    return corners;
}

void RectNode::SetIsDrivenByCanvas(bool isDriven)
{
    m_isDrivenByCanvas = isDriven;
    Refresh();
}

} // namespace fr
