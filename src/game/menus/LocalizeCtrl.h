#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace fr
{

// Shows the Japanese variants of labels and pictures on a Japanese system and the English ones
// everywhere else. The language is read once, on the first frame.
class LocalizeCtrl : public Component
{
public:
    static constexpr const char* c_Japanese = "ja";

    // Set by the scene; empty entries are skipped.
    struct Settings
    {
        std::vector<Ref<SceneObject>> m_EnglishObjectList;
        std::vector<Ref<SceneObject>> m_JapaneseObjectList;
    };

    LocalizeCtrl() = default;
    explicit LocalizeCtrl(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }

    void OnStart() override;

private:
    Settings m_Settings;
};

} // namespace fr
