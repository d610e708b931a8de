#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace fr
{

// Children in a column from the top.
class VerticalLayoutGroup : public LinearLayoutGroup
{
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace fr
