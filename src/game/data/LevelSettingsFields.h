#pragma once

#include "game/data/LevelSettingsCourses.h"
#include "game/data/LevelSettingsVehicles.h"

#include <string_view>
#include <variant>

namespace fr::LevelSettingsFields
{

// The fields of the level database's records, by the names the file gives them: what the loader
// reads and the cache of a loaded database keeps (a course's pieces come apart, as "parts").
template <class Record>
using FieldTarget = std::variant<int Record::*, float Record::*, bool Record::*, EnCourceGuideMat Record::*,
                                 EnFogColor Record::*, EnSkyboxMat Record::*, EnBgm Record::*>;

template <class Record>
struct FieldBinding
{
    std::string_view name;
    FieldTarget<Record> target;
    // A record without it cannot be used: the default would be no value at all.
    bool isRequired = false;
};

using CourseField = FieldBinding<LevelSettingsCourses>;
using VehicleField = FieldBinding<LevelSettingsVehicles>;

inline const CourseField c_CourseFields[] = {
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
    {"posX", &LevelSettingsVehicles::posX},
    {"posY", &LevelSettingsVehicles::posY},
    {"posZ", &LevelSettingsVehicles::posZ},
    {"rotX", &LevelSettingsVehicles::rotX},
    {"rotY", &LevelSettingsVehicles::rotY},
    {"rotZ", &LevelSettingsVehicles::rotZ},
    {"scaleX", &LevelSettingsVehicles::scaleX},
    {"scaleY", &LevelSettingsVehicles::scaleY},
    {"scaleZ", &LevelSettingsVehicles::scaleZ},
    {"rarity", &LevelSettingsVehicles::rarity},
    {"price", &LevelSettingsVehicles::price},
    // Without its driving tuning a vehicle would stand still or never steer.
    {"speed", &LevelSettingsVehicles::speed, true},
    {"turningSpeed", &LevelSettingsVehicles::turningSpeed, true},
    {"handleSmoothness", &LevelSettingsVehicles::handleSmoothness, true},
    {"turningRot", &LevelSettingsVehicles::turningRot, true},
    {"turningRotBody", &LevelSettingsVehicles::turningRotBody},
};

} // namespace fr::LevelSettingsFields
