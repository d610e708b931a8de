/*
 * Generates courses and runs the checker over them, which returns its findings as a list of texts,
 * empty when the course is sound. Shipped courses and flyovers must give an empty list. Courses
 * with a planted flaw must give a text containing certain words, so the rest of the wording is
 * free to change.
 */
#include "content/course/CourseChecker.h"

#include "course/CourseFixture.h"

namespace fr::test
{
namespace
{

class CourseCheckerTest : public CourseFixture
{
protected:
    // Makes a course setup with these parts as its one course, generates it and returns what the
    // checker finds.
    std::vector<std::string> Build(const std::vector<std::string>& parts)
    {
        UseCourses({{parts}});
        CourseGenerator& generator = MakeGenerator();
        generator.GenerateCourse(false);
        return CourseChecker(Kit(), CourseKit::c_GroundHeight).Check(generator);
    }

    static bool Mentions(const std::vector<std::string>& problems, const std::string& words)
    {
        for (const std::string& problem : problems)
        {
            if (problem.find(words) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(CourseCheckerTest, EveryShippedCourseIsSound)
{
    UseDatabase(Database());
    const int stages = static_cast<int>(GameParam::Instance(m_Engine).GetLevelSettings().courses.size());
    // An empty database would let the loop below pass without checking anything.
    ASSERT_GT(stages, 0);
    CourseGenerator& generator = MakeGenerator();
    const CourseChecker checker(Kit(), CourseKit::c_GroundHeight);
    for (int stage = 1; stage <= stages; ++stage)
    {
        // Stages count from 1, and the level has to be set before the generator runs, since that
        // is how the stage is chosen. One generator builds them all in turn.
        GameParam::Instance(m_Engine).SetPlayLevel(stage);
        generator.GenerateCourse(false);
        const auto problems = checker.Check(generator);
        EXPECT_TRUE(problems.empty())
            << "stage " << stage << ": " << (problems.empty() ? "" : problems.front());
    }
}

TEST_F(CourseCheckerTest, RoadsRunningIntoOneAnotherAreReported)
{
    // Two half turns bring the course back onto its own first bend.
    const auto problems = Build({"ST", "L180", "L180", "ST"});
    // Findings name a part by its place, counted from 1, and its name: 02 is the first of the two
    // bends and 04 the closing ST.
    EXPECT_TRUE(Mentions(problems, "02 L180 runs into 04 ST"))
        << (problems.empty() ? "none" : problems.front());
}

TEST_F(CourseCheckerTest, AFlyoverAboveItsApproachIsSound)
{
    // Seen from above, the road leaving this turn crosses the road leading into it, so the checker
    // must compare heights as well.
    EXPECT_TRUE(Build({"ST", "L270", "ST"}).empty());
    EXPECT_TRUE(Build({"H_ST", "H_ST_LOOP", "H_ST"}).empty());
}

TEST_F(CourseCheckerTest, RoadNearTheGroundIsReported)
{
    // Parentheses make six copies of the name. The parts added below take the road further down,
    // until it comes too near the ground.
    std::vector<std::string> parts(6, "SLOPE_DOWN");
    parts.insert(parts.end(), 5, "ST_ELV_DOWN");
    const auto problems = Build(parts);
    EXPECT_TRUE(Mentions(problems, "of the ground"));
}

TEST_F(CourseCheckerTest, CoinPositionsOffTheRoadAreReported)
{
    UseCourses({{{"ST"}}});
    CourseGenerator& generator = MakeGenerator();
    generator.GenerateCourse(false);
    SceneObject* spot = generator.GetCourse()->GetChild(0).FindChild("CollectablesPos");
    ASSERT_NE(spot, nullptr);
    // Moves one spot 20 units sideways in a course that is otherwise left as generated, so the
    // finding can be tied to that spot.
    spot->GetNode().SetPosition(spot->GetNode().GetPosition() + Vec3{20.0f, 0.0f, 0.0f});
    const auto problems = CourseChecker(Kit(), CourseKit::c_GroundHeight).Check(generator);
    EXPECT_TRUE(Mentions(problems, "01 ST has a coin position off its road"));
}

} // namespace
} // namespace fr::test
