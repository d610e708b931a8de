#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <vector>

namespace fr
{

class RectNode;

// A screen-space root of the user interface. Its rectangle covers the screen in canvas units
// (pixels divided by the scale factor of a CanvasScaler on the same object). An overlay canvas
// places its root so that world positions of its nodes are screen pixels; a camera canvas
// stands in front of a camera at the plane distance, filling the view, so its world corners are
// points in the 3D world. Both draw after the 3D scene, camera canvases first, each group by
// sorting order. A canvas inside another is drawn as its own layer over its parent's.
class Canvas : public Component
{
public:
    enum class EnRenderMode
    {
        Overlay,
        Camera,
    };

    EnRenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(EnRenderMode mode) { m_renderMode = mode; }
    int GetSortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    // A nested canvas uses its own sorting order only when it overrides its parent's.
    bool IsOverrideSorting() const { return m_isOverrideSorting; }
    void SetIsOverrideSorting(bool isOverride) { m_isOverrideSorting = isOverride; }

    // The camera's object (its Node's forward is the view direction); switches to camera mode.
    // The field of view is the object's Camera's, or the one given here when it has none.
    void SetCamera(SceneObject* camera, float verticalFieldOfView = 60.0f);
    SceneObject* GetCamera() const { return m_camera.Get(); }
    float GetPlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance) { m_planeDistance = distance; }

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    int GetEffectiveSortOrder();
    float GetScaleFactor() const { return m_scaleFactor; }
    Vec2 GetScreenSize() const { return m_screenSize; }
    // Maps world points of this canvas's nodes to screen pixels.
    const Mat4& GetScreenFromWorld() const { return m_screenFromWorld; }
    Vec2 WorldToScreen(Vec3 world) const;

    // Sizes and places the root for a screen of that size; the toolkit calls it every frame.
    // A column canvas (CanvasScaler) keeps inside the safe area, in pixels; others fill the screen.
    void ApplyScreen(Vec2 screenSize, const std::optional<Rect2>& safeArea = std::nullopt);

    RectNode& GetRectNode();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    // Enabled canvases of live scenes in the order they were enabled.
    static const std::vector<Canvas*>& GetEnabledCanvases();

private:
    EnRenderMode m_renderMode = EnRenderMode::Overlay;
    int m_sortOrder = 0;
    bool m_isOverrideSorting = false;
    Ref<SceneObject> m_camera;
    float m_verticalFieldOfView = 60.0f;
    float m_planeDistance = 100.0f;

    float m_scaleFactor = 1.0f;
    Vec2 m_screenSize{0.0f};
    Mat4 m_screenFromWorld{1.0f};
};

} // namespace fr
