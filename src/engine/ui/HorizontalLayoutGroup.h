#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace fr
{

// Children in a row from the left.
class HorizontalLayoutGroup : public LinearLayoutGroup
{
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace fr
