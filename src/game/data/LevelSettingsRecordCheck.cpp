#include "game/data/LevelSettingsRecordCheck.h"

#include "engine/core/StringFormat.h"
#include "game/data/LevelSettingsFields.h"

#include <charconv>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace fr::LevelSettingsRecordCheck
{
namespace
{

using namespace LevelSettingsFields;

// The shortest text that reads back as the value: 1e+30, not 1.00000001504747e+30.
std::string NumberText(float value)
{
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string NumberText(int value)
{
    return std::to_string(value);
}

// The value of a number field outside its range, as text; nothing for a number inside it and
// for switches and member names, which have no range.
template <class Record>
std::optional<std::string> OutsideValue(const Record& record, const FieldBinding<Record>& field)
{
    return std::visit(
        [&](auto member) -> std::optional<std::string>
        {
            const auto value = record.*member;
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, int> || std::is_same_v<Value, float>)
            {
                // In the value's own precision, so that 0.01 in the file is 0.01 of the range, and
                // written so that NaN, which compares false with everything, lies outside.
                using Compared = std::conditional_t<std::is_same_v<Value, float>, float, double>;
                if (!(value >= static_cast<Compared>(field.range.lowest) &&
                      value <= static_cast<Compared>(field.range.highest)))
                {
                    return NumberText(value);
                }
            }
            return std::nullopt;
        },
        field.target);
}

template <class Record, std::size_t N>
Result<void> CheckFields(const Record& record, const FieldBinding<Record> (&fields)[N])
{
    for (const FieldBinding<Record>& field : fields)
    {
        if (const std::optional<std::string> value = OutsideValue(record, field))
        {
            return Fail(FieldProblem(field.name, Format("{0} is outside the allowed range {1} to {2}", *value,
                                                        field.range.lowest, field.range.highest)));
        }
    }
    return {};
}

} // namespace

Result<void> Check(const LevelSettingsVehicles& vehicle)
{
    return CheckFields(vehicle, c_VehicleFields);
}

Result<void> Check(const LevelSettingsCourses& course)
{
    return CheckFields(course, c_CourseFields);
}

} // namespace fr::LevelSettingsRecordCheck
