#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// Puts the stage asked for on the command line in place of the saved one, before the course is
// built. Stages past the last course start on the last one, as a saved stage would.
class StartStage : public Component
{
public:
    explicit StartStage(int stage) : m_stage(stage) {}

    void OnCreate() override;

private:
    int m_stage;
};

} // namespace fr
