#pragma once

#include "engine/math/Math.h"

namespace fr
{

class Input;

// Turns the primary pointer into one-frame gestures: a tap, a flick in one of four directions, or a
// held swipe. The owner calls Update() once per frame and reads the results in the same frame.
class InputObserver
{
public:
    enum class EnFlick
    {
        None = 0,
        Up = 1,
        Down = 2,
        Left = 3,
        Right = 4,
    };

    explicit InputObserver(const Input& input) : m_Input(&input) {}

    // Resets and recomputes every result from this frame's pointer state.
    void Update();

    EnFlick GetFlick() const { return m_Flick; }
    bool IsTouch() const { return m_isTouch; }
    Vec3 GetTouchPos() const { return m_TouchPos; }
    bool IsSwipe() const { return m_isSwipe; }
    void SetIsSwipe(bool isSwipe) { m_isSwipe = isSwipe; }
    Vec3 GetSwipeStartPos() const { return m_SwipeStartPos; }
    Vec3 GetSwipeCurrentPos() const { return m_SwipeCurrentPos; }

private:
    // A fifth of the screen width in whole pixels: the distance that makes a move a flick and
    // spoils a tap.
    float FlickThreshold() const;
    void UpdateTouchOrFlick(Vec3 releasePos);

    const Input* m_Input;
    EnFlick m_Flick = EnFlick::None;
    bool m_isTouch = false;
    Vec3 m_TouchPos{0.0f};
    bool m_isSwipe = false;
    Vec3 m_SwipeStartPos{0.0f};
    Vec3 m_SwipeCurrentPos{0.0f};
    bool m_isEnableTouch = false;
};

} // namespace fr
