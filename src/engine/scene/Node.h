#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>

namespace fr
{

class SceneObject;

// The placement of a scene object: local position, rotation and scale relative to its parent,
// and the world placement derived from them. Children and parents are the object's own.
class Node
{
public:
    explicit Node(SceneObject& owner) : m_owner(&owner) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    SceneObject& GetObject() const { return *m_owner; }
    Node* GetParent() const;
    int GetChildCount() const;
    Node& GetChild(int index) const;
    // A direct child by name, or a path of names "Body/Wheel FL"; null when there is none.
    Node* Find(std::string_view path) const;
    // Re-parents; with keepWorld the world placement stays, otherwise the local one does.
    void SetParent(Node* parent, bool keepWorld = true);
    bool IsChildOf(const Node& ancestor) const;

    Vec3 GetLocalPosition() const { return m_localPosition; }
    Quat GetLocalRotation() const { return m_localRotation; }
    Vec3 GetLocalScale() const { return m_localScale; }
    Vec3 GetLocalEulerAngles() const { return QuatToEuler(m_localRotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    void SetLocalPlacement(Vec3 position, const Quat& rotation);

    Vec3 GetPosition() const;
    Quat GetRotation() const;
    Vec3 GetEulerAngles() const { return QuatToEuler(GetRotation()); }
    Vec3 GetLossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPlacement(Vec3 position, const Quat& rotation);

    Vec3 GetForward() const { return GetRotation() * Axis::Forward; }
    Vec3 GetRight() const { return GetRotation() * Axis::Right; }
    Vec3 GetUp() const { return GetRotation() * Axis::Up; }

    const Mat4& GetLocalToWorld() const;
    Mat4 GetWorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return GetRotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const;

    // Changes whenever the world placement of this node changes (its own or an ancestor's).
    std::uint64_t GetChangeStamp() const { return m_changeStamp; }

private:
    friend class SceneObject;
    void MarkChanged();
    void UpdateWorld() const;

    SceneObject* m_owner;
    Vec3 m_localPosition{0.0f};
    Quat m_localRotation = QuatIdentity;
    Vec3 m_localScale{1.0f};
    mutable Mat4 m_localToWorld{1.0f};
    mutable Quat m_worldRotation = QuatIdentity;
    mutable bool m_isWorldDirty = true;
    std::uint64_t m_changeStamp = 1;
};

} // namespace fr
