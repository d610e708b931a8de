#pragma once

#include "engine/scene/Component.h"
#include "game/replay/BestRuns.h"
#include "game/replay/RunRecord.h"

#include <optional>

namespace fr
{

class PlayerCtrl;

// Beside PlayerCtrl on "Player": from GO to the end of the run, records every physics step's
// finger and the car's pose. The result screen hands the finished run to the best runs once it
// has saved the clear, so that no kept replay ever names a stage the store has not unlocked.
class RunRecorder : public Component
{
public:
    // The run now recorded, or the last one finished.
    const RunRecord& GetRun() const { return m_Run; }
    bool IsFinished() const { return m_isFinished; }
    // What the last finished run changed; empty until it is kept.
    const std::optional<BestRuns::Outcome>& GetOutcome() const { return m_Outcome; }
    // Hands the finished run to the best runs, once.
    void KeepFinishedRun();

    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    void Begin();
    void Finish();

    PlayerCtrl* m_PlayerCtrl = nullptr;
    RunRecord m_Run;
    bool m_isRecording = false;
    bool m_isFinished = false;
    std::optional<BestRuns::Outcome> m_Outcome;
};

} // namespace fr
