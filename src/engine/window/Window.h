#pragma once

#include "engine/core/EngineModule.h"
#include "engine/math/Math.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fr
{

class Input;

// Where the window is on the desktop and how big, in points (a high-DPI display gives more
// pixels); the size is the windowed one even while fullscreen.
struct WindowPlacement
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool isFullscreen = false;
};

struct WindowSettings
{
    std::string title = "Fingertip Rally";
    // In points. Without a size the window opens portrait, 9:16, as large as the display's usable
    // area allows; a size larger than that area is fitted the same way.
    int width = 0;
    int height = 0;
    // The remembered top-left corner; centred on the display when there is none or it lies off
    // every display.
    bool hasPosition = false;
    int x = 0;
    int y = 0;
    bool isFullscreen = false;
    // Nothing on screen: SDL's offscreen driver, which still gives a GL context where the
    // machine has one (software rendering), so headless runs draw through the same renderer.
    bool isHeadless = false;
    bool isVsync = true;
};

// The game's window and its OpenGL 3.3 core context, and the platform's event pump: pointer,
// touch and keys go to the Input module, the display size follows resizes, F11 toggles
// fullscreen. Add it before Input, so that each frame's events arrive in that frame.
// Without a display or without GL the window reports so and the game runs on without drawing.
class Window : public EngineModule
{
public:
    explicit Window(const WindowSettings& settings = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() override;

    bool IsOpen() const;
    // An OpenGL context is current on this thread.
    bool HasGl() const;
    // What the GL driver calls itself ("llvmpipe ..."), or why there is no context.
    const std::string& GetGlDescription() const;
    // The drawable area in pixels.
    Vec2 GetPixelSize() const;
    // The drawable's pixels to a point of the window: 3 on a phone's screen of three pixels a
    // point, 1 where the two are the same.
    float GetPixelsPerPoint() const;
    // Where the platform stretches a smaller drawing buffer over the drawable area by itself (a
    // browser's canvas, which the page's compositor scales), makes the buffer size pixels and
    // gives that size; elsewhere the buffer is the drawable area, whose size it gives.
    Vec2 FitDrawingBuffer(Vec2 size);

    bool IsFullscreen() const;
    void SetIsFullscreen(bool isFullscreen);
    // What a later start should reopen; empty without a window.
    std::optional<WindowPlacement> GetPlacement() const;
    // The largest 9:16 portrait size in points inside an area of that size, less the frame the
    // window manager draws around a window.
    static std::array<int, 2> FitPortrait(int areaWidth, int areaHeight, int frameWidth, int frameHeight);
    // The smallest window the game lays out in: a third of the 1080x1920 reference. A kept size
    // below it opens the fitted default instead, and the window cannot be made smaller.
    static constexpr int c_MinimumWidth = 180;
    static constexpr int c_MinimumHeight = 320;
    // The player closed the window (or asked to quit another way).
    bool IsQuitRequested() const { return m_isQuitRequested; }
    void RequestQuit() { m_isQuitRequested = true; }
    // The window system went away under the game (the X server ended): the run should end now,
    // saving what it holds; nothing more is drawn.
    bool IsDisplayLost() const;
    // Runs inside the call that found the display gone (see DisplayLoss::onLost): a program ends
    // there, having written what is due. Without one, the call returns and IsDisplayLost() says it.
    void SetOnDisplayLost(std::function<void()> onLost);

    // Reads every waiting event; the engine calls it at the start of each frame.
    void PumpEvents(Input* input);
    void SwapBuffers();

    // Runs before Input: the events it reads at the start of a frame reach the same frame.
    ModuleOrder GetOrder() const override;
    void OnFrameBegin(Engine& engine) override;
    void OnUpdate(Engine& engine) override;

private:
    // Shrinks a window that with its frame would be larger than the usable area (or gives a free
    // size the largest that fits), and puts it at the remembered position or centres it.
    void FitFrame(bool isSizeFree, const std::optional<std::array<int, 2>>& position);

    struct Platform;
    std::unique_ptr<Platform> m_platform;
    bool m_isQuitRequested = false;
};

} // namespace fr
