#include "game/menus/LootBoxItemCtrlMoney.h"

#include "game/data/GameParam.h"

namespace fr
{

void LootBoxItemCtrlMoney::GainReward()
{
    GameParam& game = GameParam::Instance();
    game.GetSaveData().m_Money += m_GetMoneyValue;
    game.GetSaveDataManager().Save();
}

} // namespace fr
