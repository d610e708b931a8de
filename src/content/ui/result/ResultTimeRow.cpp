/*
 * Builds the run's time, the stage's best and a stamp as children of one dark panel, and hands
 * them to a controller on that panel. The stamp lies on the very place of the best time, so the
 * two are alternatives rather than neighbours. References are gathered while the labels are made
 * and moved into the controller at the end.
 */
#include "content/ui/result/ResultTimeRow.h"

#include "content/ui/UiKit.h"
#include "content/ui/result/ResultTexts.h"
#include "content/ui/result/ResultUi.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/menus/ResultBestTimeCtrl.h"

namespace fr
{

using namespace ResultUi;

SceneObject& ResultTimeRow::Add(SceneObject& screen)
{
    // A radius of half the height, 48 of 96, rounds the ends fully.
    UiImage& row = AddPanel(screen, "BestTime", c_Top, {0.0f, -262.0f}, {920.0f, 96.0f},
                            {0.0f, 0.0f, 0.0f, 0.35f}, 48.0f);
    SceneObject& root = row.GetObject();
    ResultBestTimeCtrl::Settings settings;
    Text& time = AddText(root, "TimeText", {0.0f, 0.5f}, {230.0f, 0.0f}, {420.0f, 90.0f},
                         ResultTexts::c_TimeFormat, LocalisedSize(root, 54.0f), UiKit::c_White);
    settings.m_TimeTexts = ShadowedParts(time);
    Text& best = AddText(root, "BestText", {1.0f, 0.5f}, {-230.0f, 0.0f}, {420.0f, 90.0f},
                         ResultTexts::c_BestFormat, LocalisedSize(root, 54.0f), c_Gold);
    settings.m_BestTexts = ShadowedParts(best);
    // The face's parent also holds its shadow, so this one object stands for the whole label.
    settings.m_Best = best.GetObject().GetParent();
    // In the best time's place: after a new best the run's time is the stage's best.
    UiImage& stamp = AddPanel(root, "NewBest", {1.0f, 0.5f}, {-230.0f, 0.0f}, {380.0f, 80.0f}, c_Red, 40.0f);
    stamp.GetObject().GetNode().SetLocalEulerAngles({0.0f, 0.0f, 4.0f});
    AddText(stamp.GetObject(), "Text", c_Centre, {0.0f, 0.0f}, {380.0f, 80.0f}, ResultTexts::c_NewBest,
            LocalisedSize(root, 52.0f), UiKit::c_White);
    settings.m_NewBest = stamp.GetObject();
    root.AddComponent<ResultBestTimeCtrl>(std::move(settings));
    root.SetActive(false);
    return root;
}

} // namespace fr
