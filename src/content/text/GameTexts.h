/*
 * Constant label texts, fixed at compile time and shared by every file that includes them. Most
 * are pairs from which the caller picks one language; the few plain views read the same in both.
 * The views point at string literals, so they stay valid for the whole run and can be copied
 * freely.
 */
#pragma once

#include <string_view>

namespace fr
{

// A text shown in English or in Japanese, by the system language.
struct LocalisedText
{
    // English comes first in every initialiser. Both members have the same type, so a swapped pair
    // still compiles.
    std::string_view english;
    // size() counts bytes, not characters: in UTF-8 "スタート" has length 12, not 4.
    std::string_view japanese;
};

// Every label of the title menu and the in-play display.
namespace GameTexts
{

inline constexpr std::string_view c_Logo = "FINGERTIP\nRALLY";
inline constexpr LocalisedText c_Tagline{"One finger. Full throttle.", "指一本で、全開ドライブ！"};
inline constexpr LocalisedText c_Start{"START", "スタート"};
inline constexpr LocalisedText c_Garage{"GARAGE", "ガレージ"};
inline constexpr LocalisedText c_Stages{"STAGES", "ステージ"};
inline constexpr LocalisedText c_Sound{"SOUND", "サウンド"};
inline constexpr LocalisedText c_Vibration{"VIBRATION", "バイブ"};
inline constexpr LocalisedText c_Ghost{"GHOST", "ゴースト"};
inline constexpr LocalisedText c_PrivacyPolicy{"Privacy Policy", "プライバシーポリシー"};
inline constexpr LocalisedText c_PageNotOpened{"The page could not be opened.", "ページを開けませんでした。"};
inline constexpr LocalisedText c_SwitchOn{"ON", "ON"};
inline constexpr LocalisedText c_SwitchOff{"OFF", "OFF"};
// Quotes the word in c_Go, so the two have to change together.
inline constexpr LocalisedText c_TapToStart{"TAP GO TO LAUNCH!", "GOをタップで発進！"};
inline constexpr LocalisedText c_DragToSteer{"DRAG TO STEER", "ドラッグでハンドル"};
inline constexpr std::string_view c_Go = "GO!";
inline constexpr LocalisedText c_Coins{"COINS", "コイン"};
inline constexpr LocalisedText c_Time{"TIME", "タイム"};
inline constexpr LocalisedText c_ComboNice{"NICE!", "ナイス！"};
inline constexpr LocalisedText c_ComboGreat{"GREAT!", "グレート！"};
inline constexpr LocalisedText c_ComboAmazing{"AMAZING!", "すごい！"};
inline constexpr LocalisedText c_Paused{"PAUSED", "ポーズ中"};
inline constexpr LocalisedText c_Resume{"RESUME", "再開"};
inline constexpr LocalisedText c_Retry{"RETRY", "リトライ"};
// A way out, not a heading: the Japanese reads "to the title".
inline constexpr LocalisedText c_Title{"TITLE", "タイトルへ"};
inline constexpr LocalisedText c_QuitAsk{"Quit the game?", "ゲームを終了しますか？"};
inline constexpr LocalisedText c_QuitYes{"QUIT", "終了"};
inline constexpr LocalisedText c_QuitNo{"STAY", "もどる"};

// The privacy-policy pages.
inline constexpr std::string_view c_PrivacyPolicyUrlEng = "https://fingertiprally.org/privacy/en/";
// The addresses are two separate views, not a LocalisedText, so code that picks a language by pair
// needs its own choice here.
inline constexpr std::string_view c_PrivacyPolicyUrlJpn = "https://fingertiprally.org/privacy/ja/";

} // namespace GameTexts

} // namespace fr
