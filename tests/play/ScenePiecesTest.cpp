#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectNode.h"
#include "game/ads/AdsScreenAdjust.h"
#include "game/course/GotEffectCtrl.h"
#include "play/GameRun.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fr::test
{
namespace
{

// The game scene holds the pickup-effect pool: two levels of hidden sparks, a small and a large
// burst, each played in turn where it is asked for.
TEST(ScenePieces, TheGameScenePoolsTwoLevelsOfHiddenSparksThatPlayWhereAsked)
{
    GameRun run;
    run.Frames(5);
    GotEffectCtrl* effects = run.GetEngine().GetScenes().FindObjectOfType<GotEffectCtrl>();
    ASSERT_NE(effects, nullptr);
    const auto& groups = effects->GetEffectGroups();
    ASSERT_EQ(groups.size(), 2u);
    std::set<const ParticleSystem*> distinct;
    for (const auto& group : groups)
    {
        ASSERT_GE(group.m_Particles.size(), 2u);
        for (const Ref<ParticleSystem>& particle : group.m_Particles)
        {
            ASSERT_NE(particle.Get(), nullptr);
            EXPECT_FALSE(particle->GetObject().IsActiveSelf()) << "hidden until played";
            distinct.insert(particle.Get());
        }
    }
    EXPECT_EQ(distinct.size(), groups[0].m_Particles.size() + groups[1].m_Particles.size());
    EXPECT_GT(groups[1].m_Particles[0]->GetSettings().bursts[0].count,
              groups[0].m_Particles[0]->GetSettings().bursts[0].count)
        << "the second level is the larger burst";

    // A level past the last plays the large burst, at the place given, and gives off sparks.
    const Vec3 where{3.0f, 4.0f, 5.0f};
    effects->Play(9, where);
    ParticleSystem& played = *groups[1].m_Particles[0];
    EXPECT_TRUE(played.GetObject().IsActiveSelf());
    EXPECT_LT(glm::length(played.GetNode().GetPosition() - where), 1e-4f);
    run.Frames(2);
    EXPECT_GT(played.GetParticleCount(), 0);
    EXPECT_FALSE(groups[0].m_Particles[0]->GetObject().IsActiveSelf());
}

// The title and the in-play display's top row carry the banner fit; with the mediator's banner
// off, as the game ships, they keep the layout they were built with.
TEST(ScenePieces, TheTitleAndTheInPlayDisplayCarryTheBannerFit)
{
    GameRun run;
    run.Frames(10);
    for (const char* name : {"TitleScreen", "InGame"})
    {
        SceneObject* root = run.Find(name);
        ASSERT_NE(root, nullptr) << name;
        const AdsScreenAdjust* adjust = root->GetComponent<AdsScreenAdjust>();
        ASSERT_NE(adjust, nullptr) << name;
        EXPECT_FALSE(adjust->IsAdjusted()) << name;
        EXPECT_EQ(RectNode::Of(*root).GetAnchorMin(), Vec2(0.0f)) << name;
        EXPECT_EQ(RectNode::Of(*root).GetAnchorMax(), Vec2(1.0f)) << name;
    }
}

// The title's three switches each say ON or OFF; GHOST follows the ghost setting when pressed.
TEST(ScenePieces, TheTitlesSwitchesSayOnOrOffAndGhostFollowsItsPress)
{
    GameRun run;
    ASSERT_TRUE(run.RunUntil([&] { return run.Click("GhostButton"); }, 2.0));
    run.Frames(2);
    for (const char* name : {"SoundButton", "VibrationButton", "GhostButton"})
    {
        SceneObject* button = run.Find(name);
        ASSERT_NE(button, nullptr) << name;
        const SceneObject* on = button->FindChild("StateOn");
        const SceneObject* off = button->FindChild("StateOff");
        ASSERT_NE(on, nullptr) << name;
        ASSERT_NE(off, nullptr) << name;
        const bool isOn = std::string(name) != "GhostButton";
        EXPECT_EQ(on->IsActiveInHierarchy(), isOn) << name;
        EXPECT_EQ(off->IsActiveInHierarchy(), !isOn) << name;
    }
}

} // namespace
} // namespace fr::test
