#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// A screen the title menu opens over itself (the garage, the stage select). The title polls it
// each physics step and destroys it once it reports its end.
class TitleSubMenu : public Component
{
public:
    TitleSubMenu() = default;
    TitleSubMenu(const TitleSubMenu& other) = default;

    virtual bool IsEnd() const = 0;
};

// The stage select as the title sees it: the stage it closed on.
class StageSelectSubMenu : public TitleSubMenu
{
public:
    virtual int GetSelectStageNo() const = 0;
};

} // namespace fr
