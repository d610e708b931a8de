/*
 * Finds the label once at start and writes the current play level into it on each Restart; without
 * a label nothing happens.
 */
#include "game/play/StageNameTxtCtrl.h"

#include "engine/core/StringFormat.h"
#include "engine/ui/Text.h"
#include "game/data/GameParam.h"

namespace fr
{

void StageNameTxtCtrl::OnStart()
{
    m_Text.Reset(GetObject().GetComponentInChildren<Text>(true));
    Restart();
}

void StageNameTxtCtrl::Restart()
{
    if (Text* text = m_Text.Get())
    {
        text->SetText(Format(c_Format, GameParam::Instance(*this).GetPlayLevel()));
    }
}

} // namespace fr
