/*
 * Opens the quit question when Back is pressed and nothing else has claimed it. The dialog's own
 * active flag is the only record kept of whether it is open.
 */
#include "game/menus/QuitDialogCtrl.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace fr
{

bool QuitDialogCtrl::IsOpen() const
{
    const SceneObject* dialog = m_Settings.m_QuitDialog.Get();
    // A missing dialog counts as closed, and hidden parents are not considered.
    return dialog != nullptr && dialog->IsActiveSelf();
}

void QuitDialogCtrl::SetIsOpen(bool isOpen)
{
    if (SceneObject* dialog = m_Settings.m_QuitDialog.Get())
    {
        dialog->SetActive(isOpen);
    }
}

void QuitDialogCtrl::OnUpdate()
{
    // The stage select, the garage and their dialogs take Back themselves.
    const UiSystem* ui = GetEngine().GetModule<UiSystem>();
    if (ui != nullptr && ui->IsBackUnclaimed() && !IsOpen())
    {
        SetIsOpen(true);
    }
}

void QuitDialogCtrl::OnClick_QuitButton()
{
    GetEngine().RequestQuit();
}

void QuitDialogCtrl::OnClick_StayButton()
{
    SetIsOpen(false);
}

} // namespace fr
