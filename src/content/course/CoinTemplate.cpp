/*
 * Builds a coin object in a scene, with its mesh, animation state machine and spark burst made in
 * code. Make joins the parts: the root carries the trigger, sound, animator and controller, while
 * the children hold the visible model and the sparks. The clips find what they move by the child's
 * name, and the controller shares state and trigger names with the machine through its constants,
 * so a rename has to be made on both sides.
 */
#include "content/course/CoinTemplate.h"

#include "content/course/TrackMeshBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameFiles.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/course/CollectablesCtrl.h"
#include "game/data/SceneNames.h"

#include <cmath>
#include <numbers>

namespace fr
{
namespace
{

using Property = AnimationClip::EnProperty;

constexpr float c_Radius = 0.85f;
constexpr float c_Thickness = 0.2f;

// A low-poly coin facing +z: two faces with a raised rim and a plain edge.
std::shared_ptr<Mesh> MakeCoinMesh()
{
    auto mesh = std::make_shared<Mesh>();
    TrackMeshBuilder builder(*mesh);
    constexpr int segments = 14;
    const Color4 face = Color4::FromHex(0xffd54a);
    const Color4 inner = Color4::FromHex(0xf0a81c);
    const Color4 edge = Color4::FromHex(0xc98412);
    for (const float side : {-1.0f, 1.0f})
    {
        const Vec3 normal{0.0f, 0.0f, side};
        // The centre sits at 0.3 of the thickness and the ring at 0.5, so 0.06 against 0.1 from
        // the middle. This dishes each face and makes the rim stand out.
        const std::uint32_t centre =
            builder.Vertex(Vec3{0.0f, 0.0f, side * c_Thickness * 0.3f}, normal, inner);
        std::vector<std::uint32_t> ring;
        for (int i = 0; i < segments; ++i)
        {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
            ring.push_back(builder.Vertex(
                Vec3{std::cos(a) * c_Radius, std::sin(a) * c_Radius, side * c_Thickness * 0.5f}, normal,
                face));
        }
        // The modulo closes the fan: the last triangle, i = 13, joins ring[13] to ring[0].
        for (int i = 0; i < segments; ++i)
        {
            const std::uint32_t a = ring[static_cast<std::size_t>(i)];
            const std::uint32_t b = ring[static_cast<std::size_t>((i + 1) % segments)];
            builder.Triangle(centre, a, b, normal);
        }
    }
    // The edge runs from -half to +half, which is 0.1 to each side and so meets the rings of both
    // faces. The sum of the two corner points points outward midway between them, which gives each
    // quad its normal.
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / segments;
        const Vec3 p0{std::cos(a0) * c_Radius, std::sin(a0) * c_Radius, 0.0f};
        const Vec3 p1{std::cos(a1) * c_Radius, std::sin(a1) * c_Radius, 0.0f};
        const Vec3 half{0.0f, 0.0f, c_Thickness * 0.5f};
        builder.FlatQuad(p0 - half, p0 + half, p1 + half, p1 - half, Normalized(p0 + p1), edge, false);
    }
    // Committed once, after both faces and the edge have been added.
    mesh->Commit();
    return mesh;
}

} // namespace

namespace CoinTemplate
{

std::shared_ptr<AnimatorController> MakeMachine()
{
    constexpr float spinSeconds = 1.4f;
    auto wait = std::make_shared<AnimationClip>("CollectablesWait", spinSeconds, true);
    // A full turn ends at the orientation it began with, so the loop repeats without a visible
    // jump.
    wait->AddTrack("Model", Property::LocalEulerAngles,
                   {{0.0f, Vec3{0.0f}}, {spinSeconds, Vec3{0.0f, 360.0f, 0.0f}}});
    // Rises by 0.18 until 0.7 seconds and is back at 0 at the end, which also keeps the loop
    // smooth.
    wait->AddTrack(
        "Model", Property::LocalPosition,
        {{0.0f, Vec3{0.0f}}, {spinSeconds * 0.5f, Vec3{0.0f, 0.18f, 0.0f}}, {spinSeconds, Vec3{0.0f}}});
    // Single keys hold the resting scale and visibility, the two values besides position and
    // rotation that the pickup clip changes.
    wait->AddTrack("Model", Property::LocalScale, {{0.0f, Vec3{1.0f}}});
    wait->AddActiveTrack("Model", {{0.0f, true}});

    // A coin taken leaves up and to the left, ahead of the car at about its speed, so that it flies
    // toward the coin counter in the top left corner and never back past the camera over the road.
    constexpr float pickupSeconds = 0.45f;
    auto got = std::make_shared<AnimationClip>("CollectablesGot", pickupSeconds, false);
    // The middle key falls at 0.135 seconds. Position and scale share these key times, so the coin
    // stays near full size while it leaves the road and shrinks mostly on the way out.
    got->AddTrack("Model", Property::LocalPosition,
                  {{0.0f, Vec3{0.0f}},
                   {pickupSeconds * 0.3f, Vec3{-0.8f, 2.2f, 5.0f}},
                   {pickupSeconds, Vec3{-4.0f, 7.0f, 14.0f}}});
    got->AddTrack("Model", Property::LocalEulerAngles,
                  {{0.0f, Vec3{0.0f}}, {pickupSeconds, Vec3{0.0f, 720.0f, 0.0f}}});
    got->AddTrack("Model", Property::LocalScale,
                  {{0.0f, Vec3{1.0f}}, {pickupSeconds * 0.3f, Vec3{0.8f}}, {pickupSeconds, Vec3{0.2f}}});
    // Hides the model at the moment the clip ends, when it is still a fifth of its size.
    got->AddActiveTrack("Model", {{0.0f, true}, {pickupSeconds, false}});

    auto machine = std::make_shared<AnimatorController>();
    const int layer = machine->AddLayer("Base Layer");
    const int waitState = machine->AddState(layer, std::string(CollectablesCtrl::c_WaitState), wait);
    const int gotState = machine->AddState(layer, "CollectablesGotAnim", got);
    // The end state has no clip, as there is nothing left to animate.
    const int endState = machine->AddState(layer, std::string(CollectablesCtrl::c_EndState), nullptr);
    // The trigger leads out of the waiting state alone, so it has no transition to take once the
    // pickup has begun. The pickup then moves on to the end by itself, without a second trigger.
    machine->AddTriggerTransition(layer, waitState, gotState, CollectablesCtrl::c_GotTrigger);
    machine->AddExitTransition(layer, gotState, endState, 1.0f);
    return machine;
}

ParticleSystem::Settings BurstSettings()
{
    ParticleSystem::Settings burst;
    burst.duration = 0.5f;
    burst.isLooping = false;
    burst.isPlayOnAwake = false;
    burst.startLifetime = {0.25f, 0.45f};
    burst.startSpeed = {3.0f, 6.5f};
    burst.startSize = {0.25f, 0.55f};
    burst.startColor = Color4::FromHex(0xfff2a0);
    burst.startColorMax = Color4::FromHex(0xffb020);
    burst.gravityModifier = 0.4f;
    // No steady emission: the 18 particles at time 0 are the whole effect, which stays under the
    // limit of 32. With lifetimes up to 0.45 seconds they are gone before the duration of 0.5 is
    // over.
    burst.emissionRate = 0.0f;
    burst.bursts = {{0.0f, 18}};
    burst.shape = ParticleSystem::EnShape::Sphere;
    burst.shapeRadius = 0.4f;
    // Alpha falls to 0 over a particle's life, so sparks fade out instead of vanishing at once.
    burst.colorOverLifetime.keys = {{0.0f, Color4{1.0f, 1.0f, 1.0f, 1.0f}},
                                    {1.0f, Color4{1.0f, 0.8f, 0.3f, 0.0f}}};
    burst.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    burst.maxParticles = 32;
    burst.blend = Material::EnBlend::Additive;
    return burst;
}

// The returned reference is to an object created in the given scene, so it must not be used after
// that object is gone.
SceneObject& Make(Scene& templates, const std::shared_ptr<Material>& coinMaterial)
{
    SceneObject& coin = templates.CreateObject(SceneNames::c_Collectables);
    coin.SetTag(SceneTags::c_Collectables);
    // The trigger radius of 1.3 reaches past the visible 0.85, so a near pass can count as a
    // touch.
    auto& trigger = coin.AddComponent<SphereCollider>(c_TriggerRadius);
    trigger.SetIsTrigger(true);

    // This name has to stay equal to the track names in MakeMachine, or the clips have no object
    // to move.
    SceneObject& model = coin.CreateChild("Model");
    model.AddComponent<MeshRenderer>(MakeCoinMesh(), coinMaterial);

    SceneObject& effect = coin.CreateChild("GotEffect");
    effect.AddComponent<ParticleSystem>(BurstSettings());
    // Inactive from the start, and its settings do not play on awake, so no sparks show before the
    // pickup.
    effect.SetActive(false);

    auto& audio = coin.AddComponent<AudioSource>();
    audio.SetClip(AudioClip::Load(GameFiles::Get().media / "audio" / "sfx" / "Coin.wav"));
    audio.SetIsLoop(false);

    coin.AddComponent<Animator>(MakeMachine());
    coin.AddComponent<CollectablesCtrl>();
    return coin;
}

} // namespace CoinTemplate

} // namespace fr
