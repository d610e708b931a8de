/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchored position. Drag
 * events place the content directly, while Advance, meant to run once per time step, handles
 * gliding, springing back, scrollbars and the change event. Both rely on UpdateBounds, which
 * measures view and content in the viewport's space, and on CalculateOffset, which tells how far
 * the content must move to cover the view again. Those cached bounds must be current before an
 * offset is calculated, so the methods refresh them first and again after moving the content.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace fr
{
namespace
{

// Holds plain pointers without owning them; OnEnable adds a view and OnDisable takes it out.
std::vector<ScrollView*>& Registry()
{
    static std::vector<ScrollView*> views;
    return views;
}

// A critically damped spring toward target that arrives in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * delta;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float step = (velocity + omega * change) * delta;
    velocity = (velocity - omega * step) * decay;
    float output = target + (change + step) * decay;
    // Stops an overshoot: going from 0 to 10, an output of 10.4 becomes 10 and the speed is
    // dropped.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// How far an elastic content follows a drag past its end: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
    {
        return 0.0f;
    }
    // The result approaches viewSize but never reaches it. With a view of 100, an overshoot of 100
    // gives (1 - 1 / 1.55) * 100, about 35.5, with the sign of the input.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

Vec2 Min(const Rect2& rect)
{
    return {rect.x, rect.y};
}

Vec2 Max(const Rect2& rect)
{
    return {rect.XMax(), rect.YMax()};
}

Vec2 Size(const Rect2& rect)
{
    return {rect.width, rect.height};
}

} // namespace

// Copies settings and references but no drag, velocity or bounds. The references still name the
// source's objects until OnCloned remaps them.
ScrollView::ScrollView(const ScrollView& other)
    : PointerTarget(other), m_content(other.m_content), m_viewport(other.m_viewport),
      m_isHorizontal(other.m_isHorizontal), m_isVertical(other.m_isVertical), m_movement(other.m_movement),
      m_elasticity(other.m_elasticity), m_isInertia(other.m_isInertia),
      m_decelerationRate(other.m_decelerationRate), m_scrollbars{other.m_scrollbars[0],
                                                                 other.m_scrollbars[1]},
      m_onValueChanged(other.m_onValueChanged)
{
}

const std::vector<ScrollView*>& ScrollView::GetEnabledScrollViews()
{
    return Registry();
}

RectNode* ScrollView::GetViewport()
{
    if (RectNode* viewport = m_viewport.Get())
    {
        return viewport;
    }
    return &RectNode::Of(GetObject());
}

void ScrollView::SetHorizontalScrollbar(Scrollbar* scrollbar)
{
    m_scrollbars[0].Reset(scrollbar);
    if (scrollbar != nullptr)
    {
        scrollbar->GetOnValueChanged().Add(*this, &ScrollView::OnScrollbarChanged, 0);
    }
}

void ScrollView::SetVerticalScrollbar(Scrollbar* scrollbar)
{
    m_scrollbars[1].Reset(scrollbar);
    if (scrollbar != nullptr)
    {
        scrollbar->GetOnValueChanged().Add(*this, &ScrollView::OnScrollbarChanged, 1);
    }
}

// Axis 0 is horizontal and 1 vertical, as bound by the two setters. The flag ignores changes
// raised while UpdateScrollbars itself writes to the bars, which would otherwise scroll the
// content back.
void ScrollView::OnScrollbarChanged(float value, int axis)
{
    if (!m_isUpdatingScrollbars)
    {
        SetNormalizedPositionAxis(value, axis);
    }
}

void ScrollView::UpdateBounds()
{
    RectNode* viewport = GetViewport();
    m_viewBounds = viewport->GetRect();
    RectNode* content = m_content.Get();
    if (content == nullptr)
    {
        m_contentBounds = m_viewBounds;
        return;
    }
    // Taking all four corners through this matrix gives a box in viewport space that also covers
    // scaled or rotated content.
    const Mat4 toView = viewport->GetNode().GetWorldToLocal() * content->GetNode().GetLocalToWorld();
    Vec2 minimum{1e30f};
    Vec2 maximum{-1e30f};
    for (const Vec3& corner : content->GetLocalCorners())
    {
        const Vec2 p(toView * Vec4(corner, 1.0f));
        minimum = glm::min(minimum, p);
        maximum = glm::max(maximum, p);
    }
    // Content smaller than the view counts as view-sized, grown around its pivot, so that it
    // rests at its pivot's side instead of wandering.
    const Vec2 pivot = content->GetPivot();
    // A view 300 high with content 100 high and pivot 1 has an excess of 200, all added below, so
    // the content's top edge stays where it is.
    const Vec2 excess = glm::max(Size(m_viewBounds) - (maximum - minimum), Vec2(0.0f));
    minimum -= excess * pivot;
    maximum += excess * (Vec2(1.0f) - pivot);
    m_contentBounds = {minimum.x, minimum.y, maximum.x - minimum.x, maximum.y - minimum.y};
}

Vec2 ScrollView::CalculateOffset(Vec2 delta) const
{
    Vec2 offset{0.0f};
    if (m_movement == EnMovement::Unrestricted)
    {
        return offset;
    }
    // The delta lets callers test a move before making it. With a view from 0 to 100, content from
    // 20 to 220 yields -20, and content from -150 to 50 yields 50. A gap at the minimum side is
    // handled first.
    const Vec2 minimum = Min(m_contentBounds) + delta;
    const Vec2 maximum = Max(m_contentBounds) + delta;
    const bool isAllowed[2] = {m_isHorizontal, m_isVertical};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!isAllowed[axis])
        {
            continue;
        }
        if (minimum[axis] > Min(m_viewBounds)[axis])
        {
            offset[axis] = Min(m_viewBounds)[axis] - minimum[axis];
        }
        else if (maximum[axis] < Max(m_viewBounds)[axis])
        {
            offset[axis] = Max(m_viewBounds)[axis] - maximum[axis];
        }
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 position)
{
    RectNode* content = m_content.Get();
    if (content == nullptr)
    {
        return;
    }
    const Vec2 current = content->GetAnchoredPosition();
    if (!m_isHorizontal)
    {
        position.x = current.x;
    }
    if (!m_isVertical)
    {
        position.y = current.y;
    }
    if (position != current)
    {
        content->SetAnchoredPosition(position);
        // Callers go on to use the bounds, which must match the new position.
        UpdateBounds();
    }
}

Vec2 ScrollView::GetNormalizedPosition()
{
    UpdateBounds();
    Vec2 position{0.0f};
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = Size(m_contentBounds)[axis] - Size(m_viewBounds)[axis];
        // Nothing is hidden, so there is no range to divide by; only the side to which the content
        // is displaced decides between 0 and 1.
        if (hidden <= 0.0f)
        {
            position[axis] = Min(m_viewBounds)[axis] > Min(m_contentBounds)[axis] ? 1.0f : 0.0f;
        }
        else
        {
            // With a view from 0 to 100 and content from -50 to 250, 200 is hidden and the
            // position is 50 / 200 = 0.25.
            position[axis] = (Min(m_viewBounds)[axis] - Min(m_contentBounds)[axis]) / hidden;
        }
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position)
{
    SetNormalizedPositionAxis(position.x, 0);
    SetNormalizedPositionAxis(position.y, 1);
}

void ScrollView::SetNormalizedPositionAxis(float position, int axis)
{
    RectNode* content = m_content.Get();
    if (content == nullptr)
    {
        return;
    }
    UpdateBounds();
    const float hidden = Size(m_contentBounds)[axis] - Size(m_viewBounds)[axis];
    const float contentMin = Min(m_viewBounds)[axis] - position * hidden;
    Vec2 anchored = content->GetAnchoredPosition();
    // Shifts the anchored position by the distance between the wanted and the present minimum
    // edge. For a view from 0 to 100, 200 hidden and position 0.25, the wanted edge is -50.
    const float target = anchored[axis] + contentMin - Min(m_contentBounds)[axis];
    if (std::abs(anchored[axis] - target) > 0.01f)
    {
        anchored[axis] = target;
        content->SetAnchoredPosition(anchored);
        // A glide under way would carry the content off the position just set.
        m_velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

bool ScrollView::WantsDrag(Vec2 delta) const
{
    // On a tie the horizontal setting decides.
    return std::abs(delta.x) >= std::abs(delta.y) ? m_isHorizontal : m_isVertical;
}

void ScrollView::OnPotentialDrag(const PointerEvent&)
{
    // A finger on a gliding list stops it.
    m_velocity = Vec2(0.0f);
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    RectNode* content = m_content.Get();
    // From where the finger went down, so the content stays under it past the drag threshold.
    const auto local = UiGeometry::ScreenToLocal(*GetViewport(), event.pressPosition);
    // Leaves m_isDragging false, so OnDrag ignores the rest of this gesture.
    if (content == nullptr || !local)
    {
        return;
    }
    UpdateBounds();
    m_pointerStart = *local;
    m_contentStart = content->GetAnchoredPosition();
    m_isDragging = true;
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    RectNode* content = m_content.Get();
    if (!m_isDragging || content == nullptr)
    {
        return;
    }
    const auto local = UiGeometry::ScreenToLocal(*GetViewport(), event.position);
    if (!local)
    {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag rather than summed up per event, so limiting the
    // position at an end builds up no drift under the pointer.
    Vec2 position = m_contentStart + (*local - m_pointerStart);
    const Vec2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    position += offset;
    if (m_movement == EnMovement::Elastic)
    {
        for (int axis = 0; axis < 2; ++axis)
        {
            if (offset[axis] != 0.0f)
            {
                // The offset has already put the content back at its end; this lets it out again
                // by the damped amount. An offset of -100 in a view of 100 leaves it about 35.5
                // past the end.
                position[axis] -= RubberDelta(offset[axis], Size(m_viewBounds)[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent&)
{
    // The velocity is kept, so Advance can let the content glide on.
    m_isDragging = false;
}

void ScrollView::Advance(float delta)
{
    RectNode* content = m_content.Get();
    if (content == nullptr)
    {
        return;
    }
    UpdateBounds();
    if (delta > 0.0f)
    {
        const Vec2 offset = CalculateOffset(Vec2(0.0f));
        if (!m_isDragging && (offset != Vec2(0.0f) || m_velocity != Vec2(0.0f)))
        {
            Vec2 position = content->GetAnchoredPosition();
            for (int axis = 0; axis < 2; ++axis)
            {
                // Springing back takes precedence over gliding on this axis, and starts from the
                // current velocity.
                if (m_movement == EnMovement::Elastic && offset[axis] != 0.0f)
                {
                    float speed = m_velocity[axis];
                    position[axis] =
                        SmoothDamp(position[axis], position[axis] + offset[axis], speed, m_elasticity, delta);
                    m_velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
                }
                else if (m_isInertia)
                {
                    // The rate is the share of velocity left after one second, whatever the frame
                    // rate: at 0.25, half remains after 0.5 seconds.
                    m_velocity[axis] *= std::pow(m_decelerationRate, delta);
                    if (std::abs(m_velocity[axis]) < 1.0f)
                    {
                        m_velocity[axis] = 0.0f;
                    }
                    position[axis] += m_velocity[axis] * delta;
                }
                else
                {
                    m_velocity[axis] = 0.0f;
                }
            }
            if (m_movement == EnMovement::Clamped)
            {
                // Pulls the new position back to the end before it is applied, so clamped content
                // never shows a gap.
                position += CalculateOffset(position - content->GetAnchoredPosition());
            }
            SetContentPosition(position);
        }
        if (m_isDragging && m_isInertia)
        {
            // Relies on m_previousPosition still holding the last step's position, as it is
            // updated further down. Blending evens out jerky input: a step of 0.02 seconds takes
            // over a fifth of the measured speed.
            const Vec2 measured = (content->GetAnchoredPosition() - m_previousPosition) / delta;
            m_velocity = Lerp(m_velocity, measured, delta * 10.0f);
        }
    }

    const Vec2 position = content->GetAnchoredPosition();
    // Runs even when delta is zero, so resizes and moves made elsewhere reach the scrollbars too.
    // The first pass after enabling only sets the baseline and raises no event.
    if (!m_hasPrevious || m_viewBounds != m_previousViewBounds ||
        m_contentBounds != m_previousContentBounds || position != m_previousPosition)
    {
        UpdateScrollbars();
        if (m_hasPrevious)
        {
            m_onValueChanged.Invoke(GetNormalizedPosition());
        }
        m_hasPrevious = true;
        m_previousViewBounds = m_viewBounds;
        m_previousContentBounds = m_contentBounds;
        // Read again after the listeners ran, so a scroll made by one of them joins the baseline
        // and raises no second event.
        m_previousPosition = content->GetAnchoredPosition();
    }
}

void ScrollView::UpdateScrollbars()
{
    m_isUpdatingScrollbars = true;
    const Vec2 normalized = GetNormalizedPosition();
    const Vec2 offset = CalculateOffset(Vec2(0.0f));
    for (int axis = 0; axis < 2; ++axis)
    {
        if (Scrollbar* bar = m_scrollbars[axis].Get())
        {
            const float contentSize = Size(m_contentBounds)[axis];
            // Pulling past an end shrinks the handle: a view of 100 on content of 400 gives 0.25,
            // but 20 past the end it gives 80 / 400 = 0.2.
            const float visible = Size(m_viewBounds)[axis] - std::abs(offset[axis]);
            bar->SetSize(contentSize > 0.0f ? Clamp01(visible / contentSize) : 1.0f);
            bar->SetValueWithoutNotify(normalized[axis]);
        }
    }
    m_isUpdatingScrollbars = false;
}

void ScrollView::OnEnable()
{
    Registry().push_back(this);
    // Makes the next Advance bring the scrollbars up to date, even if nothing moved while
    // disabled.
    m_hasPrevious = false;
}

void ScrollView::OnDisable()
{
    auto& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
    m_isDragging = false;
    // Ends a drag or glide cut off by disabling, so it does not resume on enabling.
    m_velocity = Vec2(0.0f);
}

void ScrollView::OnCloned(const CloneMap& map)
{
    m_content = map.Remap(m_content);
    m_viewport = map.Remap(m_viewport);
    for (Ref<Scrollbar>& bar : m_scrollbars)
    {
        bar = map.Remap(bar);
    }
    m_onValueChanged.Remap(map);
}

} // namespace fr
