#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace fr
{

class Graphic;
class Text;

// One numbered stage button of the stage select: its number label, the marks of a perfect
// clear, one per rank, and the stage's best time. The row it sits in fills them in.
class Button_wakuControl : public Component
{
public:
    // Set by the screen.
    struct Settings
    {
        Ref<Text> StageNoText;
        // Entry j is the mark of a perfect clear with rank j + 1.
        std::vector<Ref<Graphic>> PerfectStartImage;
        // The stage's best time; hidden while it has none.
        Ref<Text> BestTimeText;
    };

    Button_wakuControl() = default;
    explicit Button_wakuControl(Settings settings) : m_Settings(std::move(settings)) {}
    Button_wakuControl(const Button_wakuControl& other) : Component(other), m_Settings(other.m_Settings) {}

    Settings& GetSettings() { return m_Settings; }
    const Settings& GetSettings() const { return m_Settings; }

    void OnCloned(const CloneMap& map) override;

private:
    Settings m_Settings;
};

} // namespace fr
