/*
 * Visits a canvas's rectangles depth first and gives each its matrix to screen pixels and the clip
 * of the masks above it. WalkCanvas tests the starting object and hands the root canvas's screen
 * matrix to the recursive Walk, which narrows the clip at each mask with MapBounds and Intersect.
 */
#include "engine/ui/UiTree.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectNode.h"

#include <algorithm>

namespace fr
{
namespace
{

void Walk(SceneObject& object, const Mat4& screenFromWorld, const Rect2* clip, bool isRoot,
          const std::function<void(const UiTreeVisit&)>& visit)
{
    RectNode* rect = object.GetComponent<RectNode>();
    // Children receive a pointer to this local, so a visitor that needs the clip after its call
    // has to copy it; the matrix is a local too.
    Rect2 ownClip;
    if (rect != nullptr)
    {
        if (!isRoot && rect->GetCanvas() != nullptr)
        {
            return;
        }
        const Mat4 screenFromLocal = screenFromWorld * object.GetNode().GetLocalToWorld();
        // A mask's own rectangle is visited with the clip from above; its bounds apply only to
        // what lies below it.
        visit({*rect, screenFromLocal, clip});
        if (rect->GetMask() != nullptr)
        {
            ownClip = MapBounds(screenFromLocal, rect->GetRect());
            if (clip != nullptr)
            {
                ownClip = Intersect(ownClip, *clip);
            }
            if (ownClip.width <= 0.0f || ownClip.height <= 0.0f)
            {
                // Everything below is clipped away.
                return;
            }
            clip = &ownClip;
        }
    }
    for (int i = 0; i < object.GetChildCount(); ++i)
    {
        SceneObject& child = object.GetChild(i);
        if (child.IsActiveSelf())
        {
            Walk(child, screenFromWorld, clip, false, visit);
        }
    }
}

} // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(const UiTreeVisit&)>& visit)
{
    SceneObject& object = canvas.GetObject();
    if (!object.IsActiveInHierarchy())
    {
        return;
    }
    Walk(object, canvas.GetRootCanvas()->GetScreenFromWorld(), nullptr, true, visit);
}

Rect2 Intersect(const Rect2& a, const Rect2& b)
{
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    const float xMax = std::min(a.XMax(), b.XMax());
    const float yMax = std::min(a.YMax(), b.YMax());
    // Touching counts as apart: spans 0 to 10 and 10 to 20 give x = 10 and xMax = 10, so the
    // result is empty.
    if (xMax <= x || yMax <= y)
    {
        return {x, y, 0.0f, 0.0f};
    }
    return {x, y, xMax - x, yMax - y};
}

Rect2 MapBounds(const Mat4& m, const Rect2& rect)
{
    // Under a rotation any corner can be the extreme one, so all four are mapped.
    const Vec2 corners[4] = {
        {rect.x, rect.y}, {rect.x, rect.YMax()}, {rect.XMax(), rect.YMax()}, {rect.XMax(), rect.y}};
    Vec2 minimum{1e30f};
    Vec2 maximum{-1e30f};
    for (const Vec2& corner : corners)
    {
        const Vec2 p{m[0][0] * corner.x + m[1][0] * corner.y + m[3][0],
                     m[0][1] * corner.x + m[1][1] * corner.y + m[3][1]};
        minimum = glm::min(minimum, p);
        maximum = glm::max(maximum, p);
    }
    return {minimum.x, minimum.y, maximum.x - minimum.x, maximum.y - minimum.y};
}

} // namespace fr
