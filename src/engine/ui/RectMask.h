#pragma once

#include "engine/scene/Component.h"

namespace fr
{

class RectNode;

// Clips the drawing of everything below it to its own rectangle (a scroll view's viewport), and
// keeps the pointer from hitting what is clipped away.
class RectMask : public Component
{
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    RectNode& GetRectNode();
};

} // namespace fr
