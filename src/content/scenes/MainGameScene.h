#pragma once

#include <filesystem>
#include <optional>
#include <span>

namespace fr
{

class CourseKit;
class Scene;
class SceneManager;
struct LevelSettingsVehicles;

// The scene "MainGame": the course generator with the coin pool and its filler, the vehicle
// "Player" with its cameras, "GameSceneCtrl", the title menu, the in-play display, the two
// end-of-run cameras, the sound manager with its speakers, the ad mediator "Ads", the main
// camera and the ground.
namespace MainGameScene
{

constexpr const char* c_Name = "MainGame";

struct Options
{
    // The track pieces, coin and ground; lives as long as the scenes.
    const CourseKit* kit = nullptr;
    // In place of the saved stage.
    std::optional<int> startStage;
    // Holds bgm/ and sfx/.
    std::filesystem::path audioFolder;
    // Paint the cars by rarity.
    std::span<const LevelSettingsVehicles> vehicleRecords;
};

// Into scene, the one being loaded (and so the active one).
void Build(SceneManager& scenes, Scene& scene, const Options& options);
void Register(SceneManager& scenes, const Options& options);

} // namespace MainGameScene

} // namespace fr
