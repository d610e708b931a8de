/*
 * Keeps a node's local placement as the source of truth and derives its world matrix and rotation
 * on demand. Setters write local values and mark the subtree dirty; the first world read
 * afterwards recomputes the node, pulling its ancestors up to date on the way. World setters
 * convert into the parent's space and end in the local setters. The hierarchy itself lives in the
 * owning scene objects, so parent and child lookups go through them.
 */
#include "engine/scene/Node.h"

#include "engine/scene/SceneObject.h"

namespace fr
{
namespace
{
// One counter serves all nodes, so no two changes share a stamp, even on different nodes.
std::uint64_t NextChangeStamp()
{
    static std::uint64_t stamp = 1;
    return ++stamp;
}
} // namespace

Node* Node::GetParent() const
{
    SceneObject* parent = m_owner->GetParent();
    return parent != nullptr ? &parent->GetNode() : nullptr;
}

int Node::GetChildCount() const
{
    return m_owner->GetChildCount();
}

Node& Node::GetChild(int index) const
{
    return m_owner->GetChild(index).GetNode();
}

Node* Node::Find(std::string_view path) const
{
    SceneObject* found = m_owner->FindChild(path);
    return found != nullptr ? &found->GetNode() : nullptr;
}

void Node::SetParent(Node* parent, bool keepWorld)
{
    m_owner->SetParent(parent != nullptr ? &parent->GetObject() : nullptr, keepWorld);
}

// A node counts as a child of itself, since the walk starts at this.
bool Node::IsChildOf(const Node& ancestor) const
{
    for (const Node* node = this; node != nullptr; node = node->GetParent())
    {
        if (node == &ancestor)
        {
            return true;
        }
    }
    return false;
}

void Node::MarkChanged()
{
    // A dirty node's descendants are dirty too, so the walk can stop there; the stamp still
    // moves so that observers polling it see every change.
    m_changeStamp = NextChangeStamp();
    // Stopping here relies on UpdateWorld cleaning the parent before the child: no clean node can
    // sit below a dirty one. The descendants' stamps stay as they are in this case.
    if (m_isWorldDirty)
    {
        return;
    }
    m_isWorldDirty = true;
    for (int i = 0; i < GetChildCount(); ++i)
    {
        GetChild(i).MarkChanged();
    }
}

void Node::SetLocalPosition(Vec3 position)
{
    m_localPosition = position;
    MarkChanged();
}

void Node::SetLocalRotation(const Quat& rotation)
{
    m_localRotation = glm::normalize(rotation);
    MarkChanged();
}

void Node::SetLocalScale(Vec3 scale)
{
    m_localScale = scale;
    MarkChanged();
}

// Sets both parts with a single walk over the subtree, where two separate setters would each call
// MarkChanged.
void Node::SetLocalPlacement(Vec3 position, const Quat& rotation)
{
    m_localPosition = position;
    m_localRotation = glm::normalize(rotation);
    MarkChanged();
}

void Node::UpdateWorld() const
{
    if (!m_isWorldDirty)
    {
        return;
    }
    const Mat4 local = Compose(m_localPosition, m_localRotation, m_localScale);
    if (const Node* parent = GetParent())
    {
        m_localToWorld = parent->GetLocalToWorld() * local;
        // Rotation is chained apart from the matrix, so scale never has to be stripped out of it;
        // normalizing keeps rounding errors from growing down a deep tree.
        m_worldRotation = glm::normalize(parent->GetRotation() * m_localRotation);
    }
    else
    {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
    }
    m_isWorldDirty = false;
}

const Mat4& Node::GetLocalToWorld() const
{
    UpdateWorld();
    return m_localToWorld;
}

Mat4 Node::GetWorldToLocal() const
{
    // Computed afresh on each call, so keep the result when converting many points. It needs a
    // non-zero scale on this node and its ancestors, as a flattened matrix has no inverse.
    return glm::inverse(GetLocalToWorld());
}

Vec3 Node::GetPosition() const
{
    return Vec3(GetLocalToWorld()[3]);
}

Quat Node::GetRotation() const
{
    UpdateWorld();
    return m_worldRotation;
}

Vec3 Node::GetLossyScale() const
{
    const Mat4& m = GetLocalToWorld();
    // The lengths of the matrix's axis columns, so signs are lost: a scale of -2 reads as 2.
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Node::SetPosition(Vec3 position)
{
    const Node* parent = GetParent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

void Node::SetRotation(const Quat& rotation)
{
    const Node* parent = GetParent();
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->GetRotation()) * rotation : rotation);
}

void Node::SetPlacement(Vec3 position, const Quat& rotation)
{
    const Node* parent = GetParent();
    if (parent == nullptr)
    {
        SetLocalPlacement(position, rotation);
        return;
    }
    // Undoes the parent's rotation first: under a parent turned 90 degrees about an axis, a world
    // turn of 120 about the same axis is stored as 30.
    SetLocalPlacement(parent->InverseTransformPoint(position),
                      glm::inverse(parent->GetRotation()) * rotation);
}

Vec3 Node::TransformPoint(Vec3 local) const
{
    return Vec3(GetLocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Node::InverseTransformPoint(Vec3 world) const
{
    return Vec3(GetWorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Node::InverseTransformDirection(Vec3 world) const
{
    // Only rotation is undone, so the vector keeps its length whatever the scale, and position
    // plays no part.
    return glm::inverse(GetRotation()) * world;
}

} // namespace fr
