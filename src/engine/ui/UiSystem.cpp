/*
 * Carries the interface through a frame: OnUpdate sizes the screens and handles input,
 * OnLateUpdate moves scroll views, OnGui settles layout and OnPrepareRender builds and submits the
 * draw lists. SortedCanvases gives one back-to-front order, which drawing follows forwards and the
 * pointer and button searches follow backwards, so what is drawn last is found first. WalkCanvas
 * gives drawing and hit tests the same mapping to pixels and the same clip for a rectangle. The
 * built lists stay in m_layers, where submission and the draw-call count read them.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiResources.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fr
{
namespace
{

// Counts the canvases above this one, starting at its parent: a root has depth 0, a canvas two
// canvases down has 2. SortedCanvases uses it to put a nested canvas over its parent when their
// orders are equal.
int NestingDepth(const Canvas& canvas)
{
    int depth = 0;
    for (const SceneObject* object = canvas.GetObject().GetParent(); object != nullptr;
         object = object->GetParent())
    {
        depth += object->GetComponent<Canvas>() != nullptr ? 1 : 0;
    }
    return depth;
}

// Layout controllers of a tree in pre-order, so that reversed it runs leaves first.
void CollectControllers(SceneObject& object, std::vector<RectNode*>& controllers)
{
    if (RectNode* rect = object.GetComponent<RectNode>();
        rect != nullptr && (rect->GetLayoutGroup() != nullptr || rect->GetFitter() != nullptr))
    {
        controllers.push_back(rect);
    }
    for (int i = 0; i < object.GetChildCount(); ++i)
    {
        SceneObject& child = object.GetChild(i);
        // The object's own flag is enough, because the walk only goes below active objects and
        // SettleLayout has checked the root's whole hierarchy. Nested canvases are walked too,
        // which is why layout starts from root canvases alone.
        if (child.IsActiveSelf())
        {
            CollectControllers(child, controllers);
        }
    }
}

// Tests the point in the rectangle's own units by inverting the 2D part of its mapping, so rotated
// and scaled rectangles are hit exactly, not by their screen bounds. With scale 2 and offset (100,
// 50), the screen point (140, 70) becomes (40, 20) and then local (20, 10).
bool IsInside(const UiTreeVisit& visit, Vec2 screen)
{
    if (visit.clip != nullptr && !visit.clip->Contains(screen))
    {
        return false;
    }
    const Mat4& m = visit.screenFromLocal;
    const float a = m[0][0];
    const float b = m[1][0];
    const float c = m[0][1];
    const float d = m[1][1];
    const float determinant = a * d - b * c;
    // A rectangle scaled to nothing has no inverse mapping, and dividing by its determinant would
    // give infinities; it takes no hits.
    if (std::abs(determinant) < 1e-12f)
    {
        return false;
    }
    const Vec2 p = screen - Vec2(m[3][0], m[3][1]);
    const Vec2 local{(d * p.x - b * p.y) / determinant, (-c * p.x + a * p.y) / determinant};
    return visit.rect.GetRect().Contains(local);
}

} // namespace

Vec2 UiSystem::GetScreenSize() const
{
    // A size that was set wins over the input's. The fallback is the size ApplyScreens last read,
    // or the member's initial 540 by 960 before that.
    return m_screenSize.value_or(m_inputScreenSize);
}

void UiSystem::ApplyScreens(const Engine& engine)
{
    std::optional<Rect2> safeArea;
    if (const Input* input = engine.GetModule<Input>())
    {
        m_inputScreenSize = input->GetDisplaySize();
        safeArea = input->GetSafeArea();
    }
    const Vec2 screen = GetScreenSize();
    // The input's safe area belongs to its display, not to a screen size set here.
    if (m_screenSize && *m_screenSize != m_inputScreenSize)
    {
        safeArea.reset();
    }
    if (m_bottomInset > 0.0f)
    {
        // Never more than half: a window that small still shows the screen, if partly covered.
        Rect2 area = safeArea.value_or(Rect2{0.0f, 0.0f, screen.x, screen.y});
        const float inset = std::min(m_bottomInset, area.height * 0.5f);
        // The top edge stays where it is: an inset of 100 turns an area at y 0 with height 960
        // into y 100 with height 860. An inset of 600 would be cut to 480 first.
        area.y += inset;
        area.height -= inset;
        safeArea = area;
    }
    for (Canvas* canvas : Canvas::GetEnabledCanvases())
    {
        if (canvas->IsRootCanvas())
        {
            canvas->ApplyScreen(screen, safeArea);
        }
    }
}

std::vector<Canvas*> UiSystem::SortedCanvases() const
{
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::GetEnabledCanvases())
    {
        if (canvas->GetObject().IsActiveInHierarchy())
        {
            canvases.push_back(canvas);
        }
    }
    struct Key
    {
        bool isOverlay;
        int order;
        int depth;
    };
    std::vector<std::pair<Key, Canvas*>> keyed;
    for (Canvas* canvas : canvases)
    {
        Canvas* root = canvas->GetRootCanvas();
        // The root decides for the canvases nested in it, so a nested canvas stays in its root's
        // group. A root in another mode but without a camera counts as an overlay.
        const bool isOverlay =
            root->GetRenderMode() == Canvas::EnRenderMode::Overlay || root->GetCamera() == nullptr;
        keyed.push_back({{isOverlay, canvas->GetEffectiveSortOrder(), NestingDepth(*canvas)}, canvas});
    }
    // Group first, then order, then depth: a camera canvas of order 50 still comes before an
    // overlay of order 0. The sort is stable, so full ties keep the order of the enabled list.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b)
                     {
                         if (a.first.isOverlay != b.first.isOverlay)
                         {
                             return !a.first.isOverlay;
                         }
                         if (a.first.order != b.first.order)
                         {
                             return a.first.order < b.first.order;
                         }
                         return a.first.depth < b.first.depth;
                     });
    canvases.clear();
    for (const auto& entry : keyed)
    {
        canvases.push_back(entry.second);
    }
    return canvases;
}

void UiSystem::OnUpdate(Engine& engine)
{
    // Screens come before the pointer, so that hits are tested against this frame's display size.
    ApplyScreens(engine);
    if (const Input* input = engine.GetModule<Input>())
    {
        m_pointer.Process(*input, *this);
        // The search runs only when Back was pressed, and a button that takes the press keeps the
        // flag false. The flag is worked out anew at each update, so one press is reported for one
        // frame.
        m_isBackUnclaimed = input->IsKeyPressed(Input::EnKey::Back) && !ClickBackButton();
    }
    else
    {
        m_isBackUnclaimed = false;
    }
}

void UiSystem::OnLateUpdate(Engine& engine)
{
    const float delta = engine.GetTime().UnscaledDeltaTime();
    // A value-changed handler may enable or disable scroll views.
    const std::vector<ScrollView*> views = ScrollView::GetEnabledScrollViews();
    for (ScrollView* view : views)
    {
        const auto& current = ScrollView::GetEnabledScrollViews();
        // The address is looked up in the live list before the view is used: a view that an
        // earlier Advance removed is skipped without being dereferenced.
        if (std::find(current.begin(), current.end(), view) != current.end() && view->IsActiveAndEnabled())
        {
            view->Advance(delta);
        }
    }
}

void UiSystem::OnGui(Engine& engine)
{
    SettleLayout(engine);
}

void UiSystem::OnPrepareRender(Engine& engine)
{
    // Built before the renderer is looked up, so GetLayers and GetDrawCallCount are current even
    // without one.
    BuildDrawLists();
    Renderer* renderer = engine.GetModule<Renderer>();
    if (renderer == nullptr)
    {
        return;
    }
    // The renderer orders layers by sorting order alone; keep camera canvases under overlays even
    // where their own orders say otherwise.
    int order = std::numeric_limits<int>::min();
    for (const Layer& layer : m_layers)
    {
        // The running maximum keeps submitted orders from falling: layers of order 50, 0 and 60 go
        // out as 50, 50 and 60. An empty layer is not submitted but still raises the order.
        order = std::max(order, layer.sortOrder);
        if (!layer.drawList.commands.empty())
        {
            renderer->SubmitOverlay(layer.drawList, order);
        }
    }
}

void UiSystem::SettleLayout(const Engine& engine)
{
    // Applied again after OnUpdate, so a canvas enabled or a screen size set during the updates is
    // already counted in this frame's layout.
    ApplyScreens(engine);
    std::vector<RectNode*> controllers;
    for (Canvas* canvas : Canvas::GetEnabledCanvases())
    {
        if (!canvas->IsRootCanvas() || !canvas->GetObject().IsActiveInHierarchy())
        {
            continue;
        }
        controllers.clear();
        CollectControllers(canvas->GetObject(), controllers);
        // One axis is finished for the whole tree before the other starts, so sizes on the second
        // axis can build on those of the first.
        for (int axis = 0; axis < 2; ++axis)
        {
            // Leaves first: a group that measures its children finds nested groups already
            // measured.
            for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
            {
                if (LayoutGroup* group = (*it)->GetLayoutGroup())
                {
                    group->CalculateLayoutInput(axis);
                }
            }
            // Parents first: a group places its children before they lay out their own. On one
            // object the fitter goes before the group, since the group shares out the size the
            // fitter sets.
            for (RectNode* rect : controllers)
            {
                if (ContentSizeFitter* fitter = rect->GetFitter())
                {
                    fitter->Apply(axis);
                }
                if (LayoutGroup* group = rect->GetLayoutGroup())
                {
                    group->SetLayout(axis);
                }
            }
        }
    }
}

void UiSystem::BuildDrawLists()
{
    const std::vector<Canvas*> canvases = SortedCanvases();
    const Vec2 screen = GetScreenSize();
    const Rect2 screenRect{0.0f, 0.0f, screen.x, screen.y};
    m_layers.resize(canvases.size());
    GlyphAtlas& atlas = UiResources::Get().GetAtlas();
    atlas.BeginFrame();
    // A glyph atlas that grows or lets go of its glyphs while the lists are built moves texture
    // coordinates: build again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // Read before any mesh is asked for, so the comparison below notices a change caused by
        // this attempt. The second attempt is the last, even if the atlas changes again.
        const int generation = atlas.GetSizeGeneration();
        for (std::size_t i = 0; i < canvases.size(); ++i)
        {
            Layer& layer = m_layers[i];
            layer.canvas = canvases[i];
            layer.sortOrder = canvases[i]->GetEffectiveSortOrder();
            // Layers are reused from the last frame and the last attempt, so old commands must go
            // first.
            layer.drawList.Clear();
            UiDrawBuilder builder(layer.drawList, screen);
            WalkCanvas(*canvases[i],
                       [&](const UiTreeVisit& visit)
                       {
                           Graphic* graphic = visit.rect.GetGraphic();
                           if (graphic == nullptr)
                           {
                               return;
                           }
                           const Color4 color = graphic->GetDrawColor();
                           if (color.a <= 0.0f)
                           {
                               return;
                           }
                           const Rect2 bounds = MapBounds(visit.screenFromLocal, visit.rect.GetRect());
                           const Rect2 visible =
                               Intersect(bounds, visit.clip != nullptr ? *visit.clip : screenRect);
                           // Hidden and clipped graphics are dropped before GetMesh is called, so
                           // no mesh is requested for them.
                           if (visible.width <= 0.0f || visible.height <= 0.0f)
                           {
                               return;
                           }
                           const Mat4& m = visit.screenFromLocal;
                           // The length of the mapped x axis, which rotation leaves alone: a
                           // quarter turn at scale 2 has m[0][0] 0 and m[0][1] 2, and still gives
                           // 2.
                           const float pixelScale = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
                           builder.AddMesh(graphic->GetMesh(pixelScale), m, color, visit.clip);
                       });
            builder.Finish();
        }
        if (atlas.GetSizeGeneration() == generation)
        {
            break;
        }
    }
}

int UiSystem::GetDrawCallCount() const
{
    int count = 0;
    for (const Layer& layer : m_layers)
    {
        count += static_cast<int>(layer.drawList.commands.size());
    }
    return count;
}

// Later hits in a canvas replace earlier ones, and a canvas further back is walked only when those
// in front had no hit. Colour is not tested, so a fully transparent raycast target still takes the
// pointer.
Graphic* UiSystem::Raycast(Vec2 screen)
{
    const std::vector<Canvas*> canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    {
        Graphic* topmost = nullptr;
        WalkCanvas(**it,
                   [&](const UiTreeVisit& visit)
                   {
                       Graphic* graphic = visit.rect.GetGraphic();
                       if (graphic != nullptr && graphic->IsRaycastTarget() && IsInside(visit, screen))
                       {
                           topmost = graphic;
                       }
                   });
        if (topmost != nullptr)
        {
            return topmost;
        }
    }
    return nullptr;
}

// Looks at usability and the caller's test but not at position, so a button covered by another
// canvas can still be found. Only objects that the canvas walk visits are considered.
Button* UiSystem::FindTopmostButton(const std::function<bool(const Button&)>& isWanted)
{
    const std::vector<Canvas*> canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    {
        // A canvas draws in walk order, so the last match is the one on top, as for a tap.
        Button* found = nullptr;
        WalkCanvas(**it,
                   [&found, &isWanted](const UiTreeVisit& visit)
                   {
                       Button* button = visit.rect.GetObject().GetComponent<Button>();
                       if (button != nullptr && button->IsUsable() && isWanted(*button))
                       {
                           found = button;
                       }
                   });
        if (found != nullptr)
        {
            return found;
        }
    }
    return nullptr;
}

Button* UiSystem::FindButton(std::string_view objectName)
{
    return FindTopmostButton([objectName](const Button& button)
                             { return button.GetObject().GetName() == objectName; });
}

bool UiSystem::ClickBackButton()
{
    Button* back = FindTopmostButton([](const Button& button) { return button.IsBackButton(); });
    if (back != nullptr)
    {
        back->Click();
    }
    // Only the address is compared after Click; the button itself is not touched again, whatever
    // its handler did to it.
    return back != nullptr;
}

} // namespace fr
