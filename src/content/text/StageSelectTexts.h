#pragma once

#include "content/text/GameTexts.h"

#include <array>
#include <string_view>

namespace fr
{

// Every label of the stage select.
namespace StageSelectTexts
{

inline constexpr LocalisedText c_Heading{"SELECT LEVEL", "レベルセレクト"};
inline constexpr LocalisedText c_Back{"BACK", "もどる"};
// Before the first and after the last stage of a group: "STAGES 101-200".
inline constexpr LocalisedText c_RangePrefix{"STAGES ", "ステージ "};
inline constexpr LocalisedText c_RangeSeparator{"-", "〜"};
inline constexpr std::string_view c_PageLeft = "◀";
inline constexpr std::string_view c_PageRight = "▶";
// The marks of a perfect clear, by rank.
inline constexpr std::array<std::string_view, 3> c_PerfectMarks{"★", "★★", "★★★"};

// The titles of the ten groups of a hundred stages, easiest first.
inline constexpr std::array<LocalisedText, 10> c_GroupTitles{{
    {"ROOKIE", "ルーキー"},
    {"AMATEUR", "アマチュア"},
    {"STREET", "ストリート"},
    {"CIRCUIT", "サーキット"},
    {"PRO", "プロ"},
    {"EXPERT", "エキスパート"},
    {"ACE", "エース"},
    {"MASTER", "マスター"},
    {"CHAMPION", "チャンピオン"},
    {"LEGEND", "レジェンド"},
}};

} // namespace StageSelectTexts

} // namespace fr
