/*
 * Three stereo effects that process one sample per call and keep their past in ring buffers, so
 * samples must arrive in order without gaps. A slot that is read before it is overwritten returns
 * the sample from one full line length ago. The delay and the reverb output only the processed
 * signal, while the chorus mixes the dry input in itself.
 */
#include "synth/Effects.h"

#include "synth/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fr::synth
{
namespace
{

// Lengths in samples, about 25 to 37 ms for the combs. They are all primes, so the repeats of
// different lines rarely coincide.
constexpr std::array<int, 8> CombLengths = {1103, 1171, 1259, 1327, 1409, 1483, 1549, 1613};
constexpr std::array<int, 4> AllPassLengths = {547, 439, 337, 227};
constexpr int RightSpread = 23;
// Kept small because eight combs are summed and each builds up: at a feedback of 0.98 a steady
// input grows fiftyfold.
constexpr float ReverbInputGain = 0.015f;

} // namespace

PingPongDelay::PingPongDelay(int delaySamples, float feedback, float dampingHz)
    : m_Left(static_cast<size_t>(std::max(1, delaySamples)), 0.0f),
      m_Right(static_cast<size_t>(std::max(1, delaySamples)), 0.0f), m_Feedback(feedback),
      m_DampCoefficient(1.0f - std::exp(-static_cast<float>(TwoPi) * dampingHz / SampleRate))
{
}

void PingPongDelay::Process(float inputLeft, float inputRight, float& outLeft, float& outRight)
{
    // Both slots are read before they are written, which makes the delay exactly one line length.
    outLeft = m_Left[m_Index];
    outRight = m_Right[m_Index];
    m_DampLeft += (outLeft - m_DampLeft) * m_DampCoefficient;
    m_DampRight += (outRight - m_DampRight) * m_DampCoefficient;
    // The input enters the left line only, and each line feeds the other. With a feedback of 0.5
    // and no damping, an impulse of 1 on both inputs returns as 1 on the left, 0.5 on the right,
    // then 0.25 on the left. The feedback must stay below 1 for the echoes to die out.
    m_Left[m_Index] = 0.5f * (inputLeft + inputRight) + m_Feedback * m_DampRight;
    m_Right[m_Index] = m_Feedback * m_DampLeft;
    m_Index = (m_Index + 1) % m_Left.size();
}

Chorus::Chorus(float rateHz, float depthSeconds, float mix, int64_t loopSamples)
    : m_BaseDelay(SecondsToSamples(0.012f)), m_Depth(SecondsToSamples(depthSeconds)), m_Mix(mix)
{
    // A rate of 0.33 Hz over a 10 second loop gives 3.3 sweeps, rounded to 3. At least one sweep
    // is kept, so a slow rate on a short loop runs faster than asked.
    const double cycles = std::max(1.0, std::round(rateHz * static_cast<double>(loopSamples) / SampleRate));
    m_CyclesPerSample = cycles / static_cast<double>(std::max<int64_t>(1, loopSamples));
    // Holds the longest delay plus a few spare samples, so interpolation at full depth does not
    // run into the newest sample.
    m_Line.assign(static_cast<size_t>(m_BaseDelay + m_Depth) + 4, 0.0f);
}

float Chorus::ReadDelayed(float delaySamples) const
{
    // Adding the line length keeps the position positive before the cast. With a line of 665,
    // index 0 and a delay of 529.2, it is 135.8: 0.8 of the way from slot 135 to slot 136.
    const float position = static_cast<float>(m_Index) - delaySamples + static_cast<float>(m_Line.size());
    const size_t whole = static_cast<size_t>(position);
    const float fraction = position - static_cast<float>(whole);
    const float a = m_Line[whole % m_Line.size()];
    const float b = m_Line[(whole + 1) % m_Line.size()];
    return a + (b - a) * fraction;
}

void Chorus::Process(float input, int64_t position, float& outLeft, float& outRight)
{
    m_Line[m_Index] = input;
    const double phase = static_cast<double>(position) * m_CyclesPerSample;
    const float sweepLeft = static_cast<float>(std::sin(TwoPi * phase));
    const float sweepRight = static_cast<float>(std::cos(TwoPi * phase));
    const float dry = 1.0f - 0.5f * m_Mix;
    // The sweep of -1 to 1 is mapped to a delay between the base and the base plus the full depth.
    outLeft = dry * input + m_Mix * ReadDelayed(m_BaseDelay + m_Depth * 0.5f * (1.0f + sweepLeft));
    outRight = dry * input + m_Mix * ReadDelayed(m_BaseDelay + m_Depth * 0.5f * (1.0f + sweepRight));
    m_Index = (m_Index + 1) % m_Line.size();
}

Reverb::Reverb(float roomSize, float damping)
    : m_Feedback(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      m_Damping(0.4f * std::clamp(damping, 0.0f, 1.0f))
{
    // Feedback lies between 0.7 and 0.98, always below 1, so the tail decays at any room size.
    for (const int length : CombLengths)
    {
        m_CombsLeft.push_back({std::vector<float>(static_cast<size_t>(length), 0.0f)});
        m_CombsRight.push_back({std::vector<float>(static_cast<size_t>(length + RightSpread), 0.0f)});
    }
    for (const int length : AllPassLengths)
    {
        m_AllPassLeft.push_back({std::vector<float>(static_cast<size_t>(length), 0.0f)});
        m_AllPassRight.push_back({std::vector<float>(static_cast<size_t>(length + RightSpread), 0.0f)});
    }
}

float Reverb::RunComb(Comb& comb, float input, float feedback, float damping)
{
    const float output = comb.line[comb.index];
    // A one-pole low-pass inside the loop: highs lose more on each pass. With damping at 0 the
    // repeats keep their tone.
    comb.store = output * (1.0f - damping) + comb.store * damping;
    comb.line[comb.index] = input + comb.store * feedback;
    comb.index = (comb.index + 1) % comb.line.size();
    return output;
}

float Reverb::RunAllPass(AllPass& allPass, float input)
{
    const float delayed = allPass.line[allPass.index];
    allPass.line[allPass.index] = input + delayed * 0.5f;
    allPass.index = (allPass.index + 1) % allPass.line.size();
    // An impulse of 1 comes out as -1 at once, then 1, 0.5, 0.25 at each line length, which smears
    // the echoes in time.
    return delayed - input;
}

void Reverb::Process(float inputLeft, float inputRight, float& outLeft, float& outRight)
{
    const float input = (inputLeft + inputRight) * ReverbInputGain;
    float left = 0.0f;
    float right = 0.0f;
    // The combs run in parallel and are summed; the all-passes below run in series. Both sides get
    // the same mono input and differ only in line length.
    for (size_t i = 0; i < m_CombsLeft.size(); ++i)
    {
        left += RunComb(m_CombsLeft[i], input, m_Feedback, m_Damping);
        right += RunComb(m_CombsRight[i], input, m_Feedback, m_Damping);
    }
    for (size_t i = 0; i < m_AllPassLeft.size(); ++i)
    {
        left = RunAllPass(m_AllPassLeft[i], left);
        right = RunAllPass(m_AllPassRight[i], right);
    }
    outLeft = left;
    outRight = right;
}

} // namespace fr::synth
