/*
 * Turns lists of names into enumerations numbered from 0 and into matching name tables, then
 * converts between the two. Each list is a macro that takes another macro: expanded with
 * FR_EN_MEMBER it gives the enumerators, with FR_EN_NAME the strings, so entry i of a table names
 * value i. EnumNames ties a table to its enumeration, NamedEnum admits the enumerations that have
 * one, and ToString() and TryParse() reach the table through it. LevelSettingsCache stores track
 * pieces as their numbers, so the order of that list is also part of a stored format.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace fr
{

// The level database's enumerations. Each member's value indexes a table authored in the scenes
// (piece templates, guide materials, fog colours, skies, music) and its name is what authors write in
// the database and what built course pieces are named after, so every enumeration carries its names.
// Members are listed once, in value order, and both the enumeration and its names come from the list.

#define FR_EN_COURSE_PARTS(X)                                                                                \
    X(Goal)                                                                                                  \
    X(ST)                                                                                                    \
    X(ST_SHORT)                                                                                              \
    X(ST_BONUS)                                                                                              \
    X(ST_EASY_BONUS)                                                                                         \
    X(SLOPE_UP)                                                                                              \
    X(SLOPE_DOWN)                                                                                            \
    X(L45)                                                                                                   \
    X(L90)                                                                                                   \
    X(L180)                                                                                                  \
    X(L270)                                                                                                  \
    X(R45)                                                                                                   \
    X(R90)                                                                                                   \
    X(R180)                                                                                                  \
    X(R270)                                                                                                  \
    X(JUMP)                                                                                                  \
    X(JUMP_BONUS)                                                                                            \
    X(ST_BUMP)                                                                                               \
    X(ST_SCREW)                                                                                              \
    X(ST_LOOP)                                                                                               \
    X(ST_WAKARE)                                                                                             \
    X(L180_OVAL)                                                                                             \
    X(R180_OVAL)                                                                                             \
    X(OVAL_PLACER)                                                                                           \
    X(L90_W)                                                                                                 \
    X(R90_W)                                                                                                 \
    X(ST_BANK)                                                                                               \
    X(ST_BANK_R)                                                                                             \
    X(M_ST)                                                                                                  \
    X(M_ST_SHORT)                                                                                            \
    X(M_ST_BONUS)                                                                                            \
    X(M_ST_EASY_BONUS)                                                                                       \
    X(M_SLOPE_UP)                                                                                            \
    X(M_SLOPE_DOWN)                                                                                          \
    X(M_L45)                                                                                                 \
    X(M_L90)                                                                                                 \
    X(M_L180)                                                                                                \
    X(M_L270)                                                                                                \
    X(M_R45)                                                                                                 \
    X(M_R90)                                                                                                 \
    X(M_R180)                                                                                                \
    X(M_R270)                                                                                                \
    X(M_JUMP)                                                                                                \
    X(M_JUMP_BONUS)                                                                                          \
    X(M_ST_BUMP)                                                                                             \
    X(M_ST_SCREW)                                                                                            \
    X(M_ST_LOOP)                                                                                             \
    X(M_ST_WAKARE)                                                                                           \
    X(M_L180_OVAL)                                                                                           \
    X(M_R180_OVAL)                                                                                           \
    X(M_OVAL_PLACER)                                                                                         \
    X(M_L90_W)                                                                                               \
    X(M_R90_W)                                                                                               \
    X(M_ST_BANK)                                                                                             \
    X(M_ST_BANK_R)                                                                                           \
    X(M_W_CHANGE)                                                                                            \
    X(M_W_CHANGE_R)                                                                                          \
    X(H_ST)                                                                                                  \
    X(H_ST_SHORT)                                                                                            \
    X(H_ST_BONUS)                                                                                            \
    X(H_ST_EASY_BONUS)                                                                                       \
    X(H_SLOPE_UP)                                                                                            \
    X(H_SLOPE_DOWN)                                                                                          \
    X(H_L45)                                                                                                 \
    X(H_L90)                                                                                                 \
    X(H_L180)                                                                                                \
    X(H_L270)                                                                                                \
    X(H_R45)                                                                                                 \
    X(H_R90)                                                                                                 \
    X(H_R180)                                                                                                \
    X(H_R270)                                                                                                \
    X(H_JUMP)                                                                                                \
    X(H_JUMP_BONUS)                                                                                          \
    X(H_ST_BUMP)                                                                                             \
    X(H_ST_SCREW)                                                                                            \
    X(H_ST_LOOP)                                                                                             \
    X(H_ST_WAKARE)                                                                                           \
    X(H_L180_OVAL)                                                                                           \
    X(H_R180_OVAL)                                                                                           \
    X(H_OVAL_PLACER)                                                                                         \
    X(H_L90_W)                                                                                               \
    X(H_R90_W)                                                                                               \
    X(H_ST_BANK)                                                                                             \
    X(H_ST_BANK_R)                                                                                           \
    X(H_W_CHANGE)                                                                                            \
    X(H_W_CHANGE_R)                                                                                          \
    X(ST_WALL)                                                                                               \
    X(ST_CRANK)                                                                                              \
    X(ST_ELV_UP)                                                                                             \
    X(ST_ELV_DOWN)                                                                                           \
    X(M_ST_WALL)                                                                                             \
    X(M_ST_CRANK)                                                                                            \
    X(M_ST_ELV_UP)                                                                                           \
    X(M_ST_ELV_DOWN)                                                                                         \
    X(H_ST_WALL)                                                                                             \
    X(H_ST_CRANK)                                                                                            \
    X(H_ST_ELV_UP)                                                                                           \
    X(H_ST_ELV_DOWN)

// Red is 0 and Pink is 6, which makes Max 7. The fog colours reuse these names with other values,
// so a colour carries over from one enumeration to the other by name, not by casting its number.
#define FR_EN_COURSE_GUIDE_MAT(X)                                                                            \
    X(Red)                                                                                                   \
    X(Yellow)                                                                                                \
    X(Green)                                                                                                 \
    X(SkyBlue)                                                                                               \
    X(Blue)                                                                                                  \
    X(Purple)                                                                                                \
    X(Pink)

// Gray comes first and moves each shared colour up by one against the guide materials: SkyBlue is
// 4 here and 3 there.
#define FR_EN_FOG_COLOR(X)                                                                                   \
    X(Gray)                                                                                                  \
    X(Red)                                                                                                   \
    X(Yellow)                                                                                                \
    X(Green)                                                                                                 \
    X(SkyBlue)                                                                                               \
    X(Blue)                                                                                                  \
    X(Purple)                                                                                                \
    X(Pink)

// The digits in these names count from 1 but the values count from 0: Skybox1_RED is 0 and
// Skybox5_PURPLE is 4. The digit must not be used as the index.
#define FR_EN_SKYBOX_MAT(X)                                                                                  \
    X(Skybox1_RED)                                                                                           \
    X(Skybox2_SKYBLUE)                                                                                       \
    X(Skybox3_GREEN)                                                                                         \
    X(Skybox4_ORANGE)                                                                                        \
    X(Skybox5_PURPLE)

// A new track added at the end keeps the values of the others, while one put in the middle shifts
// those after it. Either way the array size in EnumNames<EnBgm> has to grow with the list.
#define FR_EN_BGM(X)                                                                                         \
    X(TokyoNight)                                                                                            \
    X(Envy_KVR)                                                                                              \
    X(Flower303_KVR)                                                                                         \
    X(Owe_world_KVR)                                                                                         \
    X(RAINBOW_KVR)

// The comma belongs to the macro, so the entries of a list can stand side by side and Max can
// follow the last one directly.
#define FR_EN_MEMBER(name) name,
// The # operator takes the member's spelling as it stands, so the text matches the enumerator
// letter for letter, underscores and capitals included. The comma left after the last string is
// allowed in a braced initialiser.
#define FR_EN_NAME(name) #name,

// Track-piece kinds; Goal finishes a course. Max is the size of the piece template table.
enum class EnCourseParts : std::int32_t
{
    // Counting from Goal at 0 gives ST 1, M_ST 28, H_ST 57, ST_WALL 86 and H_ST_ELV_DOWN 97, so
    // Max is 98. No single offset leads from a plain piece to its M_ counterpart: ST to M_ST is 27
    // apart, but ST_WALL to M_ST_WALL only 4. Inserting a piece before the end renumbers those
    // after it, and an existing level settings cache would then be read with the old numbers
    // unless its c_Version is raised too.
    FR_EN_COURSE_PARTS(FR_EN_MEMBER) Max
};

// The fixed 32-bit type lets a variable hold any number cast to it, even one that names no member.
// Code that indexes a table with the value therefore has to check the range first, as ToString()
// does.
enum class EnCourceGuideMat : std::int32_t
{
    FR_EN_COURSE_GUIDE_MAT(FR_EN_MEMBER) Max
};

// Being scoped, this can have its own Red and Blue beside those of EnCourceGuideMat, and the
// compiler refuses to mix the two without a cast.
enum class EnFogColor : std::int32_t
{
    // Max follows Pink, which is 7, and so comes out as 8, the number of colours.
    FR_EN_FOG_COLOR(FR_EN_MEMBER) Max
};

enum class EnSkyboxMat : std::int32_t
{
    // Max is 5 here; it is a count and not a sky, so valid indexes stop at 4.
    FR_EN_SKYBOX_MAT(FR_EN_MEMBER) Max
};

// Game music tracks.
enum class EnBgm : std::int32_t
{
    FR_EN_BGM(FR_EN_MEMBER) Max
};

// Vehicle slots; sizes the saved ownership table.
enum class EnVehicle : std::int32_t
{
    // Slots have no named members, so one is written as a cast of its number; those below Max run
    // from 0 to 23.
    Max = 24
};

// Names of an enumeration's members: c_Names[value] for the members below Max, then "Max" itself.
template <class E>
struct EnumNames;

// An enumeration becomes usable with ToString() and TryParse() through a specialisation like this
// one. The general template is only declared, so an enumeration without its own specialisation has
// no names and is turned away at compile time.
template <>
struct EnumNames<EnCourseParts>
{
    // Neither the NamedEnum check nor the two conversions below read this; they need only c_Names.
    static constexpr std::string_view c_TypeName = "EnCourseParts";
    // The size is written by hand and must equal the number of entries in the list. A list longer
    // than 98 does not compile. A shorter one does, but leaves empty names at the end, and since
    // the size would then exceed Max, ToString() would give an empty string for Max.
    static constexpr std::array<std::string_view, 98> c_Names = {FR_EN_COURSE_PARTS(FR_EN_NAME)};
};

// Entry 0 is "Red" and entry 6 is "Pink", in step with the values made from the same list.
template <>
struct EnumNames<EnCourceGuideMat>
{
    static constexpr std::string_view c_TypeName = "EnCourceGuideMat";
    static constexpr std::array<std::string_view, 7> c_Names = {FR_EN_COURSE_GUIDE_MAT(FR_EN_NAME)};
};

template <>
struct EnumNames<EnFogColor>
{
    static constexpr std::string_view c_TypeName = "EnFogColor";
    // Eight names, one more than the guide materials because of Gray; the size has to follow the
    // list by hand here as well.
    static constexpr std::array<std::string_view, 8> c_Names = {FR_EN_FOG_COLOR(FR_EN_NAME)};
};

template <>
struct EnumNames<EnSkyboxMat>
{
    static constexpr std::string_view c_TypeName = "EnSkyboxMat";
    // These are the full member names, so a lookup for "RED" alone finds nothing; it takes
    // "Skybox1_RED".
    static constexpr std::array<std::string_view, 5> c_Names = {FR_EN_SKYBOX_MAT(FR_EN_NAME)};
};

template <>
struct EnumNames<EnBgm>
{
    static constexpr std::string_view c_TypeName = "EnBgm";
    // The size has to stay equal to EnBgm::Max, which is 5 with the present list.
    static constexpr std::array<std::string_view, 5> c_Names = {FR_EN_BGM(FR_EN_NAME)};
};

// The empty table makes ToString() give a slot's number, "3" for slot 3, and "Max" for 24.
// TryParse() accepts nothing but "Max" for this type.
template <>
struct EnumNames<EnVehicle>
{
    static constexpr std::string_view c_TypeName = "EnVehicle";
    static constexpr std::array<std::string_view, 0> c_Names = {};
};

#undef FR_EN_MEMBER
#undef FR_EN_NAME
#undef FR_EN_COURSE_PARTS
#undef FR_EN_COURSE_GUIDE_MAT
#undef FR_EN_FOG_COLOR
#undef FR_EN_SKYBOX_MAT
#undef FR_EN_BGM

// Fails for an enumeration without an EnumNames specialisation, so a call reports an unmet
// constraint at the call itself instead of an error deep inside the function. Max is not checked
// here, yet both functions use it, so a new enumeration needs that member too.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    EnumNames<E>::c_Names;
};

// The member's name; a value that names no member (an authored index out of range) gives its number,
// so a built piece of an unknown kind is still named recognisably.
template <NamedEnum E>
std::string ToString(E value)
{
    // The cast is exact, since each enumeration here has std::int32_t as its underlying type.
    const auto index = static_cast<std::int32_t>(value);
    const auto& names = EnumNames<E>::c_Names;
    // The sign is tested before the cast to an unsigned type, where -1 would turn into a huge
    // index. For EnFogColor, 3 passes against a size of 8 and gives "Green", while 8 and -1 fall
    // through.
    if (index >= 0 && static_cast<std::size_t>(index) < names.size())
    {
        return std::string(names[static_cast<std::size_t>(index)]);
    }
    // Max equals the table's size and so never passes the test above; it needs its own answer to
    // keep it from being printed as a number.
    if (value == E::Max)
    {
        return "Max";
    }
    // For EnCourseParts, 99 gives "99" and -1 gives "-1". Such text does not lead back to the
    // value, because TryParse() knows names only.
    return std::to_string(index);
}

// The member with this exact name (Max included); false when no member has it.
template <NamedEnum E>
bool TryParse(std::string_view name, E& value)
{
    // Looked up, not searched: the course records name some 25,000 pieces of 98 kinds.
    static const std::unordered_map<std::string_view, std::size_t> c_Indexes = []
    {
        // The map is built on the first call for each enumeration and then kept; the language
        // guarantees that this runs once even when several threads call at the same time. Its keys
        // are views, not copies, which works because they point at string literals that live as
        // long as the program.
        std::unordered_map<std::string_view, std::size_t> indexes;
        const auto& names = EnumNames<E>::c_Names;
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            // The position doubles as the member's value, as the lists number their members from 0
            // without gaps. An enumeration with explicit values could not use this lookup
            // unchanged.
            indexes.emplace(names[i], i);
        }
        return indexes;
    }();
    // The match is exact and respects case: "SkyBlue" is found as a guide material, while
    // "skyblue" or a name with a space around it is not.
    if (const auto found = c_Indexes.find(name); found != c_Indexes.end())
    {
        // For "L90" as a track piece the stored position is 8, which is EnCourseParts::L90.
        value = static_cast<E>(found->second);
        return true;
    }
    // Max is not in the tables, so it is tested apart, after the lookup has failed. A caller that
    // needs a real member has to reject Max itself.
    if (name == "Max")
    {
        value = E::Max;
        return true;
    }
    // The caller's value is left untouched here, so a default set before the call survives an
    // unknown name.
    return false;
}

} // namespace fr
