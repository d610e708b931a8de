#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fr::synth
{

// Echo that alternates between the left and right side; each repeat is darker than the last.
class PingPongDelay
{
public:
    PingPongDelay(int delaySamples, float feedback, float dampingHz);

    void Process(float inputLeft, float inputRight, float& outLeft, float& outRight);

private:
    std::vector<float> m_Left;
    std::vector<float> m_Right;
    size_t m_Index = 0;
    float m_Feedback;
    float m_DampCoefficient;
    float m_DampLeft = 0.0f;
    float m_DampRight = 0.0f;
};

// Two modulated copies, one a quarter cycle behind the other, widen a mono part into stereo.
// The sweep is read from the absolute position so that it repeats exactly with the loop.
class Chorus
{
public:
    // The rate is rounded to a whole number of sweeps per loop.
    Chorus(float rateHz, float depthSeconds, float mix, int64_t loopSamples);

    void Process(float input, int64_t position, float& outLeft, float& outRight);

private:
    float ReadDelayed(float delaySamples) const;

    std::vector<float> m_Line;
    size_t m_Index = 0;
    double m_CyclesPerSample;
    float m_BaseDelay;
    float m_Depth;
    float m_Mix;
};

// A small room of parallel damped comb filters followed by all-pass diffusers, with slightly
// different lengths on each side for width.
class Reverb
{
public:
    // roomSize 0..1 sets the decay; damping 0..1 darkens the tail.
    Reverb(float roomSize, float damping);

    void Process(float inputLeft, float inputRight, float& outLeft, float& outRight);

private:
    struct Comb
    {
        std::vector<float> line;
        size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass
    {
        std::vector<float> line;
        size_t index = 0;
    };

    static float RunComb(Comb& comb, float input, float feedback, float damping);
    static float RunAllPass(AllPass& allPass, float input);

    std::vector<Comb> m_CombsLeft;
    std::vector<Comb> m_CombsRight;
    std::vector<AllPass> m_AllPassLeft;
    std::vector<AllPass> m_AllPassRight;
    float m_Feedback;
    float m_Damping;
};

} // namespace fr::synth
