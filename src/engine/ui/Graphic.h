#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMesh.h"

namespace fr
{

class Canvas;
class RectNode;

// A widget that draws into its rectangle: an image or a text. The drawn colour is the colour
// times the state tint that a button puts on its target graphic.
class Graphic : public Component
{
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    const Color4& GetColor() const { return m_color; }
    void SetColor(const Color4& color) { m_color = color; }
    const Color4& GetStateTint() const { return m_stateTint; }
    void SetStateTint(const Color4& tint) { m_stateTint = tint; }
    Color4 GetDrawColor() const;
    // Whether the pointer can hit it.
    bool IsRaycastTarget() const { return m_isRaycastTarget; }
    void SetIsRaycastTarget(bool isTarget) { m_isRaycastTarget = isTarget; }

    RectNode& GetRectNode();
    // The mesh for drawing at pixelScale pixels per unit, rebuilt when something it shows changed.
    const UiMesh& GetMesh(float pixelScale);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void BuildMesh(UiMesh& mesh, const Rect2& rect, float pixelScale) = 0;
    // Text is rasterised for the pixel size, images do not care.
    virtual bool IsPixelScaleDependent() const { return false; }
    // Something the mesh shows changed behind the widget's back (a font came or went).
    virtual bool IsMeshOutdated() const { return false; }
    void SetIsMeshDirty() { m_isMeshDirty = true; }

private:
    Color4 m_color;
    Color4 m_stateTint;
    bool m_isRaycastTarget = true;

    UiMesh m_mesh;
    bool m_isMeshDirty = true;
    Vec2 m_builtSize{-1.0f};
    float m_builtScale = -1.0f;
    RectNode* m_rect = nullptr;
};

} // namespace fr
