#include "engine/core/Log.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/UiResources.h"
#include "result/GameLoopFixture.h"

#include <array>

namespace fr::test
{
namespace
{

class TextAtDensityTest : public GameLoopFixture, public ::testing::WithParamInterface<std::array<int, 2>>
{
};

// A player on a dense screen looks at the garage and the stage select, then drives three stages
// with NEXT between them, the third ending in a loot box: every glyph every screen asks for is
// drawn, however many sizes the animations and screens have rasterised by then.
TEST_P(TextAtDensityTest, TheMenusAndThreeRunsDrawEveryGlyph)
{
    LogCapture log;
    const int dropped = UiResources::Get().GetAtlas().GetDroppedGlyphCount();
    Begin();
    const std::array<int, 2> display = GetParam();
    m_session->GetInput().SetDisplaySize({static_cast<float>(display[0]), static_cast<float>(display[1])});
    m_isBuildingScreens = true;
    ASSERT_TRUE(Tap("GarageButton"));
    Frames(60);
    ASSERT_TRUE(Tap("ReturnButton"));
    ASSERT_TRUE(Tap("StageButton"));
    Frames(60);
    m_session->GetInput().FeedKey(Input::EnKey::Back);
    Frames(30);
    for (int stage = 1; stage <= 3; ++stage)
    {
        ASSERT_TRUE(Run(EnRun::Steer)) << "stage " << stage;
        ASSERT_TRUE(GameScene()->IsGoal()) << "stage " << stage;
        Frames(240);
        if (stage < 3)
        {
            ASSERT_TRUE(Tap("ButtonNext"));
            ASSERT_EQ(Result(), nullptr);
        }
    }
    EXPECT_EQ(UiResources::Get().GetAtlas().GetDroppedGlyphCount(), dropped);
    EXPECT_FALSE(log.Contains("text atlas is full"));
}

INSTANTIATE_TEST_SUITE_P(Displays, TextAtDensityTest,
                         ::testing::Values(std::array<int, 2>{1620, 2880}, std::array<int, 2>{2160, 3840}));

} // namespace
} // namespace fr::test
