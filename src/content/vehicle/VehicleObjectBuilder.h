#pragma once

#include "engine/math/Math.h"
#include "game/vehicle/PlayerCtrl.h"

#include <memory>
#include <span>
#include <vector>

namespace fr
{

class AudioClip;
class FollowCameraCtrl;
class SceneManager;
class SceneObject;
class VirtualCamera;
struct LevelSettingsVehicles;

// What the main scene gets back from building the player's vehicle.
struct VehicleObject
{
    SceneObject* player = nullptr; // the object "Player"
    PlayerCtrl* playerCtrl = nullptr;
    VirtualCamera* followCamera = nullptr;
    FollowCameraCtrl* followCameraCtrl = nullptr; // on the follow camera
    SceneObject* handleBar = nullptr;             // null when no overlay was given
    SceneObject* skidTrailTemplate = nullptr;
    std::vector<SceneObject*> modelTemplates;
};

// Builds the player's vehicle: the object "Player" with its rigid body, the four
// wheels with their skid sound and effects, the shared tyre smoke, the model switcher, the follow
// camera, and the handle bar on the in-play overlay. The shown model brings the body's colliders.
class VehicleObjectBuilder
{
public:
    // Height of the node above the road when the car stands on it: the wheels' axle height.
    static constexpr float c_RideHeight = 0.6f;
    static constexpr float c_WheelRadius = 0.4f;
    static constexpr float c_HalfTrack = 0.78f;
    static constexpr float c_HalfWheelBase = 1.3f;

    struct Options
    {
        // On the first piece, whose entry is the origin facing +Z: the whole car on the road.
        Vec3 position{0.0f, c_RideHeight, 3.0f};
        Quat rotation = QuatIdentity;
        // A rectangle on the in-play overlay canvas to hold the handle bar; none builds no bar.
        SceneObject* overlay = nullptr;
        // The tyres' squeal; none loads the game's own skid loop from the media folder.
        std::shared_ptr<const AudioClip> skidClip;
        // Paints each model by its record's rarity; models past the records use their own tier.
        std::span<const LevelSettingsVehicles> records;
    };

    static VehicleObject Build(SceneManager& scenes, const Options& options);

private:
    static void AddBody(SceneObject& player);
    static void AddWheels(SceneObject& player, SceneObject& skidTrailTemplate,
                          const std::shared_ptr<const AudioClip>& skidClip);
    static void AddTyreSmoke(SceneObject& player);
    static SceneObject& CreateSkidTrailTemplate(SceneManager& scenes);
    static VirtualCamera& CreateFollowCamera(SceneManager& scenes, SceneObject& player);
    static SceneObject& CreateHandleBar(SceneObject& overlay);
};

} // namespace fr
