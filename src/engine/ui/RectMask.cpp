/*
 * Registers the mask with its object's RectNode while enabled.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectNode.h"

namespace fr
{

RectNode& RectMask::GetRectNode()
{
    return RectNode::Of(GetObject());
}

void RectMask::OnEnable()
{
    GetRectNode().Register(this);
}

void RectMask::OnDisable()
{
    if (GetRectNode().GetMask() == this)
    {
        // The cast picks the RectMask overload, since a bare nullptr would be ambiguous.
        GetRectNode().Register(static_cast<RectMask*>(nullptr));
    }
}

} // namespace fr
