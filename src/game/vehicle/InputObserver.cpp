/*
 * Compares where the pointer was pressed with where it is now to sort each press into a tap, a
 * flick or neither. Update handles press, hold and release in that order, so a new press has its
 * start point before any distance is measured. The verdict falls on release.
 */
#include "game/vehicle/InputObserver.h"

#include "engine/input/Input.h"

#include <cmath>

namespace fr
{

namespace
{

Vec3 PointerPos(const Input& input)
{
    const Vec2 position = input.GetPointerPosition();
    return {position.x, position.y, 0.0f};
}

} // namespace

float InputObserver::FlickThreshold() const
{
    const int width = static_cast<int>(m_Input->GetDisplaySize().x);
    // Integer division drops the fraction: a width of 544 gives 108, not 108.8.
    return static_cast<float>(width / 5);
}

void InputObserver::Update()
{
    m_Flick = EnFlick::None;
    m_isTouch = false;
    m_isSwipe = false;

    if (m_Input->IsPointerPressed())
    {
        m_SwipeStartPos = PointerPos(*m_Input);
        m_isEnableTouch = true;
    }
    if (m_Input->IsPointerHeld())
    {
        m_isSwipe = true;
        m_SwipeCurrentPos = PointerPos(*m_Input);
        // Once the finger has strayed this far the press is no tap, even if it comes back.
        if (Length(m_SwipeCurrentPos - m_SwipeStartPos) >= FlickThreshold())
        {
            m_isEnableTouch = false;
        }
    }
    if (m_Input->IsPointerReleased())
    {
        UpdateTouchOrFlick(PointerPos(*m_Input));
    }
}

void InputObserver::UpdateTouchOrFlick(Vec3 releasePos)
{
    const float threshold = FlickThreshold();
    const float dx = releasePos.x - m_SwipeStartPos.x;
    const float dy = releasePos.y - m_SwipeStartPos.y;
    // An exact diagonal dominates neither way and is never a flick.
    if (std::abs(dy) < std::abs(dx))
    {
        if (dx > threshold)
        {
            m_Flick = EnFlick::Right;
            return;
        }
        if (dx < -threshold)
        {
            m_Flick = EnFlick::Left;
            return;
        }
    }
    else if (std::abs(dx) < std::abs(dy))
    {
        if (dy > threshold)
        {
            m_Flick = EnFlick::Up;
            return;
        }
        if (dy < -threshold)
        {
            m_Flick = EnFlick::Down;
            return;
        }
    }
    // Some drags are neither: 90 right and 80 up against a threshold of 108 is too short on each
    // axis for a flick, but its length of about 120 has already ruled out a tap.
    if (m_isEnableTouch)
    {
        m_isTouch = true;
        m_TouchPos = releasePos;
    }
}

} // namespace fr
