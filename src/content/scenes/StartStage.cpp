/*
 * Clamps the requested stage to the available courses and stores it as the play level.
 */
#include "content/scenes/StartStage.h"

#include "engine/core/Log.h"
#include "game/data/GameParam.h"

#include <algorithm>

namespace fr
{

void StartStage::OnCreate()
{
    GameParam& game = GameParam::Instance(*this);
    const int courseCount = static_cast<int>(game.GetLevelSettings().courses.size());
    int stage = m_stage;
    if (courseCount > 0 && stage > courseCount)
    {
        Log::Warning("stage " + std::to_string(stage) + " is past the last course; starting on stage " +
                     std::to_string(courseCount));
        stage = courseCount;
    }
    // With 40 courses, 55 becomes 40 and -3 becomes 1. With none, only the lower bound applies.
    game.SetPlayLevel(std::max(stage, 1));
}

} // namespace fr
