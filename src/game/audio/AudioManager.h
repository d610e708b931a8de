#pragma once

#include "engine/scene/Component.h"
#include "game/data/LevelEnums.h"

#include <functional>
#include <memory>
#include <vector>

namespace fr
{

class AudioClip;
class AudioSource;
class GameParam;

// The game's music and its three sound effects on three speakers. The game asks for music by
// state (menu or the course's track); each frame the music machine changes tracks by itself with
// a fade-out, following the saved music switch and the current course. A track that is not there
// when it is wanted starts once it is, if it comes later (LateFiles).
class AudioManager : public Component
{
public:
    enum class EnSfxType
    {
        Button = 0,
        Engine = 1,
        Spin = 2,
    };
    enum class EnBgmState
    {
        None = 0,
        Menu = 1,
        Game = 2,
    };
    enum class EnBgmPhase
    {
        Wait = 0,
        Playing = 1,
        FadeOut = 2,
    };

    // Set by the scene.
    struct Settings
    {
        Ref<AudioSource> m_BgmSpeaker;
        Ref<AudioSource> m_SfxSpeaker;
        // The engine loop and the start spin take turns here.
        Ref<AudioSource> m_CarSfxSpeaker;
        std::shared_ptr<const AudioClip> m_MenuBgm;
        // Asked for the title's track while m_MenuBgm is empty, as m_LoadGameBgm is for a course's.
        std::function<std::shared_ptr<const AudioClip>()> m_LoadMenuBgm;
        // One track per course music, by EnBgm. An empty entry is asked of m_LoadGameBgm (where
        // set) when its course first plays, so a run reads only the tracks it plays.
        std::vector<std::shared_ptr<const AudioClip>> m_GameBgm =
            std::vector<std::shared_ptr<const AudioClip>>(static_cast<std::size_t>(EnBgm::Max));
        std::function<std::shared_ptr<const AudioClip>(EnBgm)> m_LoadGameBgm;
        std::shared_ptr<const AudioClip> m_ButtonSfx;
        std::shared_ptr<const AudioClip> m_EngineSfx;
        std::shared_ptr<const AudioClip> m_SpinSfx;
        float m_FadeoutSec = 1.0f;
    };

    AudioManager() = default;
    explicit AudioManager(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }

    float GetBgmVolume() const { return m_BgmVolume; }
    void SetBgmVolume(float volume) { m_BgmVolume = volume; }
    EnBgmState GetBgmState() const { return m_BgmState; }
    void SetBgmState(EnBgmState state) { m_BgmState = state; }
    EnBgmPhase GetBgmPhase() const { return m_BgmPhase; }

    // Ignored while the sound-effect switch is off.
    void PlaySfx(EnSfxType type);
    // Works whatever the switch says; the engine and the spin share a speaker, so either stops both.
    void StopSfx(EnSfxType type);

    // The session's first sound manager registers itself as the one the game plays through.
    void OnCreate() override;
    void OnUpdate() override;

private:
    static EnBgm CurrentCourseBgm(const GameParam& game);
    void StartMusic(EnBgm courseBgm);
    bool IsMusicStillWanted(EnBgm courseBgm, bool isUseBgm) const;

    Settings m_Settings;
    float m_BgmVolume = 1.0f;
    EnBgmState m_BgmState = EnBgmState::None;
    EnBgmState m_CurrentBgmState = EnBgmState::None;
    EnBgm m_CurrentBgmIndex = EnBgm::TokyoNight;
    EnBgmPhase m_BgmPhase = EnBgmPhase::Wait;
    float m_FadeoutDeltaTime = 0.0f;
    // The track playing had no clip when it started, at this generation of the late files.
    bool m_isBgmMissing = false;
    unsigned m_BgmFilesGeneration = 0;
};

} // namespace fr
