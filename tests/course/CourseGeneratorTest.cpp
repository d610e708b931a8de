/*
 * Checks what the course generator builds from a level record: the order and names of the pieces,
 * how each entry joins the exit before it, what happens when a marker is absent, how a new course
 * replaces the old one, and the guide, fog and sky settings. Each test installs a database first,
 * because that also sets up the context and the play level that picks the record. It then makes a
 * generator, swaps in templates if it needs them, calls GenerateCourse(false) and reads the result
 * through Pieces and GetCourse. The last test runs through the whole range of kinds and compares
 * the placed pieces with the kit's shapes.
 */
#include "content/course/TrackFamily.h"
#include "course/CourseFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"

namespace fr::test
{
namespace
{

// Uses EXPECT on each axis, so one failure still reports the other two and the test goes on.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

using CourseGeneratorTest = CourseFixture;

// The plain straight of a kind's family.
EnCourseParts StraightOf(EnCourseParts kind)
{
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point here when a kind is added. Plain breaks out to the shared return below.
    switch (TrackFamily::Of(kind).kind)
    {
    case TrackFamily::EnKind::Middle:
        return EnCourseParts::M_ST;
    case TrackFamily::EnKind::Hard:
        return EnCourseParts::H_ST;
    case TrackFamily::EnKind::Plain:
        break;
    }
    return EnCourseParts::ST;
}

TEST_F(CourseGeneratorTest, GoalFirstBuildsTheGoalAloneAtTheGeneratorsPlacement)
{
    // A Goal ends the course where it stands, so the two ST slots after it must not be built and
    // one piece is left.
    UseCourses({{{"Goal", "ST", "ST"}}});
    CourseGenerator& generator = MakeGenerator(Vec3{5.0f, 2.0f, -3.0f}, 30.0f);
    generator.GenerateCourse(false);
    EXPECT_TRUE(generator.IsEnd());
    const auto pieces = Pieces(generator);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->GetName(), "Goal");
    // The generator's placement is where the entry marker must land, which need not be the piece's
    // own origin, so the marker is what gets compared.
    ExpectNear(pieces[0]->FindChild("PrevPos")->GetNode().GetPosition(), Vec3{5.0f, 2.0f, -3.0f}, 1e-4f,
               "entry");
    EXPECT_LT(Angle(pieces[0]->GetNode().GetRotation(), EulerToQuat(0.0f, 30.0f, 0.0f)), 0.01f);
    EXPECT_TRUE(generator.GetCourse()->IsActiveSelf());
    EXPECT_EQ(generator.GetCourse()->GetName(), "Courses");
    EXPECT_EQ(generator.GetCourse()->GetParent(), &generator.GetObject());
}

TEST_F(CourseGeneratorTest, ThirtyFilledSlotsGiveThirtyNumberedPiecesAndTheGoal)
{
    // The list has no Goal of its own; the one expected at the end is added by the generator.
    std::vector<std::string> parts = {"ST", "L45", "R45", "ST_SHORT", "ST", "ST", "M_L90", "M_R90"};
    while (parts.size() < 30)
    {
        // Eight parts are already there, so the first pass sees size 8, which is even, and adds
        // H_ST as piece 09. The kinds then alternate up to size 29, which adds ST_SHORT as piece
        // 30.
        parts.push_back(parts.size() % 2 == 0 ? "H_ST" : "ST_SHORT");
    }
    UseCourses({{parts}});
    CourseGenerator& generator = MakeGenerator();
    generator.GenerateCourse(false);
    // Written out, not built with the generator's own format: two digits from 01, a space, the kind.
    const std::vector<std::string> expected = {
        "01 ST",    "02 L45",      "03 R45",  "04 ST_SHORT", "05 ST",   "06 ST",
        "07 M_L90", "08 M_R90",    "09 H_ST", "10 ST_SHORT", "11 H_ST", "12 ST_SHORT",
        "13 H_ST",  "14 ST_SHORT", "15 H_ST", "16 ST_SHORT", "17 H_ST", "18 ST_SHORT",
        "19 H_ST",  "20 ST_SHORT", "21 H_ST", "22 ST_SHORT", "23 H_ST", "24 ST_SHORT",
        "25 H_ST",  "26 ST_SHORT", "27 H_ST", "28 ST_SHORT", "29 H_ST", "30 ST_SHORT",
        "Goal"};
    std::vector<std::string> names;
    for (const SceneObject* piece : Pieces(generator))
    {
        names.push_back(piece->GetName());
    }
    // Comparing the whole lists checks the count, the order and the numbering at once. The goal
    // carries no number.
    EXPECT_EQ(names, expected);
}

// A piece template with only the markers asked for.
SceneObject& MarkerTemplate(SceneManager& scenes, bool hasEntry, bool hasExit)
{
    // The piece is created in the template scene, which owns it; the caller only gets a reference
    // to hand to SetCourseTemplate.
    SceneObject& piece = scenes.Templates().CreateObject("Bare");
    if (hasEntry)
    {
        SceneObject& entry = piece.CreateChild("PrevPos");
        // The entry is both moved back and turned by 90 degrees, so placing a piece by this marker
        // works only if both its offset and its rotation are taken into account.
        entry.GetNode().SetLocalPlacement(Vec3{0.0f, 0.0f, -2.0f}, EulerToQuat(0.0f, 90.0f, 0.0f));
    }
    if (hasExit)
    {
        SceneObject& exit = piece.CreateChild("NextPos");
        exit.GetNode().SetLocalPosition(Vec3{0.0f, 0.0f, 20.0f});
    }
    return piece;
}

// The first piece has an entry but no exit. With a yaw of 90 the course heads along X, so a step
// along the heading would change x and leave z at 0. Expecting (1, 0, 10) therefore proves that
// the step of ten follows world Z whatever the heading is.
TEST_F(CourseGeneratorTest, WithoutAnExitTheNextPieceStartsTenUnitsOnAlongWorldZ)
{
    UseCourses({{{"ST", "ST_SHORT"}}});
    CourseGenerator& generator = MakeGenerator(Vec3{1.0f, 0.0f, 0.0f}, 90.0f);
    // The template must be replaced before the course is generated. Only ST is replaced; ST_SHORT
    // keeps the kit's template and so has the PrevPos marker that is measured below.
    generator.SetCourseTemplate(EnCourseParts::ST, &MarkerTemplate(m_Engine.GetScenes(), true, false));
    generator.GenerateCourse(false);
    const auto pieces = Pieces(generator);
    // Two pieces and the goal.
    ASSERT_EQ(pieces.size(), 3u);
    const Node& secondEntry = pieces[1]->FindChild("PrevPos")->GetNode();
    ExpectNear(secondEntry.GetPosition(), Vec3{1.0f, 0.0f, 10.0f}, 1e-4f, "second entry");
    EXPECT_LT(Angle(secondEntry.GetRotation(), EulerToQuat(0.0f, 90.0f, 0.0f)), 0.01f) << "same rotation";
}

// With no PrevPos marker the piece's origin takes the position and rotation that the entry would
// have had. The exit marker is still present, so the second piece starts at the first one's
// NextPos, 20 units along the turned piece.
TEST_F(CourseGeneratorTest, WithoutAnEntryThePieceSitsOnThePlacementPoint)
{
    UseCourses({{{"ST", "ST"}}});
    CourseGenerator& generator = MakeGenerator(Vec3{0.0f, 3.0f, 4.0f}, -45.0f);
    generator.SetCourseTemplate(EnCourseParts::ST, &MarkerTemplate(m_Engine.GetScenes(), false, true));
    generator.GenerateCourse(false);
    const auto pieces = Pieces(generator);
    ASSERT_EQ(pieces.size(), 3u);
    ExpectNear(pieces[0]->GetNode().GetPosition(), Vec3{0.0f, 3.0f, 4.0f}, 1e-4f, "first origin");
    EXPECT_LT(Angle(pieces[0]->GetNode().GetRotation(), EulerToQuat(0.0f, -45.0f, 0.0f)), 0.01f);
    // The expected point is read from the placed marker in world space, so it already includes the
    // first piece's position and its turn of -45 degrees.
    ExpectNear(pieces[1]->GetNode().GetPosition(), pieces[0]->FindChild("NextPos")->GetNode().GetPosition(),
               1e-4f, "second origin on the first exit");
}

TEST_F(CourseGeneratorTest, TwoRequestsInOneFrameLeaveOneActiveContainer)
{
    UseCourses({{{"ST", "L90"}}});
    CourseGenerator& generator = MakeGenerator();
    generator.GenerateCourse(false);
    // The pointer stays usable after the second request because the old container is only marked
    // for destruction then. It must not be read once the frame below has run.
    SceneObject* first = generator.GetCourse();
    generator.GenerateCourse(false);
    EXPECT_FALSE(first->IsActiveSelf()) << "the old course hides at once";
    EXPECT_TRUE(first->IsDestroyPending());
    // The frame carries out the pending destruction, which is why the generator has a single child
    // afterwards.
    m_Engine.Frame(0.02f);
    int active = 0;
    for (int i = 0; i < generator.GetObject().GetChildCount(); ++i)
    {
        const SceneObject& child = generator.GetObject().GetChild(i);
        // The && binds tighter than the conditional operator, so this adds 1 only for a child that
        // is named Courses and is active too.
        active += child.GetName() == "Courses" && child.IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 1);
    EXPECT_EQ(generator.GetObject().GetChildCount(), 1);
    // ST, L90 and the goal; pieces of the first course would raise the count.
    EXPECT_EQ(Pieces(generator).size(), 3u);
}

TEST_F(CourseGeneratorTest, PresentationFollowsTheStageAndOutOfRangeIndexesKeepThePrevious)
{
    // The look fields are pasted into the JSON as they stand, so names carry their own quotes
    // while 7, 8 and 5 arrive as plain numbers. Those lie outside the lists, and the second course
    // must leave the look of the first in place.
    UseCourses({{{"ST"}, "\"Green\"", "\"Pink\"", "\"Skybox3_GREEN\""}, {{"ST"}, "7", "8", "5"}});
    CourseGenerator& generator = MakeGenerator();
    generator.GenerateCourse(false);
    const auto& guide = Kit().GetGuideMaterial();
    const auto& green = generator.GetGuideMatList()[static_cast<std::size_t>(EnCourceGuideMat::Green)];
    // The guide is compared by colour and cube texture, as the kit's shared material is a
    // different object from the list entry. The sky below is compared as the very same material.
    EXPECT_EQ(guide->GetColor(), green->GetColor());
    EXPECT_EQ(guide->GetTexture("_Cube"), green->GetTexture("_Cube"));
    EXPECT_EQ(m_Look.GetFogColor(), generator.GetFogColorList()[static_cast<std::size_t>(EnFogColor::Pink)]);
    const auto sky = generator.GetSkyboxMatList()[static_cast<std::size_t>(EnSkyboxMat::Skybox3_GREEN)];
    EXPECT_EQ(m_Look.GetSkyMaterial(), sky);

    // The same generator runs again on stage 2, so the values from stage 1 are there to be kept.
    GameParam::Instance(m_Engine).SetPlayLevel(2);
    generator.GenerateCourse(false);
    EXPECT_EQ(guide->GetColor(), green->GetColor()) << "guideMat 7 keeps the colour";
    EXPECT_EQ(m_Look.GetFogColor(), generator.GetFogColorList()[static_cast<std::size_t>(EnFogColor::Pink)]);
    EXPECT_EQ(m_Look.GetSkyMaterial(), sky);
    EXPECT_TRUE(generator.IsEnd()) << "the course itself is still built";
}

TEST_F(CourseGeneratorTest, NoCourseRecordChangesNothing)
{
    // A database the loader would refuse; the generator still copes with it.
    UseDatabase(LevelSettings{});
    CourseGenerator& generator = MakeGenerator();
    generator.GenerateCourse(false);
    // Without a record the build never reaches its end, and not even an empty container is made.
    EXPECT_FALSE(generator.IsEnd());
    EXPECT_EQ(generator.GetCourse(), nullptr);
}

// Every template followed by its family's straight: the exit meets the next entry, the road's
// edges meet, the collider is there, and the coin positions lie on the piece's road.
TEST_F(CourseGeneratorTest, EveryTemplateChainsHasItsColliderAndKeepsItsCoinsOnTheRoad)
{
    // UseCourses numbers its records from 1 and this loop also starts at 1, so the course at level
    // i is the one around kind i. Kind 0 is the goal and gets no record of its own.
    std::vector<CourseRecord> courses;
    for (int i = 1; i < static_cast<int>(EnCourseParts::Max); ++i)
    {
        const auto kind = static_cast<EnCourseParts>(i);
        courses.push_back({{"ST_SHORT", ToString(kind), ToString(StraightOf(kind))}});
    }
    UseCourses(courses);
    CourseGenerator& generator = MakeGenerator(Vec3{3.0f, 1.0f, 2.0f}, 20.0f);
    for (int i = 0; i < static_cast<int>(EnCourseParts::Max); ++i)
    {
        const auto kind = static_cast<EnCourseParts>(i);
        SCOPED_TRACE(ToString(kind));
        // The goal has no course of its own, so it borrows level 1.
        GameParam::Instance(m_Engine).SetPlayLevel(i == 0 ? 1 : i);
        generator.GenerateCourse(false);
        const auto pieces = Pieces(generator);
        // ST_SHORT, the kind under test, its family's straight and the goal. The assert also
        // guards the fixed indexes used below.
        ASSERT_EQ(pieces.size(), 4u);
        // The goal ends every course, so it is checked as the last piece of the first course.
        SceneObject& piece = i == 0 ? *pieces[3] : *pieces[1];
        // The shape is in the piece's own space, so its points go through the node's transform
        // before they are compared with anything in the world.
        const TrackPieceShape& shape = Kit().GetShape(kind);
        if (i > 0)
        {
            const SceneObject& next = *pieces[2];
            ExpectNear(piece.FindChild("NextPos")->GetNode().GetPosition(),
                       next.FindChild("PrevPos")->GetNode().GetPosition(), 1e-3f, "exit meets entry");
            const TrackSample& out = shape.samples.back();
            const TrackSample& first = Kit().GetShape(StraightOf(kind)).samples.front();
            // Both edges are derived from leftWidth, with the sign choosing the side. A gap or a
            // step in width between the two roads would show here even when the centre markers
            // meet.
            for (const float side : {-1.0f, 1.0f})
            {
                const Vec3 edgeOut = piece.GetNode().TransformPoint(out.Lateral(side * out.leftWidth));
                const Vec3 edgeIn = next.GetNode().TransformPoint(first.Lateral(side * first.leftWidth));
                ExpectNear(edgeOut, edgeIn, 1e-3f, "road edges meet");
            }
        }
        const SceneObject* road = piece.FindChild("Road");
        ASSERT_NE(road, nullptr);
        const MeshCollider* collider = road->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_GT(collider->GetMesh()->GetTriangleCount(), 0);
        EXPECT_TRUE(collider->IsInWorld());
        int coins = 0;
        for (int c = 0; c < piece.GetChildCount(); ++c)
        {
            const SceneObject& spot = piece.GetChild(c);
            if (spot.CompareTag("CollectablesPos"))
            {
                ++coins;
                // The coin marker's world position is taken back into the piece's space, because
                // IsOnRoad works on the shape as it was made.
                EXPECT_TRUE(
                    shape.IsOnRoad(piece.GetNode().InverseTransformPoint(spot.GetNode().GetPosition())));
            }
        }
        // Matching the shape's count keeps the loop from passing merely because no tagged spot was
        // found.
        EXPECT_EQ(coins, static_cast<int>(shape.coins.size()));
    }
}

} // namespace
} // namespace fr::test
