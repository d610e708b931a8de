// The input-script parser on arbitrary bytes: a script is either read whole, in time order, or
// refused with the line at fault.
#include "app/InputScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fr::Result<fr::InputScript> script =
        fr::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script)
    {
        if (!script.GetError().starts_with("line "))
        {
            std::abort();
        }
        return 0;
    }
    double previous = 0.0;
    for (const fr::InputScriptAction& action : script->actions)
    {
        if (!std::isfinite(action.time) || action.time < previous || !std::isfinite(action.position.x) ||
            !std::isfinite(action.position.y))
        {
            std::abort();
        }
        previous = action.time;
    }
    return 0;
}
