#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// Fills the label on its own object with the run's coins: the label's authored text is a
// composite format, such as "{0} / {1}", given the coins collected and the coins on the course.
class ResultTextCtrl : public Component
{
public:
    void OnStart() override;
};

} // namespace fr
