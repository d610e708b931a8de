#pragma once

#include "engine/core/EngineModule.h"

namespace fr
{

// Hands the user interface's layers to the renderer each frame, between the toolkit building
// them and the renderer drawing them: it is added after the UI system and before the renderer.
class UiOverlaySubmitter : public EngineModule
{
public:
    // Builds the layers as the screen stands now and submits them, for a picture taken between
    // frames of a run that does not draw its frames.
    static void SubmitNow(Engine& engine);

    void OnRender(Engine& engine) override;
};

} // namespace fr
