#pragma once

namespace fr
{

// The result screen's money arithmetic: the count-up of the shown balance and the bonus of the
// rewarded video.
namespace ResultMoney
{

inline constexpr int c_StepsPerSecond = 60;

// Amount added to the shown value per physics step so that score is counted up in about
// animSeconds (60 steps a second); never below 1.
int CountUpStep(int score, float animSeconds);
// The shown value one physics step later, stopping at the balance.
int NextShown(int shown, int step, int balance);
// What the bonus video adds: the part of the payout factor above 1, rounded up.
int Bonus(float bonusRate, int score);

} // namespace ResultMoney

} // namespace fr
