#include "content/vehicle/VehicleObjectBuilder.h"

#include "content/vehicle/PlayerModelTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameFiles.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiImage.h"
#include "game/data/SceneNames.h"
#include "game/play/HandleBarCtrl.h"
#include "game/vehicle/FollowCameraCtrl.h"
#include "game/vehicle/GhostCtrl.h"
#include "game/vehicle/PlayerModelCtrl.h"
#include "game/vehicle/PlayerWheelEfxCtrl.h"
#include "game/vehicle/RunRecorder.h"
#include "game/vehicle/VehicleUprightCtrl.h"
#include "game/vehicle/VehicleWheelsCtrl.h"
#include "game/vehicle/WheelEffects.h"

#include <array>
#include <string>

namespace fr
{

namespace
{

struct WheelPlace
{
    const char* name;
    float side;
    float end;
};
constexpr std::array<WheelPlace, PlayerWheelEfxCtrl::c_WheelMax> c_WheelPlaces{{
    {"Wheel FL", -1.0f, 1.0f},
    {"Wheel FR", 1.0f, 1.0f},
    {"Wheel RL", -1.0f, -1.0f},
    {"Wheel RR", 1.0f, -1.0f},
}};

} // namespace

void VehicleObjectBuilder::AddBody(SceneObject& player)
{
    // The shown model brings the colliders, the mass and the wheels' places (VehicleWheelsCtrl);
    // the car rides on the four wheels' springs.
    auto& body = player.AddComponent<RigidBody>(1000.0f);
    body.SetAngularDrag(0.5f);
    body.SetMaxAngularVelocity(1.0f);
    // At top speed a car moves most of its length in a step: swept, it meets walls, blocks and
    // the road instead of passing into them.
    body.SetIsContinuousCollision(true);
}

SceneObject& VehicleObjectBuilder::CreateSkidTrailTemplate(SceneManager& scenes)
{
    SceneObject& trail = scenes.Templates().CreateObject("Skid Trail");
    auto& renderer = trail.AddComponent<TrailRenderer>();
    renderer.SetWidth(0.28f);
    renderer.SetColor({0.04f, 0.04f, 0.05f, 0.75f});
    renderer.SetMinVertexDistance(0.25f);
    return trail;
}

void VehicleObjectBuilder::AddWheels(SceneObject& player, SceneObject& skidTrailTemplate,
                                     const std::shared_ptr<const AudioClip>& skidClip)
{
    PlayerWheelEfxCtrl::Wheels wheels;
    for (std::size_t i = 0; i < c_WheelPlaces.size(); ++i)
    {
        const WheelPlace& place = c_WheelPlaces[i];
        SceneObject& wheel = player.CreateChild(place.name);
        // Until the model fits them: a hair above the road, so the contact point, where smoke starts
        // and marks are laid, never sinks into the surface.
        wheel.GetNode().SetLocalPosition(
            {place.side * c_HalfTrack, VehicleWheelsCtrl::c_MarkLift, place.end * c_HalfWheelBase});
        wheel.AddComponent<WheelCollider>(c_WheelRadius);
        auto& audio = wheel.AddComponent<AudioSource>();
        audio.SetClip(skidClip);
        audio.SetIsLoop(true);
        audio.SetVolume(0.6f);
        wheels[i] = &wheel.AddComponent<WheelEffects>(Ref<SceneObject>(&skidTrailTemplate));
    }
    player.AddComponent<PlayerWheelEfxCtrl>(wheels);
}

void VehicleObjectBuilder::AddTyreSmoke(SceneObject& player)
{
    ParticleSystem::Settings smoke;
    smoke.isPlayOnAwake = false;
    smoke.emissionRate = 0.0f;
    smoke.startLifetime = {1.0f, 1.6f};
    smoke.startSpeed = {0.4f, 1.2f};
    smoke.startSize = {0.7f, 1.1f};
    // Grey enough to read on the pale glossy road.
    smoke.startColor = {0.78f, 0.78f, 0.84f, 0.7f};
    smoke.startColorMax = {0.62f, 0.62f, 0.7f, 0.6f};
    // Drifts up a little as it spreads.
    smoke.gravityModifier = -0.04f;
    smoke.shape = ParticleSystem::EnShape::Sphere;
    smoke.shapeRadius = 0.25f;
    smoke.sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 2.6f}};
    smoke.colorOverLifetime.keys = {{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    smoke.maxParticles = 800;
    player.CreateChild("Tyre Smoke").AddComponent<ParticleSystem>(smoke);
}

VirtualCamera& VehicleObjectBuilder::CreateFollowCamera(SceneManager& scenes, SceneObject& player)
{
    SceneObject& rig = scenes.CreateObject("VCam Follow Player");
    auto& camera = rig.AddComponent<VirtualCamera>();
    camera.SetPriority(10);
    camera.SetFieldOfView(58.0f);
    camera.SetFollow(&player.GetNode());
    camera.SetLookAt(&player.GetNode());
    FollowBody body;
    // High and behind: a portrait screen shows more road ahead from above.
    body.followOffset = {0.0f, 4.2f, -8.5f};
    body.binding = FollowBody::EnBinding::TargetHeading;
    body.damping = {0.25f, 0.4f, 0.3f};
    camera.SetBody(body);
    ScreenAim aim;
    aim.screenX = 0.5f;
    aim.screenY = 0.42f;
    aim.horizontalDamping = 0.2f;
    aim.verticalDamping = 0.4f;
    aim.trackedObjectOffset = {0.0f, 0.6f, 3.0f};
    camera.SetAim(aim);
    camera.GetObject().GetNode().SetPosition(player.GetNode().TransformPoint(body.followOffset));
    return camera;
}

SceneObject& VehicleObjectBuilder::CreateHandleBar(SceneObject& overlay)
{
    SceneObject& bar = overlay.CreateChild("HandleBar");
    RectNode& barRect = RectNode::Of(bar);
    // A thin, see-through gauge: where it crosses the car, the car still shows through it.
    barRect.SetSizeDelta({520.0f, 40.0f});
    auto& track = bar.AddComponent<UiImage>();
    track.SetColor({0.05f, 0.05f, 0.12f, 0.3f});
    track.SetCornerRadius(20.0f);
    track.SetIsRaycastTarget(false);

    SceneObject& area = bar.CreateChild("Sliding Area");
    RectNode::Of(area).SetFill();
    SceneObject& handle = area.CreateChild("Handle");
    RectNode& handleRect = RectNode::Of(handle);
    // Full height; the scroll bar sets its span across.
    handleRect.SetFill();
    auto& knob = handle.AddComponent<UiImage>();
    knob.SetColor({0.24f, 0.91f, 1.0f, 0.75f});
    knob.SetCornerRadius(20.0f);
    knob.SetIsRaycastTarget(false);

    auto& scrollbar = bar.AddComponent<Scrollbar>();
    scrollbar.SetHandle(&handleRect);
    scrollbar.SetSize(0.22f);
    scrollbar.SetValueWithoutNotify(0.5f);
    // Shown only while a finger steers.
    bar.SetActive(false);
    return bar;
}

VehicleObject VehicleObjectBuilder::Build(SceneManager& scenes, const Options& options)
{
    VehicleObject built;
    built.modelTemplates = PlayerModelTemplates::Create(scenes, options.records);
    built.skidTrailTemplate = &CreateSkidTrailTemplate(scenes);

    // A root object: the wheels find the shared smoke from the top of their tree.
    SceneObject& player = scenes.CreateObject(SceneNames::c_Player);
    player.GetNode().SetPlacement(options.position, options.rotation);
    built.player = &player;
    AddBody(player);
    // Every wheel shares one clip; a missing file is logged by the loader and the car runs silent.
    const std::shared_ptr<const AudioClip> skidClip =
        options.skidClip ? options.skidClip
                         : AudioClip::Load(GameFiles::Get().media / "audio" / "sfx" / "Skid.wav");
    AddWheels(player, *built.skidTrailTemplate, skidClip);
    AddTyreSmoke(player);

    SceneObject& model = player.CreateChild("Model");
    model.GetNode().SetLocalPosition({0.0f, -c_RideHeight, 0.0f});
    std::vector<Ref<SceneObject>> templates(built.modelTemplates.begin(), built.modelTemplates.end());
    model.AddComponent<PlayerModelCtrl>(std::move(templates));

    built.followCamera = &CreateFollowCamera(scenes, player);
    built.playerCtrl = &player.AddComponent<PlayerCtrl>();
    // After the car, so that in each physics step the camera leans with that step's steering.
    FollowCameraCtrl::Settings follow;
    follow.m_PlayerCtrl = built.playerCtrl;
    built.followCameraCtrl = &built.followCamera->GetObject().AddComponent<FollowCameraCtrl>(follow);
    if (options.overlay != nullptr)
    {
        built.handleBar = &CreateHandleBar(*options.overlay);
        HandleBarCtrl::Settings handleBar;
        handleBar.m_PlayerCtrl = built.playerCtrl;
        handleBar.m_HandleBar = built.handleBar;
        options.overlay->AddComponent<HandleBarCtrl>(handleBar);
    }
    player.AddComponent<VehicleUprightCtrl>();
    player.AddComponent<RunRecorder>();
    GhostCtrl::Settings ghost;
    ghost.m_PlayerCtrl = built.playerCtrl;
    ghost.m_ModelTemplates =
        std::vector<Ref<SceneObject>>(built.modelTemplates.begin(), built.modelTemplates.end());
    ghost.m_ModelOffset = {0.0f, -c_RideHeight, 0.0f};
    scenes.CreateObject(GhostCtrl::c_ObjectName).AddComponent<GhostCtrl>(std::move(ghost));
    return built;
}

} // namespace fr
