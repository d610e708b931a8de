/*
 * Checks how GameParam deals with sound at the start of a session: the master volume it derives
 * from the stored switches, and its search for the scene's sound manager. Each case builds its own
 * engine, so nothing carries over from a previous session.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "play/PlayFixture.h"

namespace fr::test
{
namespace
{

class GameParamSoundTest : public PlayFixture
{
};

TEST_F(GameParamSoundTest, StartsSilentOnlyWhenMusicAndEffectsAreBothOff)
{
    struct Case
    {
        int bgm;
        int sfx;
        float volume;
    };
    for (const Case& c : {Case{0, 0, 0.0f}, Case{1, 0, 1.0f}, Case{0, 1, 1.0f}, Case{1, 1, 1.0f}})
    {
        // A fresh session each time.
        Engine engine;
        AudioSystem& audio = engine.AddModule<AudioSystem>(AudioSystem::EnOutput::Silent);
        AddContext(engine);
        // The switches must be stored before CreateInstance, as the volume is checked straight
        // after it.
        store.Preset("UseBgm", c.bgm);
        store.Preset("UseSfx", c.sfx);
        GameParam::CreateInstance(engine);
        EXPECT_EQ(audio.GetMasterVolume(), c.volume) << c.bgm << c.sfx;
    }
}

TEST_F(GameParamSoundTest, FindsTheScenesSoundManagerAlsoWhenItComesLater)
{
    Engine engine;
    AddContext(engine);
    GameParam& game = GameParam::Instance(engine);
    // A failed search must not be remembered: the same call has to find the manager added
    // afterwards.
    EXPECT_EQ(game.GetAudioManager(), nullptr);
    AudioManager& manager = engine.GetScenes().CreateObject("AudioManager").AddComponent<AudioManager>();
    EXPECT_EQ(game.GetAudioManager(), &manager);
}

} // namespace
} // namespace fr::test
