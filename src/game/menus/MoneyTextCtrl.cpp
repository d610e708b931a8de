#include "game/menus/MoneyTextCtrl.h"

#include "engine/ui/Text.h"
#include "game/data/GameParam.h"

#include <string>

namespace fr
{

void MoneyTextCtrl::OnUpdate()
{
    Text* text = m_Settings.m_Text.Get();
    if (text == nullptr || !GameParam::HasInstance(GetEngine()))
    {
        return;
    }
    std::string money = std::to_string(GameParam::Instance(*this).GetProgress().GetSaveData().m_Money);
    if (text->GetText() != money)
    {
        text->SetText(std::move(money));
    }
}

} // namespace fr
