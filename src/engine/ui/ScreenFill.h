#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// Stretches its rectangle over the whole screen, also inside a column canvas that keeps to a
// part of it: the shade behind a dialog dims everything, not only the column. Follows the screen
// each frame; on a camera canvas it fills the parent.
class ScreenFill : public Component
{
public:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Fit();
};

} // namespace fr
