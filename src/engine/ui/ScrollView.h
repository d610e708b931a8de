#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace fr
{

class RectNode;
class Scrollbar;

// A viewport that shows part of a bigger content rectangle and lets the player drag it, along
// the allowed axes. Past the ends the content stops (clamped) or stretches and springs back
// (elastic); let go, it glides on with its velocity and slows down (inertia). The normalised
// position is 0 at the left or bottom end and 1 at the right or top end. The value-changed event
// reports it whenever the content or the viewport moved. A disabled scroll view ignores drags and
// stands still.
class ScrollView : public PointerTarget
{
public:
    enum class EnMovement
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

    ScrollView() = default;
    ScrollView(const ScrollView& other);

    RectNode* GetContent() const { return m_content.Get(); }
    void SetContent(RectNode* content) { m_content.Reset(content); }
    // The visible area; the scroll view's own rectangle unless set.
    RectNode* GetViewport();
    void SetViewport(RectNode* viewport) { m_viewport.Reset(viewport); }
    bool IsHorizontal() const { return m_isHorizontal; }
    void SetIsHorizontal(bool isHorizontal) { m_isHorizontal = isHorizontal; }
    bool IsVertical() const { return m_isVertical; }
    void SetIsVertical(bool isVertical) { m_isVertical = isVertical; }
    EnMovement GetMovement() const { return m_movement; }
    void SetMovement(EnMovement movement) { m_movement = movement; }
    // Seconds the elastic spring takes to bring the content back.
    float GetElasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    bool IsInertia() const { return m_isInertia; }
    void SetIsInertia(bool isInertia) { m_isInertia = isInertia; }
    // The fraction of the velocity left after one second.
    float GetDecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    // Units per second of the content, in its parent's units.
    Vec2 GetVelocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    bool IsDragging() const { return m_isDragging; }

    Vec2 GetNormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float GetHorizontalNormalizedPosition() { return GetNormalizedPosition().x; }
    float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPositionAxis(position, 0); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPositionAxis(position, 1); }
    void StopMovement() { m_velocity = Vec2(0.0f); }

    UiEvent<Vec2>& GetOnValueChanged() { return m_onValueChanged; }

    // Moves the content for one frame of delta seconds: spring, inertia, events. The toolkit calls
    // it after the frame's updates.
    void Advance(float delta);

    bool IsDragTarget() const override { return true; }
    bool WantsDrag(Vec2 delta) const override;
    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    static const std::vector<ScrollView*>& GetEnabledScrollViews();

private:
    void SetNormalizedPositionAxis(float position, int axis);
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void UpdateScrollbars();
    void OnScrollbarChanged(float value, int axis);

    Ref<RectNode> m_content;
    Ref<RectNode> m_viewport;
    bool m_isHorizontal = true;
    bool m_isVertical = true;
    EnMovement m_movement = EnMovement::Elastic;
    float m_elasticity = 0.1f;
    bool m_isInertia = true;
    float m_decelerationRate = 0.135f;
    Ref<Scrollbar> m_scrollbars[2];
    UiEvent<Vec2> m_onValueChanged;

    Vec2 m_velocity{0.0f};
    bool m_isDragging = false;
    Vec2 m_pointerStart{0.0f};
    Vec2 m_contentStart{0.0f};
    Rect2 m_viewBounds;
    Rect2 m_contentBounds;
    Rect2 m_previousViewBounds;
    Rect2 m_previousContentBounds;
    Vec2 m_previousPosition{0.0f};
    bool m_hasPrevious = false;
    bool m_isUpdatingScrollbars = false;
};

} // namespace fr
