/*
 * Keeps the list of enabled canvases and, in ApplyScreen, fits a canvas's root node to the screen.
 * That call settles the scale factor, then the rectangle in canvas units, then the node's
 * placement, and last the matrix behind WorldToScreen, so conversions reflect the latest
 * ApplyScreen. Enabling a canvas lists it and registers it with its RectNode; disabling takes it
 * off the list and clears that registration.
 */
#include "engine/ui/Canvas.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectNode.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace fr
{
namespace
{

std::vector<Canvas*>& Registry()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool IsNear(Vec3 a, Vec3 b)
{
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-5f)));
}

} // namespace

const std::vector<Canvas*>& Canvas::GetEnabledCanvases()
{
    return Registry();
}

void Canvas::SetCamera(SceneObject* camera, float verticalFieldOfView)
{
    m_camera.Reset(camera);
    m_verticalFieldOfView = verticalFieldOfView;
    m_renderMode = EnRenderMode::Camera;
}

RectNode& Canvas::GetRectNode()
{
    return RectNode::Of(GetObject());
}

void Canvas::OnCreate()
{
    GetRectNode().Register(this);
}

void Canvas::OnEnable()
{
    // Repeated here because OnDisable clears the registration made in OnCreate.
    GetRectNode().Register(this);
    Registry().push_back(this);
}

void Canvas::OnDisable()
{
    auto& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
    // Leaves the rect alone when it holds a different canvas by now.
    if (GetRectNode().GetCanvas() == this)
    {
        GetRectNode().Register(static_cast<Canvas*>(nullptr));
    }
}

void Canvas::OnCloned(const CloneMap& map)
{
    m_camera = map.Remap(m_camera);
}

bool Canvas::IsRootCanvas() const
{
    for (const SceneObject* object = GetObject().GetParent(); object != nullptr; object = object->GetParent())
    {
        if (object->GetComponent<Canvas>() != nullptr)
        {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::GetRootCanvas()
{
    Canvas* root = this;
    for (SceneObject* object = GetObject().GetParent(); object != nullptr; object = object->GetParent())
    {
        if (Canvas* canvas = object->GetComponent<Canvas>())
        {
            // The walk goes on to the top, so the outermost canvas wins over nearer ones.
            root = canvas;
        }
    }
    return root;
}

int Canvas::GetEffectiveSortOrder()
{
    if (m_isOverrideSorting || IsRootCanvas())
    {
        return m_sortOrder;
    }
    // A nested canvas takes the order of the outermost canvas, not of its nearest parent.
    return GetRootCanvas()->GetSortOrder();
}

Vec2 Canvas::WorldToScreen(Vec3 world) const
{
    // There is no divide by w, as the matrix from ApplyScreen only moves, turns and scales.
    const Vec4 screen = m_screenFromWorld * Vec4(world, 1.0f);
    return {screen.x, screen.y};
}

void Canvas::ApplyScreen(Vec2 screenSize, const std::optional<Rect2>& safeArea)
{
    m_screenSize = screenSize;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // Camera mode without a camera object falls back to the overlay placement.
    const SceneObject* camera = m_renderMode == EnRenderMode::Camera ? m_camera.Get() : nullptr;
    Rect2 area{0.0f, 0.0f, screenSize.x, screenSize.y};
    if (scaler != nullptr && scaler->IsColumn())
    {
        area = scaler->ComputeColumn(safeArea.value_or(area), m_scaleFactor);
    }
    else
    {
        m_scaleFactor = scaler != nullptr ? scaler->ComputeScaleFactor(screenSize) : 1.0f;
    }
    // The factor divides the size below and scales the node, so zero must not get through.
    if (m_scaleFactor <= 0.0f)
    {
        m_scaleFactor = 1.0f;
    }

    RectNode& rect = GetRectNode();
    if (!rect.IsDrivenByCanvas())
    {
        rect.SetIsDrivenByCanvas(true);
    }
    // The node is placed at the area's centre, so the pivot has to sit there too.
    if (rect.GetPivot() != Vec2(0.5f))
    {
        rect.SetPivot(Vec2(0.5f));
    }
    // 1920x1080 pixels at a factor of 2 make 960x540 units.
    const Vec2 units = Vec2(area.width, area.height) / m_scaleFactor;
    rect.SetSizeDelta(units);
    const Vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};

    Node& node = GetNode();
    Vec3 position{centre.x, centre.y, 0.0f};
    Quat rotation = QuatIdentity;
    float unitSize = m_scaleFactor;
    if (camera != nullptr)
    {
        const Node& eye = camera->GetNode();
        rotation = eye.GetRotation();
        position = eye.GetPosition() + eye.GetForward() * m_planeDistance;
        // The camera's own field of view when it has one, so a zoom keeps the canvas filling the view.
        const Camera* lens = camera->GetComponent<Camera>();
        const float fieldOfView = lens != nullptr ? lens->GetFieldOfView() : m_verticalFieldOfView;
        // Height of the view at the plane: a distance of 100 and 60 degrees give about 115.5, so
        // on a screen 1080 pixels high a pixel measures about 0.107 and a canvas unit at factor 2
        // about 0.214.
        const float viewHeight = 2.0f * m_planeDistance * std::tan(glm::radians(fieldOfView) * 0.5f);
        const float worldPerPixel = screenSize.y > 0.0f ? viewHeight / screenSize.y : 1.0f;
        unitSize = worldPerPixel * m_scaleFactor;
        // A column off the view's centre sits as far off it on the plane.
        position += (eye.GetRight() * (centre.x - screenSize.x * 0.5f) +
                     eye.GetUp() * (centre.y - screenSize.y * 0.5f)) *
                    worldPerPixel;
    }
    // Untouched placements keep every node's cached world matrix valid.
    if (!IsNear(node.GetPosition(), position))
    {
        node.SetPosition(position);
    }
    // A quaternion and its negative are the same rotation, hence the absolute value.
    if (std::abs(glm::dot(node.GetRotation(), rotation)) < 1.0f - 1e-7f)
    {
        node.SetRotation(rotation);
    }
    if (!IsNear(node.GetLocalScale(), Vec3(unitSize)))
    {
        node.SetLocalScale(Vec3(unitSize));
    }

    if (camera == nullptr)
    {
        m_screenFromWorld = Mat4(1.0f);
    }
    else
    {
        // Built after the node is placed, so that its inverse matches this call. Local units are
        // scaled to pixels first and then moved to the centre: (10, 0) at factor 2 around (960,
        // 540) lands on (980, 540).
        Mat4 toScreen(1.0f);
        toScreen = glm::translate(toScreen, Vec3(centre.x, centre.y, 0.0f));
        toScreen = glm::scale(toScreen, Vec3(m_scaleFactor));
        m_screenFromWorld = toScreen * node.GetWorldToLocal();
    }
}

} // namespace fr
