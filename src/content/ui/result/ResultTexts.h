#pragma once

#include "content/text/GameTexts.h"

#include <string_view>

namespace fr
{

// Every label of the result screen, the review dialog and the loot box.
namespace ResultTexts
{

inline constexpr LocalisedText c_Clear{"STAGE CLEAR!", "ステージクリア！"};
inline constexpr LocalisedText c_Perfect{"PERFECT!", "パーフェクト！"};
inline constexpr LocalisedText c_AllCoins{"Every coin collected", "コインを全部集めた！"};
inline constexpr LocalisedText c_Failed{"COURSE OUT", "コースアウト"};
// Near the goal, and further back (given the share of the course driven, "62").
inline constexpr LocalisedText c_FailedHint{"So close! Try again.", "おしい！もう一度挑戦しよう"};
inline constexpr LocalisedText c_FailedProgressFormat{"{0}% of the way. Try again!",
                                                      "{0}%まで進んだ！もう一度挑戦しよう"};
// The coin label's authored format: coins collected, coins on the course.
inline constexpr std::string_view c_CoinsFormat = "{0} / {1}";
inline constexpr LocalisedText c_Coins{"COINS", "コイン"};
inline constexpr LocalisedText c_Money{"MONEY", "所持金"};
inline constexpr LocalisedText c_Bonus{"▶  VIDEO: COINS x2", "▶  動画でコイン2倍"};
inline constexpr LocalisedText c_Next{"NEXT", "次へ"};
// Drawn at two sizes: large on the failure screen, and at 64 in a button 360 units wide on the
// success screen, so a longer wording has to fit the small one.
inline constexpr LocalisedText c_Retry{"RETRY", "リトライ"};
inline constexpr LocalisedText c_Title{"TITLE", "タイトル"};
// Same English as c_NewCar but another meaning in Japanese: here a car can be bought, there one
// has been won. Keep the two apart.
inline constexpr LocalisedText c_CanBuy{"NEW CAR!", "車が買える！"};
// The time row's authored formats, given a time such as "00:17.34".
inline constexpr LocalisedText c_TimeFormat{"TIME {0}", "タイム {0}"};
inline constexpr LocalisedText c_BestFormat{"BEST {0}", "ベスト {0}"};
inline constexpr LocalisedText c_NewBest{"NEW BEST!", "ベスト更新！"};

inline constexpr LocalisedText c_ReviewTitle{"Enjoying the ride?", "楽しんでいますか？"};
// The line break is set by hand in each language, at a point that suits its own wording.
inline constexpr LocalisedText c_ReviewBody{"A quick rating in the store\nkeeps us driving!",
                                            "ストアでの評価が\n開発の励みになります！"};
inline constexpr LocalisedText c_GotoReview{"RATE NOW", "評価する"};
inline constexpr LocalisedText c_Later{"LATER", "あとで"};
inline constexpr LocalisedText c_NoThanks{"NO THANKS", "評価しない"};

inline constexpr LocalisedText c_LootTitle{"TREASURE BOX!", "宝箱ゲット！"};
inline constexpr LocalisedText c_LootBody{"Watch a video to open it.", "動画を見て開けよう！"};
inline constexpr LocalisedText c_LootOpen{"▶  OPEN", "▶  開ける"};
// Shares its English with c_NoThanks, while the Japanese there declines to rate and here declines
// the box.
inline constexpr LocalisedText c_LootCancel{"NO THANKS", "いらない"};
inline constexpr LocalisedText c_Opening{"OPENING...", "オープン…"};
inline constexpr LocalisedText c_YouGot{"YOU GOT", "ゲット！"};
inline constexpr LocalisedText c_NewCar{"NEW CAR!", "新しい車！"};
inline constexpr LocalisedText c_InGarage{"Waiting in the garage", "ガレージで選べます"};
inline constexpr LocalisedText c_TapToClose{"TAP TO CONTINUE", "タップで閉じる"};

} // namespace ResultTexts

} // namespace fr
