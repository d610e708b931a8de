#pragma once

#include "app/GameSession.h"
#include "content/vehicle/CourseDriver.h"
#include "engine/math/Math.h"
#include "game/data/GameParam.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fr
{

class PlayerCtrl;
class GameSceneCtrl;
class TitleSceneCtrl;
class SceneObject;

namespace test
{

// The whole game, headless at a fixed 50 frames a second, on a fresh data folder, with a stand-in
// "Result" scene that counts how often it is loaded.
class GameRun
{
public:
    static constexpr float c_Delta = 0.02f;
    // Ads that never come, so no banner moves the screens up while a test measures them.
    static constexpr const char* c_NoAds = "admob:off;applovin:off";

    struct Options
    {
        bool isDrawing = false;
        std::string language = "en";
        std::optional<int> stage;
        // A data folder the test owns and keeps after the run; a fresh one of this run's when empty.
        std::filesystem::path dataFolder;
        // The window's size in pixels, the display's safe area and the stand-in ads' settings.
        std::optional<std::array<int, 2>> windowSize;
        std::optional<Rect2> safeArea;
        std::string ads;
        // The shipped result screen in place of the counting stand-in.
        bool isRealResult = false;
    };

    GameRun() : GameRun(Options{}) {}
    explicit GameRun(const Options& options);
    ~GameRun();

    GameSession& Session() { return *m_session; }
    Engine& GetEngine() { return m_session->GetEngine(); }
    // The session's shared game state.
    GameParam& Game() { return GameParam::Instance(GetEngine()); }
    // The main game scene's frames so far; the boot scene's frame does not count.
    int MainGameFrame() const;
    void Frames(int count = 1);
    // Runs frames until done returns true or the game seconds run out; true when done.
    template <class F>
    bool RunUntil(F&& done, double seconds)
    {
        const int frames = static_cast<int>(seconds / c_Delta);
        for (int i = 0; i < frames; ++i)
        {
            if (done())
            {
                return true;
            }
            Frames();
        }
        return done();
    }

    // Where the tests put a finger down to steer by hand.
    static constexpr Vec2 c_Press{270.0f, 300.0f};

    // The course bot on this run's course, along its racing line; Drive() it before each frame.
    fr::CourseDriver Bot();
    // Press and, a frame later, release on the centre of the named button; false without one.
    bool Click(const std::string& name);
    SceneObject* Find(const std::string& name) const;
    GameSceneCtrl& SceneCtrl() const;
    PlayerCtrl& Player() const;
    TitleSceneCtrl& Title() const;
    int ResultLoads() const { return *m_resultLoads; }
    const std::filesystem::path& DataFolder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    bool m_isFolderOwned = true;
    std::unique_ptr<GameSession> m_session;
    std::shared_ptr<int> m_resultLoads = std::make_shared<int>(0);
    std::int64_t m_bootFrames = 0;
};

} // namespace test
} // namespace fr
