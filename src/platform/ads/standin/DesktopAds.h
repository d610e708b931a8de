#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace fr
{

class Engine;

// The desktop build's ads in one call: reads the ads settings file at settingsPath (problems go
// to the log as warnings, and the defaults stay), applies the --ads option on top and adds the
// stand-in networks, with the ids, to the engine. Fails on a bad option, and then changes nothing.
Result<void> InstallDesktopAds(Engine& engine, const std::string& settingsPath, std::string_view option);

} // namespace fr
