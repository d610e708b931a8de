/*
 * Builds the loading overlay on the first request and keeps it in the template store, where later
 * calls find it by name; a LoadingSpinner sits on the ring that carries the dots, while shade and
 * label stay outside it.
 */
#include "content/ui/LoadingIcon.h"

#include "content/ui/UiKit.h"
#include "content/ui/result/ResultUi.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiImage.h"
#include "game/ads/LoadingSpinner.h"

#include <cmath>

namespace fr
{
namespace
{

constexpr const char* c_TemplateName = "LoadingIcon";
constexpr int c_Dots = 8;

} // namespace

SceneObject& LoadingIcon::GetTemplate(SceneManager& scenes)
{
    using namespace ResultUi;
    if (SceneObject* made = scenes.Templates().FindObject(c_TemplateName, true))
    {
        return *made;
    }
    SceneObject& icon = scenes.Templates().CreateObject(c_TemplateName);
    UiKit::AddScreenCanvas(icon, c_SortOrder);
    AddShade(icon, "Shade", c_Dim);
    SceneObject& ring = AddGroup(icon, "Ring", c_Centre, {0.0f, 60.0f}, {240.0f, 240.0f});
    ring.AddComponent<LoadingSpinner>();
    for (int i = 0; i < c_Dots; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / c_Dots;
        // Alpha climbs from 0.25 at dot 0 to 1.0 at dot 7, giving the ring a head and a fading
        // tail; dividing by c_Dots - 1 lets the last dot reach full opacity.
        const float alpha = 0.25f + 0.75f * static_cast<float>(i) / (c_Dots - 1);
        AddPanel(ring, "Dot", c_Centre, {100.0f * std::cos(angle), 100.0f * std::sin(angle)}, {44.0f, 44.0f},
                 {1.0f, 1.0f, 1.0f, alpha}, 22.0f);
    }
    AddText(icon, "Label", c_Centre, {0.0f, -170.0f}, {800.0f, 100.0f},
            LocalisedText{"LOADING", "読み込み中"}, 64.0f, UiKit::c_White);
    return icon;
}

} // namespace fr
