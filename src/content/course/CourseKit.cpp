/*
 * Creates the course's shared materials once and registers one template builder per piece kind,
 * then hands the templates and the colour tables to a course generator. A builder does its work
 * only when its template is prepared: it asks Shared for the shape, which is made and cached at
 * that point, and passes it on with the shared materials. The builders keep a plain pointer to
 * Shared, so the kit has to outlive any template that may still be built.
 */
#include "content/course/CourseKit.h"

#include "content/course/CoinTemplate.h"
#include "content/course/CoursePalette.h"
#include "content/course/GroundCity.h"
#include "content/course/PieceTemplates.h"
#include "content/course/TrackCatalog.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"

#include <optional>

namespace fr
{

struct CourseKit::Shared
{
    // A piece's shape, made the first time the piece is laid or asked about.
    TrackPieceShape& Shape(EnCourseParts kind)
    {
        // The kind must be below Max, as nothing is checked here; GetShape swaps an out-of-range
        // kind before it calls.
        std::optional<TrackPieceShape>& shape = shapes[static_cast<std::size_t>(kind)];
        if (!shape)
        {
            shape = TrackCatalog::Make(kind);
        }
        // The array never moves its elements, so this reference lasts as long as the kit. It is
        // not const because building the template moves the meshes out of it.
        return *shape;
    }

    std::array<std::optional<TrackPieceShape>, static_cast<std::size_t>(EnCourseParts::Max)> shapes;
    PieceMaterials pieces;
    std::shared_ptr<Material> coin;
    std::array<std::shared_ptr<Material>, static_cast<std::size_t>(EnCourceGuideMat::Max)> guides;
    std::array<std::shared_ptr<Material>, static_cast<std::size_t>(EnSkyboxMat::Max)> skies;
};

CourseKit::CourseKit(SceneManager& scenes) : m_Scenes(scenes), m_Shared(std::make_unique<Shared>())
{
    m_GuideMaterial = CoursePalette::MakeSharedGuideMaterial();
    // The guide entry is the same object as m_GuideMaterial, so recolouring that one material
    // changes the guides of every piece built from these templates.
    m_Shared->pieces = {CoursePalette::MakeRoadMaterial(), m_GuideMaterial, CoursePalette::MakeWallMaterial(),
                        CoursePalette::MakeDecorMaterial()};
    m_Shared->coin = CoursePalette::MakeCoinMaterial();
    for (std::size_t i = 0; i < m_Shared->guides.size(); ++i)
    {
        m_Shared->guides[i] = CoursePalette::MakeGuideMat(static_cast<EnCourceGuideMat>(i));
    }
    for (std::size_t i = 0; i < m_Shared->skies.size(); ++i)
    {
        m_Shared->skies[i] = CoursePalette::MakeSkyboxMat(static_cast<EnSkyboxMat>(i));
    }

    // A stage lays a few of the kinds: each template is built when first laid.
    for (std::size_t i = 0; i < m_PieceTemplates.size(); ++i)
    {
        const auto kind = static_cast<EnCourseParts>(i);
        // The loop's kind is captured by value, since the builder runs long after the loop has
        // ended.
        m_PieceTemplates[i] =
            &scenes.CreateTemplate(ToString(kind), [shared = m_Shared.get(), kind](SceneObject& root)
                                   { PieceTemplates::Build(root, shared->Shape(kind), shared->pieces); });
    }
    m_CoinTemplate = &CoinTemplate::Make(scenes.Templates(), m_Shared->coin);
}

CourseKit::~CourseKit() = default;

const SceneObject* CourseKit::GetPieceTemplate(EnCourseParts kind) const
{
    const auto index = static_cast<std::size_t>(kind);
    if (index >= m_PieceTemplates.size())
    {
        return nullptr;
    }
    // Prepared before it is returned, so the caller can read the template's children at once.
    m_Scenes.PrepareTemplate(*m_PieceTemplates[index]);
    return m_PieceTemplates[index];
}

const TrackPieceShape& CourseKit::GetShape(EnCourseParts kind) const
{
    const auto index = static_cast<std::size_t>(kind);
    // A reference cannot be null, so an out-of-range kind gets the goal's shape where
    // GetPieceTemplate would return null.
    return m_Shared->Shape(index < m_PieceTemplates.size() ? kind : EnCourseParts::Goal);
}

CourseGenerator& CourseKit::AddCourseGenerator(SceneObject& object) const
{
    // Draws nothing itself: it carries the guide material that every piece shares.
    object.AddComponent<MeshRenderer>(nullptr, m_GuideMaterial);
    auto& generator = object.AddComponent<CourseGenerator>();
    for (std::size_t i = 0; i < m_PieceTemplates.size(); ++i)
    {
        // Handed over without preparing them, which keeps kinds that are never laid from being
        // built here.
        generator.SetCourseTemplate(static_cast<EnCourseParts>(i), m_PieceTemplates[i]);
    }
    for (std::size_t i = 0; i < m_Shared->guides.size(); ++i)
    {
        generator.SetGuideMat(static_cast<EnCourceGuideMat>(i), m_Shared->guides[i]);
    }
    for (int i = 0; i < static_cast<int>(EnFogColor::Max); ++i)
    {
        generator.SetFogColor(static_cast<EnFogColor>(i),
                              CoursePalette::FogColor(static_cast<EnFogColor>(i)));
    }
    for (std::size_t i = 0; i < m_Shared->skies.size(); ++i)
    {
        generator.SetSkyboxMat(static_cast<EnSkyboxMat>(i), m_Shared->skies[i]);
    }
    return generator;
}

SceneObject& CourseKit::CreateGround(Scene& scene, Vec3 centre) const
{
    // The ground height is an offset from centre, not a fixed level: a centre at y = 20 puts the
    // ground at -130.
    return GroundCity::Create(scene, centre + Vec3{0.0f, c_GroundHeight, 0.0f});
}

} // namespace fr
