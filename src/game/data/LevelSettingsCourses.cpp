/*
 * Lets a course's individually named piece slots be read and filled by index, with both directions
 * going through one table of member pointers so that they agree on the order.
 */
#include "game/data/LevelSettingsCourses.h"

#include <cstddef>

namespace fr
{
namespace
{

using PartsField = EnCourseParts LevelSettingsCourses::*;

// The place in this table is the slot index: entry 0 is parts01, entry 29 is parts30. With fewer
// entries than c_PartsMax it would still compile, but the last ones would be null member pointers.
constexpr std::array<PartsField, LevelSettingsCourses::c_PartsMax> c_PartsFields = {
    &LevelSettingsCourses::parts01, &LevelSettingsCourses::parts02, &LevelSettingsCourses::parts03,
    &LevelSettingsCourses::parts04, &LevelSettingsCourses::parts05, &LevelSettingsCourses::parts06,
    &LevelSettingsCourses::parts07, &LevelSettingsCourses::parts08, &LevelSettingsCourses::parts09,
    &LevelSettingsCourses::parts10, &LevelSettingsCourses::parts11, &LevelSettingsCourses::parts12,
    &LevelSettingsCourses::parts13, &LevelSettingsCourses::parts14, &LevelSettingsCourses::parts15,
    &LevelSettingsCourses::parts16, &LevelSettingsCourses::parts17, &LevelSettingsCourses::parts18,
    &LevelSettingsCourses::parts19, &LevelSettingsCourses::parts20, &LevelSettingsCourses::parts21,
    &LevelSettingsCourses::parts22, &LevelSettingsCourses::parts23, &LevelSettingsCourses::parts24,
    &LevelSettingsCourses::parts25, &LevelSettingsCourses::parts26, &LevelSettingsCourses::parts27,
    &LevelSettingsCourses::parts28, &LevelSettingsCourses::parts29, &LevelSettingsCourses::parts30};

} // namespace

std::array<EnCourseParts, LevelSettingsCourses::c_PartsMax> LevelSettingsCourses::GetParts() const
{
    std::array<EnCourseParts, c_PartsMax> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        parts[i] = this->*c_PartsFields[i];
    }
    return parts;
}

void LevelSettingsCourses::SetParts(const std::vector<EnCourseParts>& parts)
{
    for (std::size_t i = 0; i < c_PartsFields.size(); ++i)
    {
        // Three pieces fill parts01 to parts03, and slots 3 to 29 become Goal, so nothing stays
        // from a longer earlier list. Pieces past the thirtieth are dropped silently.
        this->*c_PartsFields[i] = i < parts.size() ? parts[i] : EnCourseParts::Goal;
    }
}

} // namespace fr
