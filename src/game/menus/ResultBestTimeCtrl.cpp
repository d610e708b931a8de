#include "game/menus/ResultBestTimeCtrl.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/data/GameParam.h"
#include "game/data/SceneNames.h"
#include "game/menus/LabelTexts.h"
#include "game/play/CanvasPlayableCtrl.h"
#include "game/vehicle/RunRecorder.h"

namespace fr
{

std::string ResultBestTimeCtrl::TimeText(float seconds)
{
    const std::array<std::string, 3> parts = CanvasPlayableCtrl::TimeTexts(seconds);
    // The parts are joined as they are, so any separators must come with them.
    return parts[0] + parts[1] + parts[2];
}

void ResultBestTimeCtrl::OnStart()
{
    const SceneObject* player = GetObject().GetManager().FindObject(SceneNames::c_Player);
    const RunRecorder* recorder = player != nullptr ? player->GetComponent<RunRecorder>() : nullptr;
    if (recorder == nullptr || !recorder->IsFinished())
    {
        GetObject().SetActive(false);
        return;
    }
    const RunRecord& run = recorder->GetRun();
    const std::optional<float> best = GameParam::Instance(*this).GetBestRuns().BestTime(run.stage);
    LabelTexts::FormatEach(m_Settings.m_TimeTexts, TimeText(run.raceTime));
    LabelTexts::FormatEach(m_Settings.m_BestTexts, TimeText(best.value_or(run.raceTime)));
    const bool isNewBest = recorder->GetOutcome() && recorder->GetOutcome()->isNewBest;
    if (SceneObject* newBest = m_Settings.m_NewBest.Get())
    {
        newBest->SetActive(isNewBest);
    }
    if (SceneObject* bestLabel = m_Settings.m_Best.Get())
    {
        bestLabel->SetActive(!isNewBest);
    }
}

} // namespace fr
