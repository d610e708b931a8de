#pragma once

#include "app/GameSession.h"
#include "engine/math/Math.h"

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

    // Press and, a frame later, release on the centre of the named button; false without one.
    bool Click(const std::string& name);
    SceneObject* Find(const std::string& name) const;
    GameSceneCtrl& SceneCtrl() const;
    PlayerCtrl& Player() const;
    TitleSceneCtrl& Title() const;
    int ResultLoads() const { return *m_resultLoads; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<GameSession> m_session;
    std::shared_ptr<int> m_resultLoads = std::make_shared<int>(0);
    std::int64_t m_bootFrames = 0;
};

// Steers the car along the built course (its pieces' entry and exit markers): it holds the
// pointer down and drags toward a spot some way ahead, as a player's finger would.
class CourseDriver
{
public:
    static constexpr Vec2 c_Press{270.0f, 300.0f};
    static constexpr float c_PixelsPerDegree = 9.0f;
    static constexpr float c_LookAhead = 30.0f;
    static constexpr int c_FramesPerDrag = 5;

    explicit CourseDriver(GameRun& run);
    // The drag toward the spot ahead, fed before a frame; a new one each tenth of a second.
    void Steer();
    float GetLastOffset() const { return m_lastOffset; }
    // Steer() as input-script lines, for replaying the same drive.
    const std::string& GetScript() const { return m_script; }

private:
    GameRun& m_run;
    std::vector<Vec3> m_spots;
    std::size_t m_next = 0;
    bool m_isPressed = false;
    float m_lastOffset = 0.0f;
    int m_frame = 0;
    std::string m_script;
};

} // namespace test
} // namespace fr
