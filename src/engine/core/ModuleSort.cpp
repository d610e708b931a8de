#include "engine/core/ModuleSort.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace fr
{
namespace
{

bool Names(const std::vector<std::type_index>& types, const EngineModule& module)
{
    return std::find(types.begin(), types.end(), std::type_index(typeid(module))) != types.end();
}

// first must run before second.
bool MustPrecede(const EngineModule& first, const ModuleOrder& firstOrder, const EngineModule& second,
                 const ModuleOrder& secondOrder)
{
    return Names(firstOrder.runsBefore, second) || Names(secondOrder.runsAfter, first);
}

} // namespace

std::string ModuleName(const EngineModule& module)
{
    const char* mangled = typeid(module).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    constexpr std::string_view Namespace = "fr::";
    if (name.starts_with(Namespace))
    {
        name.erase(0, Namespace.size());
    }
    return name;
}

Result<void> SortModules(std::vector<std::unique_ptr<EngineModule>>& modules)
{
    const std::size_t count = modules.size();
    std::vector<ModuleOrder> orders;
    orders.reserve(count);
    for (const auto& module : modules)
    {
        orders.push_back(module->GetOrder());
    }
    // Modules in the given order; before each one goes what it must run after and is not placed
    // yet, itself in the given order. A module met again while its own predecessors are being
    // placed closes a loop.
    enum class EnState
    {
        Waiting,
        Placing,
        Placed
    };
    std::vector<EnState> states(count, EnState::Waiting);
    std::vector<std::size_t> sorted;
    std::vector<std::size_t> placing;
    std::string loop;
    const auto place = [&](const auto& self, std::size_t i) -> bool
    {
        if (states[i] == EnState::Placed)
        {
            return true;
        }
        if (states[i] == EnState::Placing)
        {
            // Each module on the way waits for the next; told forwards, each runs before the one
            // that waits for it.
            const auto from = std::find(placing.begin(), placing.end(), i);
            std::vector<std::size_t> cycle(from, placing.end());
            std::reverse(cycle.begin(), cycle.end());
            for (std::size_t k = 0; k < cycle.size(); ++k)
            {
                loop += (k > 0 ? ", " : "") + ModuleName(*modules[cycle[k]]) + " runs before " +
                        ModuleName(*modules[cycle[(k + 1) % cycle.size()]]);
            }
            return false;
        }
        states[i] = EnState::Placing;
        placing.push_back(i);
        for (std::size_t j = 0; j < count; ++j)
        {
            if (j != i && MustPrecede(*modules[j], orders[j], *modules[i], orders[i]) && !self(self, j))
            {
                return false;
            }
        }
        placing.pop_back();
        states[i] = EnState::Placed;
        sorted.push_back(i);
        return true;
    };
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!place(place, i))
        {
            return Fail("engine modules: the order loops: " + loop);
        }
    }
    std::vector<std::unique_ptr<EngineModule>> reordered;
    reordered.reserve(count);
    for (std::size_t i : sorted)
    {
        reordered.push_back(std::move(modules[i]));
    }
    modules = std::move(reordered);
    return {};
}

} // namespace fr
