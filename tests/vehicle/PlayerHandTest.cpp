#include "content/vehicle/PlayerHand.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace fr
{
namespace
{

constexpr float c_Step = 0.02f;

// The finger's places, frame by frame, for the bot's wanted places, starting at start.
std::vector<float> Places(const PlayerHandSettings& settings, const std::vector<float>& wanted,
                          float start = 0.0f)
{
    PlayerHand hand(settings, c_Step);
    std::vector<float> places;
    float finger = start;
    for (float want : wanted)
    {
        finger = hand.Place(finger, want);
        places.push_back(finger);
    }
    return places;
}

// The bot jumps from 0 to 100 pixels in the third frame and stays there.
const std::vector<float> c_Jump = {0, 0, 100, 100, 100, 100, 100, 100, 100, 100};

PlayerHandSettings With(float reaction, float rate, float speed)
{
    PlayerHandSettings settings;
    settings.reactionDelay = reaction;
    settings.updateRate = rate;
    settings.fingerSpeed = speed;
    return settings;
}

TEST(PlayerHandTest, EachTraitChangesWhenAndHowFastTheFingerAnswers)
{
    struct Case
    {
        const char* name;
        PlayerHandSettings settings;
        std::vector<float> expected;
    };
    const Case cases[] = {
        // The bot's own finger: exactly where the bot wants it, so that proofs stay as they were.
        {"no traits", {}, c_Jump},
        {"three frames late", With(0.06f, 0.0f, 0.0f), {0, 0, 0, 0, 0, 100, 100, 100, 100, 100}},
        // Revised every fourth frame (12.5 a second): the jump is seen at the fifth.
        {"revises 12.5 times a second", With(0.0f, 12.5f, 0.0f), {0, 0, 0, 0, 100, 100, 100, 100, 100, 100}},
        // 1500 pixels a second is 30 a frame.
        {"travels 1500 px/s", With(0.0f, 0.0f, 1500.0f), {0, 0, 30, 60, 90, 100, 100, 100, 100, 100}},
        {"late and slow", With(0.04f, 0.0f, 2500.0f), {0, 0, 0, 0, 50, 100, 100, 100, 100, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<float> places = Places(c.settings, c_Jump);
        ASSERT_EQ(places.size(), c.expected.size());
        for (std::size_t i = 0; i < places.size(); ++i)
        {
            EXPECT_NEAR(places[i], c.expected[i], 1e-3f) << "frame " << i;
        }
    }
}

TEST(PlayerHandTest, MissesBySeededSpreadAroundTheWantedPlace)
{
    PlayerHandSettings settings;
    settings.noise = 10.0f;
    settings.seed = 7;
    const std::vector<float> still(4000, 200.0f);
    const std::vector<float> places = Places(settings, still, 200.0f);
    EXPECT_EQ(places, Places(settings, still, 200.0f)) << "the same seed misses the same way";
    settings.seed = 8;
    EXPECT_NE(places, Places(settings, still, 200.0f));
    double sum = 0.0;
    double squares = 0.0;
    for (float place : places)
    {
        sum += place - 200.0f;
        squares += (place - 200.0f) * (place - 200.0f);
    }
    const double mean = sum / static_cast<double>(places.size());
    EXPECT_NEAR(mean, 0.0, 1.0);
    EXPECT_NEAR(std::sqrt(squares / static_cast<double>(places.size()) - mean * mean), 10.0, 1.0);
}

} // namespace
} // namespace fr
