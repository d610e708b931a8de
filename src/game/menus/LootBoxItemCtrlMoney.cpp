/*
 * Pays the prize into the saved balance through Money::Add and saves at once; each call pays
 * again.
 */
#include "game/menus/LootBoxItemCtrlMoney.h"

#include "game/data/GameParam.h"
#include "game/data/Money.h"

namespace fr
{

void LootBoxItemCtrlMoney::GainReward()
{
    GameParam& game = GameParam::Instance(*this);
    int& money = game.GetSaveData().m_Money;
    money = Money::Add(money, m_GetMoneyValue);
    game.GetSaveDataManager().Save();
}

} // namespace fr
