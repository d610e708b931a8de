/*
 * Assembles the main game scene from its builders and wires the parts together. Build runs in
 * order of dependency: course, coins, play screen, vehicle, cameras and title come first, and
 * references to them fill the settings of the GameSceneCtrl. That component is added near the end,
 * to an object created at the very start. Register stores Build under the scene's name, so it runs
 * anew for each load.
 */
#include "content/scenes/MainGameScene.h"

#include "content/course/CourseKit.h"
#include "content/course/GotEffects.h"
#include "content/scenes/AdsObject.h"
#include "content/scenes/StartStage.h"
#include "content/ui/PauseScreen.h"
#include "content/ui/PlayScreen.h"
#include "content/ui/StageSelectScreen.h"
#include "content/ui/TitleScreen.h"
#include "content/vehicle/VehicleObjectBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/LateFiles.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "game/course/CollectableGenerator.h"
#include "game/course/CourseGenerator.h"
#include "game/data/SceneNames.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/play/CanvasPlayableCtrl.h"
#include "game/play/GameSceneCtrl.h"
#include "game/play/PlaySoundFeedback.h"
#include "game/vehicle/FollowCameraCtrl.h"

#include <functional>
#include <memory>
#include <vector>

namespace fr
{
namespace
{

AudioSource& AddSpeaker(SceneObject& parent, const char* name, bool isLoop)
{
    AudioSource& speaker = parent.CreateChild(name).AddComponent<AudioSource>();
    speaker.SetIsLoop(isLoop);
    return speaker;
}

// Reads a music file when its track is first wanted. A file still on its way (LateFiles) is
// looked for again the next time; any other is read once, and one that cannot be is reported once.
std::function<std::shared_ptr<const AudioClip>()> TrackLoader(std::filesystem::path file)
{
    // Shared, because copies of a std::function copy what it captured: with a plain bool each copy
    // would keep its own flag and could read the file again.
    auto isRead = std::make_shared<bool>(false);
    return [file = std::move(file), isRead]() -> std::shared_ptr<const AudioClip>
    {
        std::error_code error;
        // Once the file has been read, later calls return null, so the caller has to keep the clip
        // it was given. The error argument stops exists from throwing; a failed check counts as
        // not there yet, and the file is looked for again later.
        if (*isRead || (LateFiles::AreComing() && !std::filesystem::exists(file, error)))
        {
            return nullptr;
        }
        *isRead = true;
        // The flag is already set here, so a load that fails is not tried a second time.
        return AudioClip::Load(file);
    };
}

AudioManager& CreateAudioManager(SceneManager& scenes, const std::filesystem::path& audioFolder)
{
    SceneObject& object = scenes.CreateObject("AudioManager");
    AudioManager::Settings settings;
    // Music loops on a speaker of its own; the two effect speakers play a clip through once.
    settings.m_BgmSpeaker = AddSpeaker(object, "BgmSpeaker", true);
    settings.m_SfxSpeaker = AddSpeaker(object, "SfxSpeaker", false);
    settings.m_CarSfxSpeaker = AddSpeaker(object, "CarSfxSpeaker", false);
    const std::filesystem::path sfx = audioFolder / "sfx";
    settings.m_ButtonSfx = AudioClip::Load(sfx / "Button.wav");
    settings.m_EngineSfx = AudioClip::Load(sfx / "Engine.wav");
    settings.m_SpinSfx = AudioClip::Load(sfx / "StartSpin.wav");
    settings.m_FadeoutSec = 1.0f;
    // Music streams from its compressed file, read when its track first plays, so a run reads
    // only the tracks it plays.
    const std::filesystem::path bgm = audioFolder / "bgm";
    settings.m_LoadMenuBgm = TrackLoader(bgm / "Menu.ogg");
    std::vector<std::function<std::shared_ptr<const AudioClip>()>> tracks;
    for (std::size_t i = 0; i < static_cast<std::size_t>(EnBgm::Max); ++i)
    {
        // Puts each loader at the index of its EnBgm value, which the lookup below relies on. File
        // names come from ToString, so renaming a track there means renaming its file too.
        tracks.push_back(TrackLoader(bgm / (ToString(static_cast<EnBgm>(i)) + ".ogg")));
    }
    settings.m_LoadGameBgm = [tracks](EnBgm track) -> std::shared_ptr<const AudioClip>
    {
        const auto index = static_cast<std::size_t>(track);
        // A value outside the list, such as EnBgm::Max itself, gives no clip instead of reading
        // past the end.
        return index < tracks.size() ? tracks[index]() : nullptr;
    };
    return object.AddComponent<AudioManager>(std::move(settings));
}

// A rig that takes over at the end of a run.
VirtualCamera& CreateEndCamera(SceneManager& scenes, const char* name, SceneObject& player, Vec3 offset,
                               FollowBody::EnBinding binding, float fieldOfView, Vec3 damping)
{
    VirtualCamera& camera = scenes.CreateObject(name).AddComponent<VirtualCamera>();
    camera.SetPriority(0);
    camera.SetFieldOfView(fieldOfView);
    camera.SetFollow(&player.GetNode());
    camera.SetLookAt(&player.GetNode());
    FollowBody body;
    body.followOffset = offset;
    body.binding = binding;
    body.damping = damping;
    camera.SetBody(body);
    ScreenAim aim;
    aim.horizontalDamping = 0.1f;
    aim.verticalDamping = 0.1f;
    camera.SetAim(aim);
    // Starts the rig at its offset in the player's own space, rather than wherever a new object
    // happens to lie.
    camera.GetObject().GetNode().SetPosition(player.GetNode().TransformPoint(offset));
    return camera;
}

} // namespace

void MainGameScene::Build(SceneManager& scenes, Scene& scene, const Options& options)
{
    // The kit must be set, although the option defaults to null: it is dereferenced here without a
    // check.
    const CourseKit& kit = *options.kit;

    // First in the scene, so that its creation makes the shared game state for everyone else.
    SceneObject& controllerObject = scenes.CreateObject(GameSceneCtrl::c_ObjectName);
    AdsObject::Create(scenes);
    CreateAudioManager(scenes, options.audioFolder);

    SceneObject& cameraObject = scenes.CreateObject(Camera::MainCameraName);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetClipPlanes(0.3f, 2500.0f);

    SceneObject& courseObject = scenes.CreateObject("CourseGenerator");
    CourseGenerator& course = kit.AddCourseGenerator(courseObject);
    kit.CreateGround(scene, {0.0f, 0.0f, 400.0f});

    SceneObject& coins = scenes.CreateObject(SceneNames::c_Collectables);
    CollectableGenerator& filler =
        scenes.CreateObject("CollectableGenerator").AddComponent<CollectableGenerator>();
    GotEffects::Create(scenes);

    // Comes before the vehicle, which takes this canvas as its overlay. The link the other way,
    // from the display to the player, can only be made by ConnectPlayer once the vehicle is built.
    const PlayScreen::Built play = PlayScreen::Create(scenes);
    VehicleObjectBuilder::Options vehicleOptions;
    vehicleOptions.overlay = play.canvas;
    vehicleOptions.records = options.vehicleRecords;
    vehicleOptions.skidClip = AudioClip::Load(options.audioFolder / "sfx" / "Skid.wav");
    const VehicleObject vehicle = VehicleObjectBuilder::Build(scenes, vehicleOptions);
    PlayScreen::ConnectPlayer(play, *vehicle.playerCtrl);
    vehicle.playerCtrl->SetFeedback(&vehicle.player->AddComponent<PlaySoundFeedback>());

    // High above and behind in world axes, slow to follow a drop: once it stops, it looks down on
    // the car falling away.
    VirtualCamera& failed = CreateEndCamera(scenes, "VCam Failed", *vehicle.player, {0.0f, 16.0f, -14.0f},
                                            FollowBody::EnBinding::World, 70.0f, {0.6f, 6.0f, 0.6f});
    // Relies on CreateEndCamera having set an aim; only this rig changes the height at which its
    // target is framed.
    failed.GetAim()->screenY = 0.7f;
    // This offset turns with the car's heading: 9 units ahead and 5.5 to the side, so the rig
    // looks back at the car's front.
    VirtualCamera& success = CreateEndCamera(scenes, "VCam Success", *vehicle.player, {5.5f, 3.0f, 9.0f},
                                             FollowBody::EnBinding::TargetHeading, 50.0f, {0.6f, 0.6f, 0.6f});

    const TitleScreen::Built title = TitleScreen::Create(scenes);
    // The stage select lays its own dimmed screen over the course; the in-play display goes.
    title.ctrl->GetSettings().m_StageSelectMenuTemplate = &StageSelectScreen::GetTemplate(scenes);
    // Needs the play canvas, so it is filled in here instead of inside TitleScreen::Create.
    title.ctrl->GetSettings().m_StageSelectHideObjects = {play.canvas};

    GameSceneCtrl::Settings settings;
    settings.m_Title = title.title;
    settings.m_Player = vehicle.player;
    settings.m_StageName = play.stageName;
    settings.m_TapToStart = play.tapToStart;
    settings.m_HandleBar = play.handleBarGuide;
    settings.m_StartButton = play.startButton;
    settings.m_VCamFailed = failed;
    settings.m_VCamSuccess = success;
    settings.m_FollowCamera = vehicle.followCameraCtrl;
    settings.m_CourseGenerator = course;
    settings.m_CollectablesTemplate = &kit.GetCoinTemplate();
    settings.m_CollectablesParent = &coins;
    settings.m_CollectableGenerator = filler;
    // Added only now because its settings refer to the objects made above. The settings are moved
    // from and must not be read after this.
    GameSceneCtrl& controller = controllerObject.AddComponent<GameSceneCtrl>(std::move(settings));
    // The display was built before the controller existed, so it gets its reference here. The
    // pause screen takes the controller as an argument and so has to follow.
    play.ctrl->GetSettings().m_GameSceneCtrl = controller;
    PauseScreen::Create(scenes, controller, *vehicle.player);
    // With no stage given the component is left out, and the saved stage stands.
    if (options.startStage)
    {
        controllerObject.AddComponent<StartStage>(*options.startStage);
    }
}

void MainGameScene::Register(SceneManager& scenes, const Options& options)
{
    // The options are captured by copy, since loads can happen long after Register returns. The
    // copy is shallow, though: the kit and the array behind vehicleRecords must live as long as
    // the scene can be loaded, and so must scenes, which is held by reference.
    scenes.RegisterScene(c_Name, [&scenes, options](Scene& scene) { Build(scenes, scene, options); });
}

} // namespace fr
