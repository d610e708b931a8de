/*
 * Owns the SDL window and its OpenGL context, feeds SDL's events to the Input module, and looks
 * after placement and fullscreen. The constructor goes from library to video, window and context;
 * a step that fails records the reason and leaves an object that runs without drawing, so the
 * methods check how far it got. In a frame, PumpEvents fills the input first and OnUpdate then
 * acts on the fullscreen key. Once the display is lost, buffer swaps and the teardown of SDL
 * objects are skipped.
 */
#include "engine/window/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/window/DisplayLossWatch.h"
#include "engine/window/SdlLibrary.h"
#include "engine/window/WindowIcon.h"
#include "engine/window/WindowManagerCheck.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>
#include <map>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace fr
{

namespace
{

// Where a pointer is in the drawable's pixels, origin at the bottom-left: from window points
// (the mouse) or from the 0..1 touch coordinates (fingers).
struct PointerScale
{
    // The drawable's size in pixels. The window's size below is in points, and on a high-density
    // display the two differ.
    Vec2 pixels{0.0f, 0.0f};
    int windowWidth = 1;
    int windowHeight = 1;

    // Aims at the middle of the point and turns y upwards. With a 540 by 960 window on a 1080 by
    // 1920 drawable, the top-left point (0, 0) becomes (1, 1919). The lower limit of 1 avoids
    // dividing by a zero-sized window.
    Vec2 FromWindow(float x, float y) const
    {
        const float sx = pixels.x / static_cast<float>(std::max(windowWidth, 1));
        const float sy = pixels.y / static_cast<float>(std::max(windowHeight, 1));
        return Vec2{(x + 0.5f) * sx, pixels.y - (y + 0.5f) * sy};
    }
    // Finger coordinates already are fractions of the window, so its size in points plays no part:
    // (0.25, 0.25) on 1080 by 1920 pixels becomes (270, 1440).
    Vec2 FromFinger(float x, float y) const { return Vec2{x * pixels.x, (1.0f - y) * pixels.y}; }
};

} // namespace

// The state that SDL calls fill in. The null pointers and isVideoStarted record how far
// construction got, and the destructor takes down just what was reached.
struct Window::Platform
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool isVideoStarted = false;
    // The window system went away: nothing more is drawn or asked of it.
    DisplayLoss displayLoss;
    // The renderer and OpenGL version after a full start, otherwise the reason why there is no
    // drawing.
    std::string glDescription;
    // Touch fingers and the mouse share the pointer ids: the first down gets 0.
    std::map<SDL_FingerID, int> fingers;
    bool isMouseDown = false;
    // The window's place and size out of fullscreen, kept while it is fullscreen.
    WindowPlacement windowed;
    // Fullscreen done by hand, for a desktop without a window manager.
    bool isCoveringDisplay = false;

    // The lowest id not in use: with fingers on 0 and 2 the next gets 1, and with the mouse down
    // and no fingers it gets 1 as well. Only finitely many ids are taken, so the loop ends.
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

    // Pixels, not window points. Zero by zero without a window, which PumpEvents takes as a sign
    // to leave the input's display size alone.
    Vec2 DrawableSize() const
    {
        if (window == nullptr)
        {
            return {0.0f, 0.0f};
        }
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    PointerScale MakePointerScale() const;

    // One event (other than quitting) turned into the input's pointers, keys and focus.
    void Route(const SDL_Event& event, const PointerScale& scale, Input& input);
    void RouteKey(const SDL_KeyboardEvent& key, Input& input);
    void RouteMouse(const SDL_Event& event, const PointerScale& scale, Input& input);
    void RouteFinger(const SDL_TouchFingerEvent& finger, Uint32 type, const PointerScale& scale,
                     Input& input);
    void RouteWindowEvent(const SDL_WindowEvent& event, Input& input);
};

PointerScale Window::Platform::MakePointerScale() const
{
    PointerScale scale;
    if (window != nullptr)
    {
        SDL_GetWindowSize(window, &scale.windowWidth, &scale.windowHeight);
    }
    scale.pixels = DrawableSize();
    return scale;
}

void Window::Platform::Route(const SDL_Event& event, const PointerScale& scale, Input& input)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
        RouteKey(event.key, input);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        RouteMouse(event, scale, input);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        RouteFinger(event.tfinger, event.type, scale, input);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        input.FeedFocusLost();
        break;
    case SDL_WINDOWEVENT:
        RouteWindowEvent(event.window, input);
        break;
    default:
        break;
    }
}

// Feeds presses only, since Route passes no key releases. Repeats are dropped, or a held F11 would
// switch fullscreen back and forth.
void Window::Platform::RouteKey(const SDL_KeyboardEvent& key, Input& input)
{
    if (key.repeat != 0)
    {
        return;
    }
    if (key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK)
    {
        input.FeedKey(Input::EnKey::Back);
    }
    else if (key.keysym.sym == SDLK_F11)
    {
        input.FeedKey(Input::EnKey::Fullscreen);
    }
    else if (key.keysym.sym == SDLK_F3)
    {
        input.FeedKey(Input::EnKey::Stats);
    }
}

void Window::Platform::RouteMouse(const SDL_Event& event, const PointerScale& scale, Input& input)
{
    // The left button is pointer 0; other buttons are not the finger.
    if (event.type == SDL_MOUSEMOTION)
    {
        // Motion is fed with the button up as well, so the input also knows where a hovering mouse
        // is.
        input.FeedPointerMove(
            scale.FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0);
        return;
    }
    const Vec2 position =
        scale.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    if (event.button.button != SDL_BUTTON_LEFT)
    {
        return;
    }
    // The flag pairs each press with one release: a second press without a release between, or a
    // release whose press was not seen here, is dropped.
    if (event.type == SDL_MOUSEBUTTONDOWN && !isMouseDown)
    {
        isMouseDown = true;
        input.FeedPointerDown(position, 0);
    }
    else if (event.type == SDL_MOUSEBUTTONUP && isMouseDown)
    {
        isMouseDown = false;
        input.FeedPointerUp(position, 0);
    }
}

void Window::Platform::RouteFinger(const SDL_TouchFingerEvent& finger, Uint32 type, const PointerScale& scale,
                                   Input& input)
{
    const Vec2 position = scale.FromFinger(finger.x, finger.y);
    const auto it = fingers.find(finger.fingerId);
    if (type == SDL_FINGERDOWN)
    {
        // A finger that is already down keeps its id; a repeated down event must not take a second
        // one.
        if (it == fingers.end())
        {
            const int id = FreePointerId();
            fingers[finger.fingerId] = id;
            input.FeedPointerDown(position, id);
        }
        return;
    }
    // Motion or release of a finger whose press was not seen has no pointer id to go with it.
    if (it == fingers.end())
    {
        return;
    }
    if (type == SDL_FINGERMOTION)
    {
        input.FeedPointerMove(position, it->second);
    }
    else
    {
        // The release is fed before the entry goes, because the id is read through the iterator.
        // Erasing it makes the id free for the next finger.
        input.FeedPointerUp(position, it->second);
        fingers.erase(it);
    }
}

void Window::Platform::RouteWindowEvent(const SDL_WindowEvent& event, Input& input)
{
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_MINIMIZED)
    {
        input.FeedFocusLost();
    }
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_RESIZED)
    {
        // Asked of the drawable, because the event carries the size in window points. A zero size
        // leaves the input with its last usable one.
        const Vec2 size = DrawableSize();
        if (size.x > 0.0f && size.y > 0.0f)
        {
            input.SetDisplaySize(size);
        }
    }
}

namespace
{

void SetIcon(SDL_Window* window)
{
    constexpr int Size = 64;
    std::vector<std::uint8_t> pixels = MakeWindowIcon(Size);
    // The surface borrows the pixels and does not copy them, so the vector must outlive it. A row
    // is 64 times 4, or 256 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Size, Size, 32, Size * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr)
    {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

// Right and bottom edges are outside: on a display from x 0 with width 1920, 1919 is on it and
// 1920 is not. The constructor uses this to drop a stored position on a display that is no longer
// there.
bool IsOnSomeDisplay(int x, int y)
{
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
    {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && x >= bounds.x && y >= bounds.y &&
            x < bounds.x + bounds.w && y < bounds.y + bounds.h)
        {
            return true;
        }
    }
    return false;
}

// The usable area (the desktop less panels and docks) of the display that holds the point, or of
// the first display.
SDL_Rect UsableArea(bool hasPoint, int x, int y)
{
    SDL_Rect area{0, 0, 540, 960};
    int display = 0;
    for (int i = 0; hasPoint && i < SDL_GetNumVideoDisplays(); ++i)
    {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && x >= bounds.x && y >= bounds.y &&
            x < bounds.x + bounds.w && y < bounds.y + bounds.h)
        {
            display = i;
        }
    }
    // The usable bounds are preferred and the full display is second choice; if neither can be
    // read, the 540 by 960 area set at the top stands.
    if (SDL_GetDisplayUsableBounds(display, &area) != 0)
    {
        SDL_GetDisplayBounds(display, &area);
    }
    return area;
}

} // namespace

// The largest 9 by 16 window that fits beside its frame. For an area of 1920 by 1040 and a frame
// 37 high, height 1003 gives 62 units against 213 from the width, so the result is 558 by 992. It
// does not go below 90 by 160, even if the area is smaller.
std::array<int, 2> Window::FitPortrait(int areaWidth, int areaHeight, int frameWidth, int frameHeight)
{
    const int width = std::max(areaWidth - frameWidth, 90);
    const int height = std::max(areaHeight - frameHeight, 160);
    // Whole multiples of 9 by 16 keep the shape exact.
    const int unit = std::max(std::min(width / 9, height / 16), 10);
    return {unit * 9, unit * 16};
}

Window::Window(const WindowSettings& settings) : m_platform(std::make_unique<Platform>())
{
    Platform& p = *m_platform;
    // Must come before any SDL call: the forwarders end the process when the library cannot be
    // opened, while this path goes on without a window.
    if (const Result<void> opened = SdlLibrary::Open(); !opened)
    {
        p.glDescription = "no video: " + opened.GetError();
        Log::Warning("window: " + p.glDescription + "; running without drawing");
        return;
    }
    // An SDL_VIDEODRIVER in the environment keeps its say, even for headless runs.
    if (settings.isHeadless && std::getenv("SDL_VIDEODRIVER") == nullptr)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Touches stay touches and the mouse stays the mouse; we map both to pointers ourselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The hints above have to be set by now, since the video driver is chosen here.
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
    // These attributes must be set before the window is created, because they affect its pixel
    // format as well as the later context. The request is for ES 3.0 or core 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        isEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, isEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // High-density support lets the drawable have more pixels than the window has points, which is
    // why pointer positions are scaled.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.isHeadless)
    {
        flags |= SDL_WINDOW_HIDDEN;
    }
    else if (settings.isFullscreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Headless runs draw the reference-sized picture the tests look at.
    int width = settings.width > 0 ? settings.width : 540;
    int height = settings.height > 0 ? settings.height : 960;
    const bool hasPosition = settings.hasPosition && IsOnSomeDisplay(settings.x, settings.y);
    const SDL_Rect area = UsableArea(hasPosition, settings.x, settings.y);
    // A requested size is kept if it reaches the minimum and fits the usable area. The frame is
    // not known before the window exists, so it counts as zero here and FitFrame corrects the
    // result.
    if (!settings.isHeadless && (settings.width < c_MinimumWidth || settings.height < c_MinimumHeight ||
                                 width > area.w || height > area.h))
    {
        const std::array<int, 2> fitted = FitPortrait(area.w, area.h, 0, 0);
        width = fitted[0];
        height = fitted[1];
    }
    const int x = hasPosition ? settings.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = hasPosition ? settings.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    p.window = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
    if (p.window == nullptr)
    {
        p.glDescription = std::string("no window: ") + SDL_GetError();
        Log::Warning("window: " + p.glDescription + "; running without drawing");
        return;
    }
    // The watcher keeps a reference to displayLoss. It lives in the heap-allocated Platform, so
    // its address stays the same as long as the platform exists.
    WatchForDisplayLoss(p.window, p.displayLoss);
    SetIcon(p.window);
    SDL_SetWindowMinimumSize(p.window, c_MinimumWidth, c_MinimumHeight);
    if (!settings.isHeadless)
    {
        FitFrame(settings.width <= 0 || settings.height <= 0,
                 hasPosition ? std::optional<std::array<int, 2>>({settings.x, settings.y}) : std::nullopt);
    }
    SDL_GetWindowPosition(p.window, &p.windowed.x, &p.windowed.y);
    SDL_GetWindowSize(p.window, &p.windowed.width, &p.windowed.height);
    p.context = SDL_GL_CreateContext(p.window);
    if (p.context == nullptr)
    {
        p.glDescription =
            std::string(isEs ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
        Log::Warning("window: " + p.glDescription + "; running without drawing");
        return;
    }
    SDL_GL_MakeCurrent(p.window, p.context);
    // The interval applies to the current context, so it follows SDL_GL_MakeCurrent. Headless runs
    // do not wait for a display's refresh.
    SDL_GL_SetSwapInterval(settings.isVsync && !settings.isHeadless ? 1 : 0);
    p.glDescription = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", OpenGL " +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_GetWindowBordersSize(p.window, &top, &left, &bottom, &right);
    Log::Info("window: " + std::to_string(p.windowed.width) + "x" + std::to_string(p.windowed.height) +
              " at " + std::to_string(p.windowed.x) + "," + std::to_string(p.windowed.y) +
              " with a frame of " + std::to_string(top + bottom) + " points, " + p.glDescription);
}

Window::~Window()
{
    Platform& p = *m_platform;
    if (p.displayLoss.isLost)
    {
        // Taking down a context and a window needs the server that has gone; the process ends.
        return;
    }
    // Taken down in the reverse order of creation: the context needs its window, and the window
    // needs the video system.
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

// Can be false while IsOpen is true, when the window was made but its context was not.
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
    return m_platform->DrawableSize();
}

float Window::GetPixelsPerPoint() const
{
    const Platform& p = *m_platform;
    if (p.window == nullptr)
    {
        return 1.0f;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(p.window, &width, &height);
    // A 1080 pixel wide drawable on a window of 540 points gives 2. Without a usable width the
    // answer is 1, so callers can divide by it.
    return width > 0 ? p.DrawableSize().x / static_cast<float>(width) : 1.0f;
}

Vec2 Window::FitDrawingBuffer(Vec2 size)
{
#ifdef __EMSCRIPTEN__
    // SDL sizes the canvas to the whole drawable area at every resize; it is sized again here,
    // and SDL's own sizes, which the pointers are mapped with, stay the drawable area's.
    const Vec2 area = m_platform->DrawableSize();
    // The upper limit is raised to at least 1, because std::clamp requires that it is not below
    // the lower one, and the area can be zero.
    const int width =
        std::clamp(static_cast<int>(std::lround(size.x)), 1, std::max(static_cast<int>(area.x), 1));
    const int height =
        std::clamp(static_cast<int>(std::lround(size.y)), 1, std::max(static_cast<int>(area.y), 1));
    int canvasWidth = 0;
    int canvasHeight = 0;
    emscripten_get_canvas_element_size("#canvas", &canvasWidth, &canvasHeight);
    // Setting a canvas size clears the canvas even when the size is the same, so it is set only on
    // a change.
    if (canvasWidth != width || canvasHeight != height)
    {
        emscripten_set_canvas_element_size("#canvas", width, height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
#else
    // Here the drawing buffer follows the window and the wish has no effect, so callers must go on
    // with the returned size, not the one they passed.
    static_cast<void>(size);
    return m_platform->DrawableSize();
#endif
}

// Corrects size and position once the frame's borders are known. If they cannot be read, the
// window stays as it was created.
void Window::FitFrame(bool isSizeFree, const std::optional<std::array<int, 2>>& position)
{
    Platform& p = *m_platform;
    // A window manager's frame is known once the window is up; without one there is none.
    SDL_PumpEvents();
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(p.window, &top, &left, &bottom, &right) != 0)
    {
        return;
    }
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(p.window, &x, &y);
    SDL_GetWindowSize(p.window, &width, &height);
    const SDL_Rect area = UsableArea(true, x, y);
    // The frame counts towards the fit: a window 1020 high with a 37 point title bar needs 1057,
    // too much for an area of 1040, although the window alone would fit.
    if (isSizeFree || width + left + right > area.w || height + top + bottom > area.h)
    {
        const std::array<int, 2> fitted = FitPortrait(area.w, area.h, left + right, top + bottom);
        width = fitted[0];
        height = fitted[1];
        SDL_SetWindowSize(p.window, width, height);
    }
    if (position)
    {
        // A window manager may have put the frame where the window was asked for: once more, now
        // that the frame is known, so the window does not creep down a frame's height each run,
        // and never with a part off the usable area.
        const int fittedX = std::clamp((*position)[0], area.x + left,
                                       std::max(area.x + area.w - width - right, area.x + left));
        // Positions are those of the window's content, so the top border is added to the lower
        // limit. With an area of 1040 from y 0, a top border of 37 and height 992, y may be 37 to
        // 48, and a wish for 20 becomes 37. When nothing fits, the upper limit equals the lower
        // one and the top edge stays visible.
        const int fittedY = std::clamp((*position)[1], area.y + top,
                                       std::max(area.y + area.h - height - bottom, area.y + top));
        SDL_SetWindowPosition(p.window, fittedX, fittedY);
    }
    else
    {
        // Centres the window together with its frame, then steps inside it: in that same area, y
        // is (1040 - 992 - 37) / 2 + 37, which is 42.
        SDL_SetWindowPosition(p.window, area.x + (area.w - width - left - right) / 2 + left,
                              area.y + (area.h - height - top - bottom) / 2 + top);
    }
}

// The desktop fullscreen flag includes SDL's plain fullscreen bit, so the nonzero test recognises
// both kinds. The hand-made fullscreen sets neither and has its own flag.
bool Window::IsFullscreen() const
{
    return m_platform->window != nullptr &&
           (m_platform->isCoveringDisplay ||
            (SDL_GetWindowFlags(m_platform->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void Window::SetIsFullscreen(bool isFullscreen)
{
    Platform& p = *m_platform;
    // Asking for the current state must do nothing: entering twice would overwrite the saved
    // windowed place and size with those of the fullscreen window.
    if (p.window == nullptr || isFullscreen == IsFullscreen())
    {
        return;
    }
    if (isFullscreen)
    {
        SDL_GetWindowPosition(p.window, &p.windowed.x, &p.windowed.y);
        SDL_GetWindowSize(p.window, &p.windowed.width, &p.windowed.height);
        if (IsWindowManaged(p.window))
        {
            SDL_SetWindowFullscreen(p.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        // Nobody would act on the request: the window covers its display itself.
        SDL_Rect bounds;
        // A failed display lookup gives a negative index, which becomes the first display. If its
        // bounds cannot be read either, the window stays as it is and the flag stays false.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(p.window), 0), &bounds) == 0)
        {
            p.isCoveringDisplay = true;
            SDL_SetWindowPosition(p.window, bounds.x, bounds.y);
            SDL_SetWindowSize(p.window, bounds.w, bounds.h);
        }
        return;
    }
    if (p.isCoveringDisplay)
    {
        p.isCoveringDisplay = false;
    }
    else
    {
        SDL_SetWindowFullscreen(p.window, 0);
    }
    // Without a window manager nothing else gives the old place and size back.
    SDL_SetWindowSize(p.window, p.windowed.width, p.windowed.height);
    SDL_SetWindowPosition(p.window, p.windowed.x, p.windowed.y);
}

// In fullscreen this gives the windowed place and size together with the fullscreen flag, so
// leaving fullscreen in a later run has something to go back to. Otherwise the values are read
// live. Empty without a window.
std::optional<WindowPlacement> Window::GetPlacement() const
{
    const Platform& p = *m_platform;
    if (p.window == nullptr)
    {
        return std::nullopt;
    }
    WindowPlacement placement = p.windowed;
    placement.isFullscreen = IsFullscreen();
    if (!placement.isFullscreen)
    {
        SDL_GetWindowPosition(p.window, &placement.x, &placement.y);
        SDL_GetWindowSize(p.window, &placement.width, &placement.height);
    }
    return placement;
}

// A loss that came before this call ran no callback, but IsDisplayLost still reports it.
void Window::SetOnDisplayLost(std::function<void()> onLost)
{
    m_platform->displayLoss.onLost = std::move(onLost);
}

bool Window::IsDisplayLost() const
{
    return m_platform->displayLoss.isLost;
}

void Window::SwapBuffers()
{
    if (m_platform->context != nullptr && !m_platform->displayLoss.isLost)
    {
        SDL_GL_SwapWindow(m_platform->window);
    }
}

// Placed before Input, so that the events fed in OnFrameBegin are there when Input takes its turn.
ModuleOrder Window::GetOrder() const
{
    return {.runsBefore = {typeid(Input)}, .runsAfter = {}};
}

void Window::OnFrameBegin(Engine& engine)
{
    PumpEvents(engine.GetModule<Input>());
}

void Window::OnUpdate(Engine& engine)
{
    // F11 arrives as a key of the frame, so that input scripts reach it the same way.
    if (const Input* input = engine.GetModule<Input>();
        input != nullptr && input->IsKeyPressed(Input::EnKey::Fullscreen))
    {
        SetIsFullscreen(!IsFullscreen());
    }
}

void Window::PumpEvents(Input* input)
{
    Platform& p = *m_platform;
    if (!p.isVideoStarted)
    {
        return;
    }
    // Taken once for the whole batch, so a resize among these events affects pointer positions
    // from the next pump on.
    const PointerScale scale = p.MakePointerScale();
    if (input != nullptr && scale.pixels.x > 0.0f)
    {
        input->SetDisplaySize(scale.pixels);
        input->SetPixelsPerPoint(scale.pixels.x / static_cast<float>(std::max(scale.windowWidth, 1)));
    }
    SDL_Event event;
    // The queue is emptied even without an Input, so a request to quit is still noticed. It is
    // only recorded here; the window stays open.
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT)
        {
            m_isQuitRequested = true;
        }
        else if (input != nullptr)
        {
            p.Route(event, scale, *input);
        }
    }
}

} // namespace fr
