/*
 * Gathers the enabled static renderers under a root by material and block of space, then bakes
 * each group of two or more into meshes placed on new children of the root. Grouping finishes
 * before any child is made, so the new renderers never enter the walk that feeds them. Within a
 * group, sources are appended in turn and the running mesh is flushed when the next one would
 * overfill it.
 */
#include "engine/render/StaticBatcher.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <map>
#include <tuple>

namespace fr::StaticBatcher
{
namespace
{

struct GroupKey
{
    const Material* material;
    int x;
    int y;
    int z;

    // Orders keys by material address first, then block, so the order of the groups can differ
    // between runs.
    auto operator<=>(const GroupKey&) const = default;
};

int BlockOf(float coordinate, float blockSize)
{
    // Rounds down, not toward zero: with 120 m blocks, -5 falls in block -1 and 5 in block 0,
    // where a plain cast would put both in 0.
    return static_cast<int>(std::floor(coordinate / blockSize));
}

} // namespace

int Combine(SceneObject& root, const Options& options)
{
    const float blockSize = options.blockSize > 0.0f ? options.blockSize : 120.0f;
    std::map<GroupKey, std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>())
    {
        if (!renderer->IsStatic() || !renderer->IsEnabled() || !renderer->GetMesh() ||
            !renderer->GetSharedMaterial() || !renderer->GetMesh()->Validate().empty())
        {
            continue;
        }
        const Vec3 center = renderer->GetWorldBounds().GetCenter();
        groups[{renderer->GetSharedMaterial().get(), BlockOf(center.x, blockSize),
                BlockOf(center.y, blockSize), BlockOf(center.z, blockSize)}]
            .push_back(renderer);
    }

    const Mat4 worldToRoot = root.GetNode().GetWorldToLocal();
    int merged = 0;
    for (auto& [key, renderers] : groups)
    {
        if (renderers.size() < 2)
        {
            continue;
        }
        const std::shared_ptr<Material> material = renderers.front()->GetSharedMaterial();
        std::shared_ptr<Mesh> mesh;
        const auto flush = [&]()
        {
            if (mesh)
            {
                SceneObject& holder = root.CreateChild("Combined " + material->GetName());
                holder.AddComponent<MeshRenderer>(mesh, material).SetIsStatic(true);
                mesh.reset();
            }
        };
        for (MeshRenderer* renderer : renderers)
        {
            const Mesh& source = *renderer->GetMesh();
            // Checked only when a mesh is under way, so a source larger than the limit still goes
            // in whole.
            if (mesh && mesh->positions.size() + source.positions.size() > options.maxVertices)
            {
                flush();
            }
            if (!mesh)
            {
                mesh = std::make_shared<Mesh>();
            }
            // Source vertices go through world space into the root's space, the space of the
            // holder's parent.
            mesh->Append(source, worldToRoot * renderer->GetNode().GetLocalToWorld());
            // A later call skips this renderer because it is disabled.
            renderer->SetIsEnabled(false);
            ++merged;
        }
        flush();
    }
    return merged;
}

} // namespace fr::StaticBatcher
