/*
 * Checks the track geometry as plain data, with no engine or physics. The first tests build centre
 * lines by hand and compare their end frames with values worked out from the circle or slope. The
 * parameterised tests then make each kind of piece from the catalogue and check what chaining and
 * collision depend on: where it starts and ends, its coins and its meshes. The last test gives
 * IsOnRoad points that it must refuse.
 */
#include "content/course/CentreLine.h"
#include "content/course/TrackCatalog.h"
#include "content/course/TrackFamily.h"

#include <cmath>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(CentreLineTest, ArcsEndWhereTheirCircleSays)
{
    // Each arc starts at the origin facing +Z with a radius of 20, and positive degrees turn
    // right. For 90 the centre is (20, 0, 0) and the exit (20, 0, 20). For -270 the centre is
    // (-20, 0, 0) and the exit (-20, 0, -20).
    const struct
    {
        float degrees;
        Vec3 exit;
        float yaw;
    } cases[] = {
        {90.0f, {20.0f, 0.0f, 20.0f}, 90.0f},     {-90.0f, {-20.0f, 0.0f, 20.0f}, -90.0f},
        {-180.0f, {-40.0f, 0.0f, 0.0f}, -180.0f}, {-270.0f, {-20.0f, 0.0f, -20.0f}, -270.0f},
        {360.0f, {0.0f, 0.0f, 0.0f}, 360.0f},
    };
    for (const auto& c : cases)
    {
        CentreLine line(5.0f, false);
        line.Arc(c.degrees, 20.0f);
        ExpectNear(line.Back().position, c.exit, 1e-3f, "exit");
        // The yaw keeps the whole turn and is not wrapped: a full circle ends at 360, not 0, and
        // -270 does not become 90.
        EXPECT_FLOAT_EQ(line.Back().yaw, c.yaw);
    }
}

TEST(CentreLineTest, FramesFollowSlopeAndBank)
{
    CentreLine line(5.0f, false);
    CentreLine::Segment climb;
    climb.length = 40.0f;
    climb.height = CentreLine::Smooth(8.0f);
    climb.roll = CentreLine::Ramp(0.0f, 30.0f);
    line.Add(climb);
    const TrackSample middle = line.At(20.0f);
    // An even climb of 8 over 40 would give a forward.y of about 0.196. More than 0.2 at the
    // halfway point shows that the smooth curve is steepest in the middle.
    EXPECT_GT(middle.forward.y, 0.2f) << "climbing halfway up";
    const TrackSample end = line.Back();
    EXPECT_NEAR(end.position.y, 8.0f, 1e-4f);
    EXPECT_NEAR(end.forward.y, 0.0f, 1e-3f) << "a smooth slope ends level";
    // The bank has reached 30 degrees at the end, so the right vector rises by sin 30, which is
    // 0.5.
    EXPECT_NEAR(end.right.y, std::sin(30.0f * 3.14159265f / 180.0f), 1e-4f)
        << "positive bank lifts the right edge";
    // Banking turns the frame about the forward axis, so up must stay at a right angle to it.
    EXPECT_NEAR(glm::dot(end.up, end.forward), 0.0f, 1e-5f);
}

// The parameter is the number of a kind, so each TEST_P below runs once for every piece.
class TrackPieceTest : public ::testing::TestWithParam<int>
{
protected:
    EnCourseParts Kind() const { return static_cast<EnCourseParts>(GetParam()); }
};

TEST_P(TrackPieceTest, StartsAtTheOriginAndEndsLevelWithItsMarkersOnTheRoad)
{
    const TrackPieceShape shape = TrackCatalog::Make(Kind());
    // Stops here if there are fewer than two samples, as the checks below need an entry and a
    // separate exit.
    ASSERT_GE(shape.samples.size(), 2u);
    ExpectNear(shape.samples.front().position, Vec3{0.0f}, 1e-6f, "entry");
    const TrackSample& exit = shape.samples.back();
    // A level, unbanked exit lets any following piece join without a kink, since pieces start from
    // their own flat entry.
    EXPECT_NEAR(exit.forward.y, 0.0f, 1e-3f) << "exit level";
    EXPECT_NEAR(exit.roll, 0.0f, 1e-3f) << "exit not banked";
    // The sign is dropped first, so left and right turns are treated alike: -90 becomes 90, which
    // leaves a remainder of 0 by 45.
    EXPECT_NEAR(std::fmod(std::abs(exit.yaw), 45.0f), 0.0f, 1e-3f) << "exit heading on the grid";
    ExpectNear(shape.exitPosition, exit.position, 1e-6f, "exit marker");
    // The goal ends a course and no piece has to fit on its exit, so its widths may differ.
    if (Kind() != EnCourseParts::Goal)
    {
        EXPECT_FLOAT_EQ(exit.leftWidth, shape.samples.front().leftWidth) << "entry and exit widths match";
    }
}

TEST_P(TrackPieceTest, CoinsLieOnTheRoad)
{
    const TrackPieceShape shape = TrackCatalog::Make(Kind());
    // The goal may do without coins; for any other piece an empty list would let the loop below
    // pass without testing anything.
    if (Kind() != EnCourseParts::Goal)
    {
        EXPECT_FALSE(shape.coins.empty());
    }
    for (const TrackCoinSpot& coin : shape.coins)
    {
        EXPECT_TRUE(shape.IsOnRoad(coin.position))
            << coin.position.x << " " << coin.position.y << " " << coin.position.z;
    }
}

TEST_P(TrackPieceTest, MeshesAndCollidersAreWhole)
{
    const TrackPieceShape shape = TrackCatalog::Make(Kind());
    EXPECT_FALSE(shape.roadCollider.indices.empty());
    EXPECT_FALSE(shape.guides.indices.empty());
    // Holds pointers so that the meshes are not copied. Walls and decor may be empty, in which
    // case these checks hold trivially.
    for (const TrackMeshData* mesh : {&shape.road, &shape.guides, &shape.walls, &shape.decor})
    {
        // Three indices make a triangle, and each vertex needs its own normal and colour.
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size());
        for (const auto index : mesh->indices)
        {
            // Stops at the first bad index, so a broken mesh does not print a failure for every
            // vertex.
            ASSERT_LT(index, mesh->positions.size());
        }
    }
    // Walls can come from the family or from the piece itself, as with ST_WALL, so both are asked.
    const bool isWalled = TrackFamily::Of(Kind()).hasWalls || TrackFamily::BaseName(Kind()) == "ST_WALL";
    // A walled piece must have a wall collider. Any other piece has one exactly when it has a wall
    // mesh, so walls are never drawn without collision or the other way round.
    EXPECT_EQ(!shape.wallCollider.indices.empty(), isWalled || !shape.walls.indices.empty());
    if (isWalled)
    {
        EXPECT_FALSE(shape.wallCollider.indices.empty());
    }
}

// The end of the range is left out, so Max is not run as a piece.
INSTANTIATE_TEST_SUITE_P(AllKinds, TrackPieceTest, ::testing::Range(0, static_cast<int>(EnCourseParts::Max)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Names each case after its kind, so a failure shows the piece and
                             // not just a number.
                             return std::string(
                                 EnumNames<EnCourseParts>::c_Names[static_cast<std::size_t>(info.param)]);
                         });

TEST(TrackPieceTest, CoinsOffTheRoadAreTold)
{
    const TrackPieceShape straight = TrackCatalog::Make(EnCourseParts::ST);
    // Points half a unit to either side of this width test the edge itself, at a distance of 30
    // along the straight where only the side can matter.
    const float w = TrackFamily::Of(EnCourseParts::ST).halfWidth;
    EXPECT_TRUE(straight.IsOnRoad(Vec3{w - 0.5f, 1.0f, 30.0f}));
    EXPECT_FALSE(straight.IsOnRoad(Vec3{w + 0.5f, 1.0f, 30.0f})) << "beside the road";
    EXPECT_FALSE(straight.IsOnRoad(Vec3{0.0f, -1.0f, 30.0f})) << "under it";
    EXPECT_FALSE(straight.IsOnRoad(Vec3{0.0f, 12.0f, 30.0f})) << "out of reach above it";
    EXPECT_FALSE(straight.IsOnRoad(Vec3{0.0f, 1.0f, 70.0f})) << "past its end";
    const TrackPieceShape fork = TrackCatalog::Make(EnCourseParts::ST_WAKARE);
    // The fork splits around the centre line, so a point with x = 0 has road on both sides but
    // none beneath it.
    EXPECT_FALSE(fork.IsOnRoad(Vec3{0.0f, 1.0f, 55.0f})) << "over the fork's island";
}

} // namespace
} // namespace fr
