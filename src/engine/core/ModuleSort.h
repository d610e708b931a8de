#pragma once

#include "engine/core/EngineModule.h"
#include "engine/core/Result.h"

#include <memory>
#include <string>
#include <vector>

namespace fr
{

// Reorders the modules so that each runs before and after those its ModuleOrder names, keeping
// the given order wherever nothing is said. Fails, leaving the order as it was, with a message
// naming the modules on a loop ("Window runs before Input, Input runs before Window").
Result<void> SortModules(std::vector<std::unique_ptr<EngineModule>>& modules);

// A module's class name as written in the code, without the engine's namespace.
std::string ModuleName(const EngineModule& module);

} // namespace fr
