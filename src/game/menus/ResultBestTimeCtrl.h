#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace fr
{

class Text;

// The success screen's time row: the run's time and the stage's best time, or "NEW BEST!" when
// the run set it. Each label's authored text is a format given the time, such as "TIME {0}".
class ResultBestTimeCtrl : public Component
{
public:
    struct Settings
    {
        // Shadow and face of each label.
        std::vector<Ref<Text>> m_TimeTexts;
        std::vector<Ref<Text>> m_BestTexts;
        // Shows the best time; gives way to the "NEW BEST!" stamp when this run set it.
        Ref<SceneObject> m_Best;
        Ref<SceneObject> m_NewBest;
    };

    ResultBestTimeCtrl() = default;
    explicit ResultBestTimeCtrl(Settings settings) : m_Settings(std::move(settings)) {}
    ResultBestTimeCtrl(const ResultBestTimeCtrl& other) : Component(other), m_Settings(other.m_Settings) {}

    const Settings& GetSettings() const { return m_Settings; }
    // "00:17.34".
    static std::string TimeText(float seconds);

    void OnStart() override;

private:
    Settings m_Settings;
};

} // namespace fr
