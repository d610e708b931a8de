#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace fr
{

class Text;

// A label that shows the player's money as it stands, on the title beside its coin.
class MoneyTextCtrl : public Component
{
public:
    // Set by the scene.
    struct Settings
    {
        Ref<Text> m_Text;
    };

    MoneyTextCtrl() = default;
    explicit MoneyTextCtrl(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }

    void OnUpdate() override;

private:
    Settings m_Settings;
};

} // namespace fr
