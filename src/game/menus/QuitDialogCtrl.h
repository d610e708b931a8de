#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace fr
{

// Back on the title menu, with nothing open over it, asks whether to quit the game: Quit ends
// the program, Stay (or Back again) closes the question.
class QuitDialogCtrl : public Component
{
public:
    // Set by the scene.
    struct Settings
    {
        Ref<SceneObject> m_QuitDialog;
    };

    QuitDialogCtrl() = default;
    explicit QuitDialogCtrl(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }
    bool IsOpen() const;

    void OnClick_QuitButton();
    void OnClick_StayButton();

    void OnUpdate() override;

private:
    void SetIsOpen(bool isOpen);

    Settings m_Settings;
};

} // namespace fr
