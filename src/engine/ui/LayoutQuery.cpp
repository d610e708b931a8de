/*
 * Combines the wishes of an object's enabled layout sources into one minimum, preferred and
 * flexible size per axis. Each of the three is picked separately, so they can come from different
 * components.
 */
#include "engine/ui/LayoutQuery.h"

#include "engine/ui/LayoutSource.h"

#include <algorithm>
#include <climits>

namespace fr
{
namespace
{

// Scans all components for the value the getter returns, and keeps the fallback if none gives a
// value of zero or more.
float Pick(const SceneObject& object, float (LayoutSource::*getter)() const, float fallback)
{
    float value = fallback;
    int priority = INT_MIN;
    for (const auto& component : object.GetAllComponents())
    {
        const auto* source = dynamic_cast<const LayoutSource*>(component.get());
        if (source == nullptr || !component->IsEnabled())
        {
            continue;
        }
        const float candidate = (source->*getter)();
        // A negative candidate does not raise the priority, so a lower source still counts: if a
        // LayoutElement sets only a preferred width of 120 and another source of priority 0 has a
        // minimum of 80, both values are used.
        if (candidate >= 0.0f && source->GetLayoutPriority() > priority)
        {
            value = candidate;
            priority = source->GetLayoutPriority();
        }
        else if (candidate >= 0.0f && source->GetLayoutPriority() == priority)
        {
            // Among sources of equal priority the largest value wins, whatever their component
            // order.
            value = std::max(value, candidate);
        }
    }
    return value;
}

} // namespace

LayoutSizes LayoutQuery::GetSizes(const SceneObject& object, int axis)
{
    LayoutSizes sizes;
    if (axis == 0)
    {
        sizes.min = Pick(object, &LayoutSource::GetMinWidth, 0.0f);
        sizes.preferred = Pick(object, &LayoutSource::GetPreferredWidth, 0.0f);
        sizes.flexible = Pick(object, &LayoutSource::GetFlexibleWidth, 0.0f);
    }
    else
    {
        sizes.min = Pick(object, &LayoutSource::GetMinHeight, 0.0f);
        sizes.preferred = Pick(object, &LayoutSource::GetPreferredHeight, 0.0f);
        sizes.flexible = Pick(object, &LayoutSource::GetFlexibleHeight, 0.0f);
    }
    // The two were picked independently, so a minimum of 200 may meet a preferred size of 120,
    // which then becomes 200.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

bool LayoutQuery::IsIgnoringLayout(const SceneObject& object)
{
    for (const auto& component : object.GetAllComponents())
    {
        const auto* source = dynamic_cast<const LayoutSource*>(component.get());
        if (source != nullptr && component->IsEnabled() && source->IsIgnoringLayout())
        {
            return true;
        }
    }
    return false;
}

} // namespace fr
