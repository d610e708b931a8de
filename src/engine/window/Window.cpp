#include "engine/window/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/window/WindowIcon.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <map>
#include <string_view>

namespace fr
{

struct Window::Platform
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool isVideoStarted = false;
    std::string glDescription;
    // Touch fingers and the mouse share the pointer ids: the first down gets 0.
    std::map<SDL_FingerID, int> fingers;
    bool isMouseDown = false;

    int FreePointerId() const
    {
        for (int id = 0;; ++id)
        {
            bool isTaken = isMouseDown && id == 0;
            for (const auto& [finger, used] : fingers)
            {
                isTaken = isTaken || used == id;
            }
            if (!isTaken)
            {
                return id;
            }
        }
    }
};

namespace
{

void SetIcon(SDL_Window* window)
{
    constexpr int Size = 64;
    std::vector<std::uint8_t> pixels = MakeWindowIcon(Size);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Size, Size, 32, Size * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr)
    {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

} // namespace

Window::Window(const WindowSettings& settings) : m_platform(std::make_unique<Platform>())
{
    Platform& p = *m_platform;
    if (settings.isHeadless && std::getenv("SDL_VIDEODRIVER") == nullptr)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Touches stay touches and the mouse stays the mouse; we map both to pointers ourselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        p.glDescription = std::string("no video: ") + SDL_GetError();
        Log::Warning("window: " + p.glDescription + "; running without drawing");
        return;
    }
    p.isVideoStarted = true;

    // A browser's WebGL 2 is OpenGL ES 3.0; FR_GL_ES=1 asks the desktop for the same, so that the
    // phones' renderer path runs where the tests do.
#ifdef __EMSCRIPTEN__
    const bool isEs = true;
#else
    const char* esSetting = std::getenv("FR_GL_ES");
    const bool isEs = esSetting != nullptr && std::string_view(esSetting) == "1";
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        isEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, isEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.isHeadless)
    {
        flags |= SDL_WINDOW_HIDDEN;
    }
    else if (settings.isFullscreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const int width = settings.width > 0 ? settings.width : 540;
    const int height = settings.height > 0 ? settings.height : 960;
    p.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (p.window == nullptr)
    {
        p.glDescription = std::string("no window: ") + SDL_GetError();
        Log::Warning("window: " + p.glDescription + "; running without drawing");
        return;
    }
    SetIcon(p.window);
    p.context = SDL_GL_CreateContext(p.window);
    if (p.context == nullptr)
    {
        p.glDescription =
            std::string(isEs ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
        Log::Warning("window: " + p.glDescription + "; running without drawing");
        return;
    }
    SDL_GL_MakeCurrent(p.window, p.context);
    SDL_GL_SetSwapInterval(settings.isVsync && !settings.isHeadless ? 1 : 0);
    p.glDescription = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", OpenGL " +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info("window: " + p.glDescription);
}

Window::~Window()
{
    Platform& p = *m_platform;
    if (p.context != nullptr)
    {
        SDL_GL_DeleteContext(p.context);
    }
    if (p.window != nullptr)
    {
        SDL_DestroyWindow(p.window);
    }
    if (p.isVideoStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool Window::IsOpen() const
{
    return m_platform->window != nullptr;
}

bool Window::HasGl() const
{
    return m_platform->context != nullptr;
}

const std::string& Window::GetGlDescription() const
{
    return m_platform->glDescription;
}

Vec2 Window::GetPixelSize() const
{
    if (m_platform->window == nullptr)
    {
        return {0.0f, 0.0f};
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_platform->window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool Window::IsFullscreen() const
{
    return m_platform->window != nullptr &&
           (SDL_GetWindowFlags(m_platform->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetIsFullscreen(bool isFullscreen)
{
    if (m_platform->window != nullptr)
    {
        SDL_SetWindowFullscreen(m_platform->window, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void Window::SwapBuffers()
{
    if (m_platform->context != nullptr)
    {
        SDL_GL_SwapWindow(m_platform->window);
    }
}

void Window::OnFrameBegin(Engine& engine)
{
    PumpEvents(engine.GetModule<Input>());
}

void Window::PumpEvents(Input* input)
{
    Platform& p = *m_platform;
    if (!p.isVideoStarted)
    {
        return;
    }
    int windowWidth = 1;
    int windowHeight = 1;
    if (p.window != nullptr)
    {
        SDL_GetWindowSize(p.window, &windowWidth, &windowHeight);
    }
    const Vec2 pixels = GetPixelSize();
    // Window points to pixels, origin at the bottom-left.
    const auto toPixels = [&](float x, float y)
    {
        const float sx = pixels.x / static_cast<float>(std::max(windowWidth, 1));
        const float sy = pixels.y / static_cast<float>(std::max(windowHeight, 1));
        return Vec2{(x + 0.5f) * sx, pixels.y - (y + 0.5f) * sy};
    };
    const auto fingerToPixels = [&](float x, float y)
    {
        return Vec2{x * pixels.x, (1.0f - y) * pixels.y};
    };
    if (input != nullptr && pixels.x > 0.0f)
    {
        input->SetDisplaySize(pixels);
    }

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        switch (event.type)
        {
        case SDL_QUIT:
            m_isQuitRequested = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat != 0)
            {
                break;
            }
            if (event.key.keysym.sym == SDLK_F11)
            {
                SetIsFullscreen(!IsFullscreen());
            }
            if (input == nullptr)
            {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            {
                input->FeedKey(Input::EnKey::Back);
            }
            else if (event.key.keysym.sym == SDLK_F11)
            {
                input->FeedKey(Input::EnKey::Fullscreen);
            }
            else if (event.key.keysym.sym == SDLK_F3)
            {
                input->FeedKey(Input::EnKey::Stats);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (input != nullptr && event.button.button == SDL_BUTTON_LEFT && !p.isMouseDown)
            {
                p.isMouseDown = true;
                input->FeedPointerDown(
                    toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (input != nullptr)
            {
                input->FeedPointerMove(
                    toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (input != nullptr && event.button.button == SDL_BUTTON_LEFT && p.isMouseDown)
            {
                p.isMouseDown = false;
                input->FeedPointerUp(
                    toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
            }
            break;
        case SDL_FINGERDOWN:
            if (input != nullptr && !p.fingers.contains(event.tfinger.fingerId))
            {
                const int id = p.FreePointerId();
                p.fingers[event.tfinger.fingerId] = id;
                input->FeedPointerDown(fingerToPixels(event.tfinger.x, event.tfinger.y), id);
            }
            break;
        case SDL_FINGERMOTION:
            if (const auto it = p.fingers.find(event.tfinger.fingerId);
                input != nullptr && it != p.fingers.end())
            {
                input->FeedPointerMove(fingerToPixels(event.tfinger.x, event.tfinger.y), it->second);
            }
            break;
        case SDL_FINGERUP:
            if (const auto it = p.fingers.find(event.tfinger.fingerId);
                input != nullptr && it != p.fingers.end())
            {
                input->FeedPointerUp(fingerToPixels(event.tfinger.x, event.tfinger.y), it->second);
                p.fingers.erase(it);
            }
            break;
        case SDL_WINDOWEVENT:
            if (input != nullptr && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                     event.window.event == SDL_WINDOWEVENT_RESIZED))
            {
                const Vec2 size = GetPixelSize();
                if (size.x > 0.0f && size.y > 0.0f)
                {
                    input->SetDisplaySize(size);
                }
            }
            break;
        default:
            break;
        }
    }
}

} // namespace fr
