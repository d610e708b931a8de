#pragma once

#include "engine/core/StringFormat.h"
#include "game/data/LevelSettingsCourses.h"
#include "game/data/LevelSettingsVehicles.h"

#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace fr::LevelSettingsFields
{

// The fields of the level database's records, by the names the file gives them: what the loader
// reads and the cache of a loaded database keeps (a course's pieces come apart, as "parts"), with
// the range each number must lie in (LevelSettingsRecordCheck holds a record to them).
template <class Record>
using FieldTarget = std::variant<int Record::*, float Record::*, bool Record::*, EnCourceGuideMat Record::*,
                                 EnFogColor Record::*, EnSkyboxMat Record::*, EnBgm Record::*>;

// The values a number may take, both ends included; a real number is held to the ends as single
// precision writes them. A number without a range of its own may be anything finite.
struct FieldRange
{
    double lowest = std::numeric_limits<float>::lowest();
    double highest = std::numeric_limits<float>::max();
};

template <class Record>
struct FieldBinding
{
    std::string_view name;
    FieldTarget<Record> target;
    // A record without it cannot be used: the default would be no value at all.
    bool isRequired = false;
    // Where the number must lie: a car outside its ranges would stand, drive backwards, never arrive
    // or fill the screen. Absent fields take defaults inside it.
    FieldRange range = {};
};

// How a message names the field a problem is in: field "speed": ...
inline std::string FieldProblem(std::string_view field, std::string_view problem)
{
    return Format("field \"{0}\": {1}", field, problem);
}

using CourseField = FieldBinding<LevelSettingsCourses>;
using VehicleField = FieldBinding<LevelSettingsVehicles>;

inline constexpr FieldRange c_ModelOffset = {-10, 10};
inline constexpr FieldRange c_ModelTurn = {-360, 360};
inline constexpr FieldRange c_ModelScale = {0.2, 5};
inline constexpr FieldRange c_DrivingSpeed = {5, 120};

inline const CourseField c_CourseFields[] = {
    // Only the authors' label, read by nothing but messages: any whole number will do.
    {"level", &LevelSettingsCourses::level},
    {"isUseAds", &LevelSettingsCourses::isUseAds},
    {"isUseLootBox", &LevelSettingsCourses::isUseLootBox},
    {"guideMat", &LevelSettingsCourses::guideMat},
    {"fogColor", &LevelSettingsCourses::fogColor},
    {"skyboxMat", &LevelSettingsCourses::skyboxMat},
    {"bgm", &LevelSettingsCourses::bgm},
};

inline const VehicleField c_VehicleFields[] = {
    {"id", &LevelSettingsVehicles::id},
    // The shipped cars' models sit within 0.05 of the model node, unturned, scaled 0.92 to 1.12.
    {"posX", &LevelSettingsVehicles::posX, false, c_ModelOffset},
    {"posY", &LevelSettingsVehicles::posY, false, c_ModelOffset},
    {"posZ", &LevelSettingsVehicles::posZ, false, c_ModelOffset},
    {"rotX", &LevelSettingsVehicles::rotX, false, c_ModelTurn},
    {"rotY", &LevelSettingsVehicles::rotY, false, c_ModelTurn},
    {"rotZ", &LevelSettingsVehicles::rotZ, false, c_ModelTurn},
    {"scaleX", &LevelSettingsVehicles::scaleX, false, c_ModelScale},
    {"scaleY", &LevelSettingsVehicles::scaleY, false, c_ModelScale},
    {"scaleZ", &LevelSettingsVehicles::scaleZ, false, c_ModelScale},
    {"rarity", &LevelSettingsVehicles::rarity, false, {1, 3}},
    {"price", &LevelSettingsVehicles::price, false, {0, 1'000'000}},
    // Without its driving tuning a vehicle would stand still or never steer. The shipped cars drive
    // 30 to 48 a second, 26 to 40 at full lock, steer 0.09 to 0.34 of the full lock a physics step
    // and turn 2.8 to 4.2 degrees a step, the body 8 to 36 degrees further.
    {"speed", &LevelSettingsVehicles::speed, true, c_DrivingSpeed},
    {"turningSpeed", &LevelSettingsVehicles::turningSpeed, true, c_DrivingSpeed},
    {"handleSmoothness", &LevelSettingsVehicles::handleSmoothness, true, {0.01, 1}},
    {"turningRot", &LevelSettingsVehicles::turningRot, true, {0.1, 15}},
    {"turningRotBody", &LevelSettingsVehicles::turningRotBody, false, {0, 90}},
};

} // namespace fr::LevelSettingsFields
