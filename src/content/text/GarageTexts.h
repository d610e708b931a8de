/*
 * Constant label pairs for the garage screen, the purchase question and the offer of a video when
 * money is short, followed by car names looked up by index. Texts with {0} are patterns that the
 * caller must fill before showing them. The name table's length is part of its type: a 25th row
 * fails to compile, while a missing row leaves an empty name at the end.
 */
#pragma once

#include "content/text/GameTexts.h"

#include <array>
#include <string_view>

namespace fr
{

// Every label of the garage and its two dialogs.
namespace GarageTexts
{

// GameTexts has a c_Title too, so pulling both namespaces into one scope makes the bare name
// ambiguous.
inline constexpr LocalisedText c_Title{"GARAGE", "ガレージ"};
inline constexpr LocalisedText c_Back{"BACK", "もどる"};
inline constexpr LocalisedText c_InUse{"IN USE", "使用中"};
inline constexpr LocalisedText c_Owned{"OWNED", "所持"};
inline constexpr LocalisedText c_Speed{"SPEED", "スピード"};
inline constexpr LocalisedText c_Handling{"HANDLING", "ハンドリング"};
inline constexpr LocalisedText c_YourMoney{"YOUR MONEY", "所持金"};

inline constexpr LocalisedText c_BuyTitle{"BUY THIS CAR?", "この車を買いますか？"};
inline constexpr LocalisedText c_BuyOK{"BUY", "買う"};
inline constexpr LocalisedText c_BuyCancel{"CANCEL", "やめる"};

inline constexpr LocalisedText c_NoMoneyTitle{"NOT ENOUGH MONEY", "お金が足りません"};
// {0}: the money a video pays.
inline constexpr LocalisedText c_NoMoneyBody{"Watch a video\nto get {0} coins!",
                                             "動画を見て\n{0}コインもらおう！"};
// The same in both languages, being only a symbol and an amount: 500 gives "▶  +500".
inline constexpr LocalisedText c_NoMoneyAds{"▶  +{0}", "▶  +{0}"};
inline constexpr LocalisedText c_NoMoneyOK{"OK", "OK"};

// The 24 cars' names, vehicle number i at i.
inline constexpr std::array<LocalisedText, 24> c_VehicleNames{{
    {"Hatchback", "ハッチバック"},
    {"Sedan", "セダン"},
    {"Van", "バン"},
    {"Pickup Truck", "ピックアップ"},
    {"Station Wagon", "ワゴン"},
    {"Dune Buggy", "バギー"},
    {"Bus", "バス"},
    {"Mini Truck", "軽トラ"},
    {"SUV", "SUV"},
    {"Sports Coupe", "スポーツクーペ"},
    {"Rally Car", "ラリーカー"},
    {"Muscle Car", "マッスルカー"},
    {"Go-Kart", "ゴーカート"},
    {"Monster Truck", "モンスタートラック"},
    {"Roadster", "ロードスター"},
    {"Box Truck", "トラック"},
    {"Drift Car", "ドリフトカー"},
    {"Tractor", "トラクター"},
    {"Supercar", "スーパーカー"},
    {"Formula Racer", "フォーミュラ"},
    {"Prototype Racer", "プロトタイプ"},
    {"Hot Rod", "ホットロッド"},
    {"Semi Truck", "トレーラー"},
    {"Rocket Car", "ロケットカー"},
}};

} // namespace GarageTexts

} // namespace fr
