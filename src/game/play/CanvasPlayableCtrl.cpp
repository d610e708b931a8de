/*
 * Drives the display from two polled sources: the game state picks which object groups are
 * visible, and the player supplies the score and race time. OnUpdate sorts each frame into paused,
 * ended or running, and labels and milestones are advanced only while running. Each label
 * remembers what it last wrote, which spares formatting when nothing changed. The milestone index
 * and the effect on show form one state, and ResetCombo clears them together.
 */
#include "game/play/CanvasPlayableCtrl.h"

#include "engine/core/StringFormat.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/data/GameParam.h"
#include "game/play/GameSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"

#include <cmath>

namespace fr
{

std::string CanvasPlayableCtrl::ScoreText(int score, int scoreMax)
{
    return Format("{0} / {1}", score, scoreMax);
}

namespace
{

// Minutes, seconds and hundredths, each with its separator.
constexpr std::array<std::string_view, 3> c_TimePartFormats = {"{0:00}:", "{0:00}.", "{0:00}"};

// Every part is cut off, not rounded: 83.25 seconds gives 83 whole seconds, so 1 minute and 23
// seconds, and 8325 modulo 100 gives 25 hundredths. There is no hour part, so 3725.5 seconds gives
// 62, 5 and 50.
std::array<int, 3> TimeParts(float seconds)
{
    const int whole = static_cast<int>(seconds);
    const int hundredths = static_cast<int>(std::fmod(seconds * 100.0f, 100.0f));
    return {whole / 60, whole % 60, hundredths};
}

} // namespace

std::array<std::string, 3> CanvasPlayableCtrl::TimeTexts(float seconds)
{
    const std::array<int, 3> parts = TimeParts(seconds);
    std::array<std::string, 3> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        texts[i] = Format(c_TimePartFormats[i], parts[i]);
    }
    return texts;
}

template <std::size_t Count>
bool CanvasPlayableCtrl::ShownLabel<Count>::IsCurrent(const Text& text,
                                                      const std::array<int, Count>& values) const
{
    // The flag is needed because the stored values start as zeros and the stored text as empty: a
    // first score of 0 / 0 over an empty label would otherwise pass as already written.
    return m_IsWritten && values == m_Values && text.GetText() == m_Shown;
}

template <std::size_t Count>
void CanvasPlayableCtrl::ShownLabel<Count>::Write(Text& text, const std::array<int, Count>& values,
                                                  std::string shown)
{
    // The label is set before the string is moved into m_Shown; after the move its content could
    // no longer be relied on.
    text.SetText(shown);
    m_Values = values;
    m_Shown = std::move(shown);
    m_IsWritten = true;
}

void CanvasPlayableCtrl::OnStart()
{
    m_Settings.m_InPlayObjects->SetActive(false);
    m_Settings.m_InGameObjects->SetActive(false);
    // Update writes the score only while running, so this fills the label before the groups first
    // appear.
    WriteScore();
    ResetCombo();
}

void CanvasPlayableCtrl::OnUpdate()
{
    const GameSceneCtrl* sceneCtrl = m_Settings.m_GameSceneCtrl.Get();
    if (GameParam::Instance(*this).IsPause())
    {
        m_Settings.m_InPlayObjects->SetActive(false);
        m_Settings.m_InGameObjects->SetActive(false);
        ResetCombo();
    }
    else if (sceneCtrl != nullptr && (sceneCtrl->IsGameOver() || sceneCtrl->IsGoal()))
    {
        // m_InGameObjects is left as it was and no label is written in this branch, which keeps
        // the final score and time on show.
        m_Settings.m_InPlayObjects->SetActive(false);
        ResetCombo();
    }
    else
    {
        m_Settings.m_InPlayObjects->SetActive(true);
        m_Settings.m_InGameObjects->SetActive(true);
        WriteScore();
        WriteTime();
        UpdateCombo();
    }
}

void CanvasPlayableCtrl::WriteScore()
{
    const PlayerCtrl* player = m_Settings.m_PlayerCtrl.Get();
    Text* text = m_Settings.m_ScoreText.Get();
    if (text == nullptr || player == nullptr)
    {
        return;
    }
    const std::array<int, 2> score = {player->GetScore(), player->GetScoreMax()};
    if (!m_ScoreLabel.IsCurrent(*text, score))
    {
        m_ScoreLabel.Write(*text, score, ScoreText(score[0], score[1]));
    }
}

void CanvasPlayableCtrl::WriteTime()
{
    const PlayerCtrl* player = m_Settings.m_PlayerCtrl.Get();
    Text* minutes = m_Settings.m_MinText.Get();
    Text* seconds = m_Settings.m_SecText.Get();
    Text* hundredths = m_Settings.m_MilliSecText.Get();
    // The three labels are written together or not at all: one missing label leaves the other two
    // untouched.
    if (player == nullptr || minutes == nullptr || seconds == nullptr || hundredths == nullptr)
    {
        return;
    }
    // Minutes and seconds change far less often than every frame: format only what changed.
    const std::array<Text*, 3> texts = {minutes, seconds, hundredths};
    const std::array<int, 3> parts = TimeParts(player->GetRaceTime());
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        ShownLabel<1>& shown = m_TimeLabels[i];
        if (!shown.IsCurrent(*texts[i], {parts[i]}))
        {
            shown.Write(*texts[i], {parts[i]}, Format(c_TimePartFormats[i], parts[i]));
        }
    }
}

// Passes at most one milestone per call. With milestones 10 and 20, a jump from 0 to 25 shows the
// first effect in this frame and replaces it with the second in the next. After the last milestone
// it returns early, and the index goes back to 0 through the pause and run-end branches of
// OnUpdate.
void CanvasPlayableCtrl::UpdateCombo()
{
    const PlayerCtrl* player = m_Settings.m_PlayerCtrl.Get();
    const auto& milestones = m_Settings.m_ComboEfxEmitScores;
    if (player == nullptr || m_ComboIndex >= static_cast<int>(milestones.size()))
    {
        return;
    }
    const int score = player->GetScore();
    if (score >= milestones[static_cast<std::size_t>(m_ComboIndex)])
    {
        if (SceneObject* shown = m_ComboEffect.Get())
        {
            GetObject().GetManager().Destroy(*shown);
            m_ComboEffect.Reset();
        }
        const auto& effects = m_Settings.m_ComboEffects;
        // The effect list may be shorter than the milestones or hold null entries; the index still
        // advances, just without an effect.
        if (m_ComboIndex < static_cast<int>(effects.size()))
        {
            if (const SceneObject* effect = effects[static_cast<std::size_t>(m_ComboIndex)])
            {
                m_ComboEffect.Reset(
                    &GetObject().GetManager().Instantiate(*effect, m_Settings.m_InPlayObjects.Get()));
            }
        }
        ++m_ComboIndex;
    }
    else if (m_ComboIndex >= 1 && score < milestones[static_cast<std::size_t>(m_ComboIndex - 1)])
    {
        // The count went back below the last milestone: a new run.
        ResetCombo();
    }
}

// Called every frame while paused or ended, so it has to cope with no effect being present.
void CanvasPlayableCtrl::ResetCombo()
{
    m_ComboIndex = 0;
    if (SceneObject* shown = m_ComboEffect.Get())
    {
        GetObject().GetManager().Destroy(*shown);
    }
    m_ComboEffect.Reset();
}

} // namespace fr
