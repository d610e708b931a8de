/*
 * Sets the play level once, on creation, then reads it back to learn whether the request was
 * lowered, and logs a warning if so.
 */
#include "content/scenes/StartStage.h"

#include "engine/core/Log.h"
#include "game/data/GameParam.h"

#include <string>

namespace fr
{

void StartStage::OnCreate()
{
    GameParam& game = GameParam::Instance(*this);
    game.SetPlayLevel(m_stage);
    if (game.GetPlayLevel() < m_stage)
    {
        Log::Warning("stage " + std::to_string(m_stage) + " is past the last course; starting on stage " +
                     std::to_string(game.GetPlayLevel()));
    }
}

} // namespace fr
