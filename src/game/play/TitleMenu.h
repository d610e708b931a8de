#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// The title menu as the game scene controller sees it: the controller shows it, re-arms it with
// Restart each time, and polls it each physics step. The menu never changes the flow itself: it
// raises IsChangeStage when another stage was picked and IsEnd when start was pressed.
class TitleMenu : public Component
{
public:
    TitleMenu() = default;
    TitleMenu(const TitleMenu& other) = default;

    virtual bool IsEnd() const = 0;
    virtual bool IsChangeStage() const = 0;
    virtual void Restart() = 0;
};

} // namespace fr
