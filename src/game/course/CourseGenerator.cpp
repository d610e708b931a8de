/*
 * Builds a course by chaining copies of template pieces end to end. GenerateCourse sets the fog,
 * sky and guide look, swaps the old container for a new inactive one and resets the cursor;
 * GenerateParts then walks the slots. AlignPart puts each copy on the joint held in m_NextPos and
 * m_NextRot, and that copy's exit marker moves the joint on for the next one. After the goal piece
 * the road lines are joined, the container is switched on and its meshes are merged. The template,
 * material and colour tables must be filled through the setters beforehand.
 */
#include "game/course/CourseGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/SceneManager.h"
#include "game/course/RoadLine.h"
#include "game/data/GameParam.h"
#include "game/data/SceneNames.h"

namespace fr
{
namespace
{

// Each table has as many slots as the value of Max, so Max itself has none and IndexIn turns it
// away.
constexpr std::size_t c_PartsCount = static_cast<std::size_t>(EnCourseParts::Max);
constexpr std::size_t c_GuideMatCount = static_cast<std::size_t>(EnCourceGuideMat::Max);
constexpr std::size_t c_FogColorCount = static_cast<std::size_t>(EnFogColor::Max);
constexpr std::size_t c_SkyboxMatCount = static_cast<std::size_t>(EnSkyboxMat::Max);
// Without an exit marker, the next piece starts this far on along world z.
constexpr float c_MissingExitStep = 10.0f;
constexpr float c_MergeBlockSize = 1200.0f;

// An index into an authored table, or -1 when it is outside it.
template <class E, class T>
int IndexIn(E value, const std::vector<T>& table)
{
    // Compared as a signed 64-bit number, so a negative value fails the test instead of becoming a
    // huge index. With a table of 5, 4 gives 4, while 5 and -1 both give -1.
    const auto index = static_cast<std::int64_t>(value);
    return index >= 0 && index < static_cast<std::int64_t>(table.size()) ? static_cast<int>(index) : -1;
}

} // namespace

// Every slot exists from the start, so the setters only assign, and an unset template reads as
// null in GenerateParts.
CourseGenerator::CourseGenerator()
    : m_CourseTemplates(c_PartsCount, nullptr), m_GuideMatList(c_GuideMatCount),
      m_FogColorList(c_FogColorCount), m_SkyboxMatList(c_SkyboxMatCount)
{
}

// Both generators point at the same templates and materials. The renderer is not carried over:
// OnCreate looks it up on the copy's own object.
CourseGenerator::CourseGenerator(const CourseGenerator& other)
    : Component(other), m_CourseTemplates(other.m_CourseTemplates), m_GuideMatList(other.m_GuideMatList),
      m_FogColorList(other.m_FogColorList), m_SkyboxMatList(other.m_SkyboxMatList)
{
}

// The template is not owned: it has to outlive every later GenerateCourse. A kind outside the
// table is ignored.
void CourseGenerator::SetCourseTemplate(EnCourseParts kind, const SceneObject* pieceTemplate)
{
    if (const int index = IndexIn(kind, m_CourseTemplates); index >= 0)
    {
        m_CourseTemplates[static_cast<std::size_t>(index)] = pieceTemplate;
    }
}

void CourseGenerator::SetGuideMat(EnCourceGuideMat index, std::shared_ptr<Material> material)
{
    if (const int i = IndexIn(index, m_GuideMatList); i >= 0)
    {
        m_GuideMatList[static_cast<std::size_t>(i)] = std::move(material);
    }
}

void CourseGenerator::SetFogColor(EnFogColor index, const Color4& color)
{
    if (const int i = IndexIn(index, m_FogColorList); i >= 0)
    {
        m_FogColorList[static_cast<std::size_t>(i)] = color;
    }
}

void CourseGenerator::SetSkyboxMat(EnSkyboxMat index, std::shared_ptr<Material> material)
{
    if (const int i = IndexIn(index, m_SkyboxMatList); i >= 0)
    {
        m_SkyboxMatList[static_cast<std::size_t>(i)] = std::move(material);
    }
}

void CourseGenerator::OnCreate()
{
    // May be null on an object without a renderer; ApplyPresentation then leaves the guide
    // material alone.
    m_Renderer = GetComponent<MeshRenderer>();
}

void CourseGenerator::GenerateCourse(bool isPreview)
{
    const LevelSettingsCourses* course = GameParam::Instance(*this).GetCurrentCourseSetting();
    if (course == nullptr)
    {
        // Leaves before anything is touched, so the previous course stays up and IsEnd() keeps its
        // last answer.
        return;
    }
    ApplyPresentation(course->guideMat, course->fogColor, course->skyboxMat);

    SceneManager& scenes = GetObject().GetManager();
    if (SceneObject* old = m_Course.Get())
    {
        // Switched off before it is handed over for destruction, and the reference is cleared, so
        // the old course is out of use before the new one is built.
        old->SetActive(false);
        scenes.Destroy(*old);
        m_Course.Reset();
    }
    SceneObject& container = scenes.CreateObject(std::string(m_CourseBaseName));
    container.SetParent(&GetObject(), true);
    // Stays inactive while the pieces are added and moved; GenerateParts switches it on once all
    // of them are in place.
    container.SetActive(false);
    m_Course.Reset(&container);

    m_isEnd = false;
    m_isStart = true;
    m_isPreview = isPreview;
    m_PartsIndex = 0;
    // The first joint is the generator's own placement, so moving or turning this object moves or
    // turns the whole course.
    m_NextPos = GetNode().GetPosition();
    m_NextRot = GetNode().GetRotation();
    GenerateParts();
}

void CourseGenerator::ApplyPresentation(EnCourceGuideMat guideMat, EnFogColor fogColor, EnSkyboxMat skyboxMat)
{
    RenderSettings* settings = RenderSettings::Find(GetEngine());
    // Fog, sky and guide are handled separately: an index outside its table leaves that one
    // setting as it was and the others still apply.
    if (const int fog = IndexIn(fogColor, m_FogColorList); fog >= 0 && settings != nullptr)
    {
        settings->SetFogColor(m_FogColorList[static_cast<std::size_t>(fog)]);
    }
    if (const int sky = IndexIn(skyboxMat, m_SkyboxMatList); sky >= 0 && settings != nullptr)
    {
        settings->SetSkyMaterial(m_SkyboxMatList[static_cast<std::size_t>(sky)]);
    }
    MeshRenderer* renderer = m_Renderer.Get();
    const int guide = IndexIn(guideMat, m_GuideMatList);
    if (renderer == nullptr || guide < 0)
    {
        return;
    }
    const auto& shared = renderer->GetSharedMaterial();
    const auto& source = m_GuideMatList[static_cast<std::size_t>(guide)];
    if (shared && source)
    {
        // Writes into the shared material instead of replacing it, so whatever else uses that
        // material changes too. Only the colour and the "_Cube" texture are taken over from the
        // source.
        shared->SetColor(source->GetColor());
        shared->SetTexture("_Cube", source->GetTexture("_Cube"));
    }
}

void CourseGenerator::GenerateParts()
{
    const LevelSettingsCourses* course = GameParam::Instance(*this).GetCurrentCourseSetting();
    SceneObject* container = m_Course.Get();
    if (course == nullptr || container == nullptr)
    {
        return;
    }
    const auto parts = course->GetParts();
    // Ends at the first Goal slot or after c_PartsMax slots. With the slots A, B, Goal, C, the
    // course is A, B and the goal piece, and C is not looked at; a list without a Goal still gets
    // the goal piece after the loop.
    while (m_PartsIndex < LevelSettingsCourses::c_PartsMax)
    {
        const EnCourseParts kind = parts[static_cast<std::size_t>(m_PartsIndex)];
        if (kind == EnCourseParts::Goal)
        {
            break;
        }
        const int index = IndexIn(kind, m_CourseTemplates);
        const SceneObject* pieceTemplate =
            index >= 0 ? m_CourseTemplates[static_cast<std::size_t>(index)] : nullptr;
        if (pieceTemplate == nullptr)
        {
            // An authoring slip: the course goes on without the piece rather than failing.
            Log::Warning(Format("Course piece {0} has no template; slot {1} is left out", ToString(kind),
                                m_PartsIndex + 1));
            // The joint is left where it was, so the next piece connects to the one before the
            // gap.
            ++m_PartsIndex;
            continue;
        }
        SceneObject& piece = InstantiateParts(false, *pieceTemplate, *container);
        // Named by slot, counted from one: index 4 starts with "05". A slot that was left out
        // therefore shows as a gap in the numbers.
        piece.SetName(Format("{0:00} {1}", m_PartsIndex + 1, ToString(kind)));
        AlignPart(piece);
        // The exit can only be read after AlignPart, because the marker moves with its piece.
        if (SceneObject* exit = piece.FindChild(SceneNames::c_NextPos))
        {
            m_NextPos = exit->GetNode().GetPosition();
            m_NextRot = exit->GetNode().GetRotation();
        }
        else
        {
            // Only the position moves on, from z 30 to 40 for instance; m_NextRot stays what it
            // was for this piece.
            m_NextPos.z += c_MissingExitStep;
        }
        ++m_PartsIndex;
    }
    // The goal template is read from slot 0. Its exit marker is not followed, so GetNextPos() ends
    // up at the joint where the goal piece begins.
    if (const SceneObject* goalTemplate = m_CourseTemplates[0])
    {
        AlignPart(InstantiateParts(false, *goalTemplate, *container));
    }
    else
    {
        Log::Warning("The goal piece has no template; the course has no finish");
    }
    // Has to wait until every piece, the goal included, is in its final place, because the points
    // are turned into world positions here.
    JoinRoadLines(*container);
    container->SetActive(true);
    // Static pieces merge per material so that the course draws in a handful of calls; the
    // blocks are large because a whole course has few vertices and fog hides what is far.
    StaticBatcher::Options merge;
    merge.blockSize = c_MergeBlockSize;
    StaticBatcher::Combine(*container, merge);
    m_isEnd = true;
    m_isStart = false;
}

// Relies on the container's children being in course order. Points where two pieces meet are not
// merged, so the line may hold the same point twice; RoadLineFollower copes with such zero-length
// segments.
void CourseGenerator::JoinRoadLines(const SceneObject& container)
{
    m_RoadLine.clear();
    for (int i = 0; i < container.GetChildCount(); ++i)
    {
        const SceneObject& piece = container.GetChild(i);
        if (const RoadLine* line = piece.GetComponent<RoadLine>())
        {
            for (const Vec3 point : line->GetPoints())
            {
                m_RoadLine.push_back(piece.GetNode().TransformPoint(point));
            }
        }
    }
}

void CourseGenerator::AlignPart(SceneObject& piece)
{
    Node& node = piece.GetNode();
    if (SceneObject* entry = piece.FindChild(SceneNames::c_PrevPos))
    {
        // The turn is the difference of the angles axis by axis. When both differ only in yaw, an
        // exit at 90 degrees and an entry at 30 turn the piece by 60.
        const Vec3 a = QuatToEuler(m_NextRot);
        const Vec3 b = entry->GetNode().GetEulerAngles();
        node.SetLocalRotation(node.GetLocalRotation() * EulerToQuat(a - b));
        // Must follow the rotation: turning the piece swings its entry marker around, and the
        // offset is measured from where the marker is now.
        node.SetPosition(node.GetPosition() + (m_NextPos - entry->GetNode().GetPosition()));
    }
    else
    {
        // Without an entry marker, the piece's own origin goes on the joint.
        node.SetPlacement(m_NextPos, m_NextRot);
    }
}

SceneObject& CourseGenerator::InstantiateParts(bool, const SceneObject& pieceTemplate, SceneObject& parent)
{
    return parent.GetManager().Instantiate(pieceTemplate, &parent);
}

} // namespace fr
