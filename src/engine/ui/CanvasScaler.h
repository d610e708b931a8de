#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace fr
{

// Scales a canvas so that layouts made for a reference resolution fit any window: with a match of
// 0 the width decides, with 1 the height, in between a blend on a logarithmic scale.
// As a column, the canvas instead becomes the largest rectangle of the reference's width that
// the safe area holds at a scale showing the whole reference height: on a wide screen a centred
// column, on a tall one the safe area's full height. Screens made for a portrait phone then keep
// their controls together and clear of cut-outs on any shape; the 3D view still fills the window.
class CanvasScaler : public Component
{
public:
    enum class EnMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
    };

    static constexpr Vec2 DefaultReferenceResolution{1080.0f, 1920.0f};

    EnMode GetMode() const { return m_mode; }
    void SetMode(EnMode mode) { m_mode = mode; }
    Vec2 GetReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { m_referenceResolution = resolution; }
    float GetMatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match) { m_match = Clamp01(match); }
    // Only for constant pixel size.
    void SetScaleFactor(float scale) { m_scaleFactor = scale; }
    bool IsColumn() const { return m_isColumn; }
    void SetIsColumn(bool isColumn) { m_isColumn = isColumn; }

    // Pixels per canvas unit on a screen of that size in pixels.
    float ComputeScaleFactor(Vec2 screenSize) const;
    // The column's rectangle in pixels and its pixels per unit, inside the safe area.
    Rect2 ComputeColumn(const Rect2& safeArea, float& scale) const;

private:
    EnMode m_mode = EnMode::ScaleWithScreenSize;
    Vec2 m_referenceResolution = DefaultReferenceResolution;
    float m_match = 0.0f;
    float m_scaleFactor = 1.0f;
    bool m_isColumn = false;
};

} // namespace fr
