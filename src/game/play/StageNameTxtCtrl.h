#pragma once

#include "engine/scene/Component.h"

namespace fr
{

class Text;

// The stage label: "STAGE n" for the stage being played, in the label on its object or under it
// (a label on a plate).
class StageNameTxtCtrl : public Component
{
public:
    static constexpr const char* c_Format = "STAGE {0}";

    // Rewrites the label from the current PlayLevel.
    void Restart();

    void OnStart() override;

private:
    Ref<Text> m_Text;
};

} // namespace fr
