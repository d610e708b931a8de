/*
 * Gives physics tests an engine of their own, builders for a floor and boxes, and components that
 * watch or drive a body. A test builds its objects through the scene manager, then calls RunSteps,
 * which feeds the engine frames of length Step. During those frames StepHook runs the test's code
 * and EventLog gathers what its object is told, so expectations belong after the run.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fr::testing
{

// Runs a function in every physics step, before the world steps.
class StepHook : public Component
{
public:
    explicit StepHook(std::function<void()> onStep) : m_onStep(std::move(onStep)) {}
    void OnFixedUpdate() override { m_onStep(); }

private:
    std::function<void()> m_onStep;
};

// Notes every contact and trigger event its object receives, as the other object's name.
class EventLog : public Component
{
public:
    void OnCollisionBegin(const Collision& collision) override
    {
        collisions.push_back(collision.GetOther().GetName());
        // Only the newest contact is kept whole; of the earlier ones just the names remain, in the
        // order they came.
        lastCollision = collision;
    }
    void OnTriggerEnter(SceneObject& other) override { triggers.push_back(other.GetName()); }

    std::vector<std::string> collisions;
    std::vector<std::string> triggers;
    Collision lastCollision;
};

// A flat square of triangles centred on the origin at height y, cells of one unit.
inline std::shared_ptr<TriangleMeshData> MakeGrid(int cells, float y = 0.0f)
{
    auto mesh = std::make_shared<TriangleMeshData>();
    // Half the side length shifts the grid onto the origin: 20 cells give vertices from -10 to 10
    // on x and z.
    const float half = static_cast<float>(cells) * 0.5f;
    for (int z = 0; z <= cells; ++z)
    {
        for (int x = 0; x <= cells; ++x)
        {
            mesh->vertices.push_back({static_cast<float>(x) - half, y, static_cast<float>(z) - half});
        }
    }
    // Vertices were added row by row along x, with cells + 1 in each row. For 2 cells, at(1, 2) is
    // 2 * 3 + 1 = 7.
    const auto at = [cells](int x, int z)
    {
        return static_cast<std::uint32_t>(z * (cells + 1) + x);
    };
    for (int z = 0; z < cells; ++z)
    {
        for (int x = 0; x < cells; ++x)
        {
            // Wound so that the faces look up.
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    return mesh;
}

class PhysicsFixture : public ::testing::Test
{
protected:
    static constexpr float Step = 0.02f;

    SceneObject& AddFloor(const std::string& name = "Floor", int cells = 20)
    {
        SceneObject& floor = scenes.CreateObject(name);
        floor.AddComponent<MeshCollider>(MakeGrid(cells));
        return floor;
    }

    SceneObject& AddBox(const std::string& name, Vec3 position, float mass = 1.0f, Vec3 size = Vec3(1.0f))
    {
        SceneObject& box = scenes.CreateObject(name);
        box.GetNode().SetPosition(position);
        box.AddComponent<BoxCollider>(size);
        box.AddComponent<RigidBody>(mass);
        return box;
    }

    void RunSteps(int steps) { engine.RunFrames(steps, Step); }

    Engine engine;
    // Members are initialised in declaration order, so engine has to stay above the two references
    // taken from it.
    PhysicsWorld& physics = engine.AddModule<PhysicsWorld>();
    SceneManager& scenes = engine.GetScenes();
};

} // namespace fr::testing
