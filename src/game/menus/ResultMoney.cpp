#include "game/menus/ResultMoney.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace fr::ResultMoney
{

int CountUpStep(int score, float animSeconds)
{
    // Truncated toward zero; a length no int can hold counts as no steps, so one coin a step.
    const float stepsReal = animSeconds * static_cast<float>(c_StepsPerSecond);
    const bool isInRange = stepsReal > static_cast<float>(INT_MIN) && stepsReal < static_cast<float>(INT_MAX);
    const int steps = isInRange ? static_cast<int>(stepsReal) : 0;
    const int perStep = steps != 0 ? score / steps : 0;
    return std::max(perStep, 1);
}

int NextShown(int shown, int step, int balance)
{
    if (shown == balance)
    {
        return shown;
    }
    // In 64 bits: a balance near INT_MAX must not wrap the shown value.
    return static_cast<int>(std::min(static_cast<long long>(shown) + step, static_cast<long long>(balance)));
}

int Bonus(float bonusRate, int score)
{
    const float bonus = std::ceil((bonusRate - 1.0f) * static_cast<float>(score));
    if (!(bonus > 0.0f))
    {
        return 0;
    }
    return bonus >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(bonus);
}

} // namespace fr::ResultMoney
