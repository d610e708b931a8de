/*
 * Passes the user interface's draw lists to the renderer, each with its sort order, either once a
 * frame or on demand.
 */
#include "app/UiOverlaySubmitter.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace fr
{

void UiOverlaySubmitter::OnRender(Engine& engine)
{
    UiSystem* ui = engine.GetModule<UiSystem>();
    Renderer* renderer = engine.GetModule<Renderer>();
    if (ui == nullptr || renderer == nullptr)
    {
        return;
    }
    for (const UiSystem::Layer& layer : ui->GetLayers())
    {
        renderer->SubmitOverlay(layer.drawList, layer.sortOrder);
    }
}

void UiOverlaySubmitter::SubmitNow(Engine& engine)
{
    if (UiSystem* ui = engine.GetModule<UiSystem>())
    {
        // Layout settles first, because the draw lists are built from it.
        ui->SettleLayout();
        ui->BuildDrawLists();
    }
    // A temporary will do, as OnRender keeps no state.
    UiOverlaySubmitter().OnRender(engine);
}

} // namespace fr
