#include "game/menus/LootBoxItemCtrlMoney.h"

#include "game/data/GameParam.h"

namespace fr
{

void LootBoxItemCtrlMoney::GainReward()
{
    GameParam::Instance(*this).GetProgress().Earn(m_GetMoneyValue);
}

} // namespace fr
