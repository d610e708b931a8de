#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <vector>

namespace fr
{

class GameSceneCtrl;
class PlayerCtrl;
class Text;

// The in-play display over the course: the coin count, the race time and a celebration each
// time the coin count passes the next milestone. Hidden in the menus; after the goal or a
// failure only the in-game group stays, with its last values.
class CanvasPlayableCtrl : public Component
{
public:
    // Set by the scene. The two groups are required; everything else may be missing.
    struct Settings
    {
        Ref<GameSceneCtrl> m_GameSceneCtrl;
        Ref<PlayerCtrl> m_PlayerCtrl;
        // Shown only while a run is in play; the combo effects appear under it.
        Ref<SceneObject> m_InPlayObjects;
        // Shown from the end of the menus until the next menu, also after the run has ended.
        Ref<SceneObject> m_InGameObjects;
        Ref<Text> m_ScoreText;
        Ref<Text> m_MinText;
        Ref<Text> m_SecText;
        Ref<Text> m_MilliSecText;
        // Coin counts, ascending, with the effect for each by the same index.
        std::vector<int> m_ComboEfxEmitScores;
        std::vector<const SceneObject*> m_ComboEffects;
    };

    CanvasPlayableCtrl() = default;
    explicit CanvasPlayableCtrl(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }
    int GetComboIndex() const { return m_ComboIndex; }
    SceneObject* GetComboEffect() const { return m_ComboEffect.Get(); }

    // "3 / 12".
    static std::string ScoreText(int score, int scoreMax);
    // Minutes "01:", seconds "23." and hundredths "45" of a race time in seconds.
    static std::array<std::string, 3> TimeTexts(float seconds);

    void OnStart() override;
    void OnUpdate() override;

private:
    void WriteScore();
    void WriteTime();
    void UpdateCombo();
    void ResetCombo();

    // The values a label last showed and its text then: an unchanged value is not formatted again,
    // yet a label whose text was replaced since is written anew.
    template <std::size_t Count>
    struct ShownLabel
    {
        bool IsCurrent(const Text& text, const std::array<int, Count>& values) const;
        void Write(Text& text, const std::array<int, Count>& values, std::string shown);

        std::array<int, Count> m_Values = {};
        std::string m_Shown;
        bool m_IsWritten = false;
    };

    Settings m_Settings;
    int m_ComboIndex = 0;
    Ref<SceneObject> m_ComboEffect;
    ShownLabel<2> m_ScoreLabel;
    std::array<ShownLabel<1>, 3> m_TimeLabels;
};

} // namespace fr
