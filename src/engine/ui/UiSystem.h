#pragma once

#include "engine/core/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/PointerRouter.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace fr
{

class Button;
class Canvas;
class Graphic;

// The user-interface toolkit's part in the frame: pointer events before the frame's updates,
// scroll motion after them, layout before the GUI pass, and one draw list per canvas, built after
// the GUI pass and handed to the renderer as its screen-space layers before anything draws. The
// screen is the input's display size unless set here.
class UiSystem : public EngineModule
{
public:
    struct Layer
    {
        Canvas* canvas = nullptr;
        int sortOrder = 0;
        DrawList2D drawList;
    };

    void OnUpdate(Engine& engine) override;
    void OnLateUpdate(Engine& engine) override;
    void OnGui(Engine& engine) override;
    void OnPrepareRender(Engine& engine) override;

    void SetScreenSize(Vec2 size) { m_screenSize = size; }
    // A strip at the bottom of the safe area, in pixels, that column screens keep clear: a banner.
    void SetBottomInset(float pixels) { m_bottomInset = pixels > 0.0f ? pixels : 0.0f; }
    float GetBottomInset() const { return m_bottomInset; }
    void ClearScreenSize() { m_screenSize.reset(); }
    Vec2 GetScreenSize() const;

    // Sizes every root canvas for the screen (the engine's display, unless a size was set) and runs
    // the layout groups and size fitters.
    void SettleLayout(const Engine& engine);
    // Rebuilds the layers' draw lists, back to front.
    void BuildDrawLists();
    const std::vector<Layer>& GetLayers() const { return m_layers; }
    int GetDrawCallCount() const;

    // The usable button on an active object of that name, topmost screen first (input scripts
    // click buttons by name); null when there is none.
    Button* FindButton(std::string_view objectName);

    // Back was pressed this frame and no screen had a back button to take it: the screen under
    // everything (the title, a run) decides what Back means there.
    bool IsBackUnclaimed() const { return m_isBackUnclaimed; }

    // The topmost graphic that the pointer hits at a screen position.
    Graphic* Raycast(Vec2 screen);
    PointerRouter& GetPointer() { return m_pointer; }

private:
    void ApplyScreens(const Engine& engine);
    // Canvases back to front: camera canvases, then overlays, each by sorting order.
    std::vector<Canvas*> SortedCanvases() const;
    // Clicks the back button of the topmost screen; false when no screen has one.
    bool ClickBackButton();
    Button* FindTopmostButton(const std::function<bool(const Button&)>& isWanted);

    std::optional<Vec2> m_screenSize;
    Vec2 m_inputScreenSize{540.0f, 960.0f};
    PointerRouter m_pointer;
    std::vector<Layer> m_layers;
    bool m_isBackUnclaimed = false;
    float m_bottomInset = 0.0f;
};

} // namespace fr
