#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/data/LevelEnums.h"

#include <memory>
#include <string_view>
#include <vector>

namespace fr
{

class Material;
class MeshRenderer;
class SceneObject;

// Builds the current stage's course in one call: a copy of each listed piece's template, turned
// and moved so that its entry marker "PrevPos" meets the exit marker "NextPos" of the piece
// before it, always closed by the goal piece. It also sets the stage's fog colour, sky and the
// colour of the guide material that every piece's guides share.
class CourseGenerator : public Component
{
public:
    static constexpr std::string_view m_CourseBaseName = "Courses";

    CourseGenerator();
    // Copies the scene settings; a copy has built nothing yet.
    CourseGenerator(const CourseGenerator& other);

    // Scene settings, indexed by the level database's enumerations.
    void SetCourseTemplate(EnCourseParts kind, const SceneObject* pieceTemplate);
    void SetGuideMat(EnCourceGuideMat index, std::shared_ptr<Material> material);
    void SetFogColor(EnFogColor index, const Color4& color);
    void SetSkyboxMat(EnSkyboxMat index, std::shared_ptr<Material> material);
    const std::vector<const SceneObject*>& GetCourseTemplates() const { return m_CourseTemplates; }
    const std::vector<std::shared_ptr<Material>>& GetGuideMatList() const { return m_GuideMatList; }
    const std::vector<Color4>& GetFogColorList() const { return m_FogColorList; }
    const std::vector<std::shared_ptr<Material>>& GetSkyboxMatList() const { return m_SkyboxMatList; }

    // Builds the course of the current stage; IsEnd() is true when it returns. Without a current
    // course record nothing changes.
    void GenerateCourse(bool isPreview);
    bool IsEnd() const { return m_isEnd; }
    bool IsPreview() const { return m_isPreview; }
    // The container of the current course's pieces; null before the first course.
    SceneObject* GetCourse() const { return m_Course.Get(); }
    // The line a car takes through the built course in the world, entry to goal, from the pieces'
    // road lines; empty when the pieces carry none.
    const std::vector<Vec3>& GetRoadLine() const { return m_RoadLine; }
    Vec3 GetNextPos() const { return m_NextPos; }
    Quat GetNextRot() const { return m_NextRot; }

    // A copy of pieceTemplate as a child of parent, keeping the template's local placement.
    SceneObject& InstantiateParts(bool isPreview, const SceneObject& pieceTemplate, SceneObject& parent);

    void OnCreate() override;

private:
    void GenerateParts();
    void AlignPart(SceneObject& piece);
    void JoinRoadLines(const SceneObject& container);
    void ApplyPresentation(EnCourceGuideMat guideMat, EnFogColor fogColor, EnSkyboxMat skyboxMat);

    std::vector<const SceneObject*> m_CourseTemplates;
    std::vector<std::shared_ptr<Material>> m_GuideMatList;
    std::vector<Color4> m_FogColorList;
    std::vector<std::shared_ptr<Material>> m_SkyboxMatList;
    bool m_isEnd = false;
    bool m_isStart = false;
    bool m_isPreview = false;
    int m_PartsIndex = 0;
    Vec3 m_NextPos{0.0f};
    Quat m_NextRot = QuatIdentity;
    std::vector<Vec3> m_RoadLine;
    Ref<MeshRenderer> m_Renderer;
    Ref<SceneObject> m_Course;
};

} // namespace fr
