#pragma once

#include "game/menus/LootBoxItemCtrlBase.h"

namespace fr
{

// A prize of money.
class LootBoxItemCtrlMoney : public LootBoxItemCtrlBase
{
public:
    LootBoxItemCtrlMoney() = default;
    explicit LootBoxItemCtrlMoney(int getMoneyValue) : m_GetMoneyValue(getMoneyValue) {}

    int GetMoneyValue() const { return m_GetMoneyValue; }

    // Adds the money and saves.
    void GainReward() override;

private:
    int m_GetMoneyValue = 0;
};

} // namespace fr
