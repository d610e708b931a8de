/*
 * On start, takes the label's own text as the format and overwrites it with the filled-in result,
 * so the format is used up; without a player or a label the text stays as authored.
 */
#include "game/menus/ResultTextCtrl.h"

#include "engine/core/StringFormat.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/data/SceneNames.h"
#include "game/vehicle/PlayerCtrl.h"

namespace fr
{

void ResultTextCtrl::OnStart()
{
    const SceneObject* player = GetObject().GetManager().FindObject(SceneNames::c_Player);
    const PlayerCtrl* playerCtrl = player != nullptr ? player->GetComponent<PlayerCtrl>() : nullptr;
    Text* label = GetComponent<Text>();
    if (playerCtrl == nullptr || label == nullptr)
    {
        return;
    }
    label->SetText(Format(label->GetText(), playerCtrl->GetScore(), playerCtrl->GetScoreMax()));
}

} // namespace fr
