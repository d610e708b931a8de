#pragma once

#include "engine/core/Result.h"
#include "game/data/LevelSettingsCourses.h"
#include "game/data/LevelSettingsVehicles.h"

namespace fr::LevelSettingsRecordCheck
{

// Whether every number of a record lies within its field's range (LevelSettingsFields). A parsed
// record and one taken from the cache both pass here before the game drives with them. The
// failure names the first field outside its range, its value and the range:
// field "speed": 1e+30 is outside the allowed range 5 to 120.
Result<void> Check(const LevelSettingsVehicles& vehicle);
Result<void> Check(const LevelSettingsCourses& course);

} // namespace fr::LevelSettingsRecordCheck
