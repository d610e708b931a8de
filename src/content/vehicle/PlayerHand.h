#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace fr
{

// How a player's finger differs from the course bot's perfect one: it reacts late, revises where
// it wants to be only so often, misses by a little, travels at a finite speed and looks a shorter
// way ahead. The defaults are the bot's own finger. The stage designer drives every stage with a
// few of these to measure how hard the stage is to clear.
struct PlayerHandSettings
{
    // Seconds between seeing where the car goes and the finger answering it.
    float reactionDelay = 0.0f;
    // Times a second the player revises where the finger should be; 0 is every frame.
    float updateRate = 0.0f;
    // Pixels: the spread (standard deviation) of the error in each placing of the finger.
    float noise = 0.0f;
    // The most pixels a second the finger travels; 0 is no limit.
    float fingerSpeed = 0.0f;
    // How far ahead the player looks, as a share of how far the bot looks.
    float lookAhead = 1.0f;
    // Draws the noise, so that the same settings and seed always give the same drive.
    std::uint32_t seed = 0;
};

// Turns the place the bot would put the finger, frame by frame, into the place this hand puts it.
class PlayerHand
{
public:
    PlayerHand(const PlayerHandSettings& settings, float stepTime);

    // The finger's place this frame, given where it is and where the bot wants it now (pixels
    // across the screen).
    float Place(float finger, float wanted);
    const PlayerHandSettings& GetSettings() const { return m_Settings; }

private:
    PlayerHandSettings m_Settings;
    float m_StepTime;
    // What the player saw in the frames since, oldest first.
    std::deque<float> m_Seen;
    float m_SinceRevision = 0.0f;
    bool m_isAiming = false;
    float m_Aim = 0.0f;
    std::mt19937 m_Random;
    std::normal_distribution<float> m_Miss;
};

} // namespace fr
