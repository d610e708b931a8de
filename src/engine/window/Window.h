#pragma once

#include "engine/core/EngineModule.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>

namespace fr
{

class Input;

struct WindowSettings
{
    std::string title = "Fingertip Rally";
    // In points; a high-DPI display gives more pixels.
    int width = 540;
    int height = 960;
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

    bool IsFullscreen() const;
    void SetIsFullscreen(bool isFullscreen);
    // The player closed the window (or asked to quit another way).
    bool IsQuitRequested() const { return m_isQuitRequested; }
    void RequestQuit() { m_isQuitRequested = true; }

    // Reads every waiting event; the engine calls it at the start of each frame.
    void PumpEvents(Input* input);
    void SwapBuffers();

    void OnFrameBegin(Engine& engine) override;
    void OnUpdate(Engine& engine) override;

private:
    struct Platform;
    std::unique_ptr<Platform> m_platform;
    bool m_isQuitRequested = false;
};

} // namespace fr
