#pragma once

#include "content/course/TrackPieceShape.h"
#include "game/data/LevelEnums.h"

#include <array>
#include <memory>

namespace fr
{

class CourseGenerator;
class Material;
class Scene;
class SceneManager;
class SceneObject;

// Everything the main game scene needs of the course: the 98 piece templates (goal included),
// the coin template, the guide, fog and sky tables, and the ground with its city. The templates
// live in the engine's template store; a piece's meshes and colliders are made the first time it
// is laid (or its template or shape is asked for) and shared by every copy.
class CourseKit
{
public:
    static constexpr float c_GroundHeight = -150.0f;

    // Makes the templates in scenes' template store.
    explicit CourseKit(SceneManager& scenes);
    CourseKit(const CourseKit&) = delete;
    CourseKit& operator=(const CourseKit&) = delete;
    ~CourseKit();

    const SceneObject* GetPieceTemplate(EnCourseParts kind) const;
    // The kit's description of a piece: its centre line and coin spots in its own space.
    const TrackPieceShape& GetShape(EnCourseParts kind) const;
    // The coin template; the scene may still tune it (its sound, say) before coins are copied.
    SceneObject& GetCoinTemplate() const { return *m_CoinTemplate; }
    const std::shared_ptr<Material>& GetGuideMaterial() const { return m_GuideMaterial; }

    // Gives object a course generator with every table filled, and the renderer that carries the
    // shared guide material the generator recolours.
    CourseGenerator& AddCourseGenerator(SceneObject& object) const;
    // The ground far below the course, tagged "Ground": a collider and a city of lights.
    // Made in scene, which may still be being built.
    SceneObject& CreateGround(Scene& scene, Vec3 centre) const;

private:
    struct Shared;

    SceneManager& m_Scenes;
    // Held by the templates' builders, which run later.
    std::unique_ptr<Shared> m_Shared;
    std::shared_ptr<Material> m_GuideMaterial;
    std::array<SceneObject*, static_cast<std::size_t>(EnCourseParts::Max)> m_PieceTemplates{};
    SceneObject* m_CoinTemplate = nullptr;
};

} // namespace fr
