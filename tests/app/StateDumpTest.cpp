/*
 * Checks that the JSON state dump stays parseable when a position holds NaN or infinity.
 */
#include "app/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <limits>

namespace fr
{
namespace
{

TEST(StateDump, NumbersThatAreNotFiniteAreWrittenAsNull)
{
    Engine engine;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 3e38 is just under the largest float, so it must still be written as a number, in full
    // digits without an exponent.
    engine.GetScenes().CreateObject("Player").GetNode().SetPosition(
        Vec3(nan, std::numeric_limits<float>::infinity(), 3e38f));
    const std::string json = StateDump::ToJson(engine);
    EXPECT_NE(json.find("\"playerPosition\": [null, null, 300000000549775575777803994281145270272.000]"),
              std::string::npos)
        << json;
    EXPECT_EQ(json.find("nan"), std::string::npos) << json;
    EXPECT_EQ(json.find("inf"), std::string::npos) << json;
}

} // namespace
} // namespace fr
