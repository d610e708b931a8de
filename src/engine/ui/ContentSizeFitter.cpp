/*
 * Registers with its RectNode while enabled and, when applied, resizes that node along one axis to
 * the minimum or preferred size LayoutQuery reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutQuery.h"
#include "engine/ui/RectNode.h"

namespace fr
{

RectNode& ContentSizeFitter::GetRectNode()
{
    return RectNode::Of(GetObject());
}

void ContentSizeFitter::OnEnable()
{
    GetRectNode().Register(this);
}

void ContentSizeFitter::OnDisable()
{
    // Another fitter may have registered in the meantime, and disabling this one must not remove
    // it.
    if (GetRectNode().GetFitter() == this)
    {
        GetRectNode().Register(static_cast<ContentSizeFitter*>(nullptr));
    }
}

void ContentSizeFitter::Apply(int axis)
{
    if (m_fit[axis] == EnFit::Unconstrained)
    {
        return;
    }
    const LayoutSizes sizes = LayoutQuery::GetSizes(GetObject(), axis);
    const float size = m_fit[axis] == EnFit::MinSize ? sizes.min : sizes.preferred;
    RectNode& rect = GetRectNode();
    // A size that already fits is not set again, so repeated calls leave a settled rectangle
    // untouched.
    if (rect.GetSize()[axis] != size)
    {
        rect.SetSizeWithCurrentAnchors(axis == 0 ? RectNode::EnAxis::Horizontal : RectNode::EnAxis::Vertical,
                                       size);
    }
}

} // namespace fr
