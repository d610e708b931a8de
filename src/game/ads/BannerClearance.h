#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// Keeps the screens clear of the banners at the bottom of the display: each frame the strip that
// the facade's banner (the title's) or the mediator's own bottom banner takes is handed to the
// toolkit, which lays the screens out above it.
class BannerClearance : public Component
{
public:
    void OnUpdate() override;
    void OnDestroy() override;
};

} // namespace fr
