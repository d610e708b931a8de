#include "synth/Mastering.h"

#include "synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace fr::synth
{
namespace
{

// Lookahead of the limiter: it starts turning down this long before a peak arrives.
constexpr size_t LookaheadSamples = 96;
constexpr float ReleaseSeconds = 0.12f;

void RemoveDc(StereoBuffer& loop)
{
    for (std::vector<float>* channel : {&loop.left, &loop.right})
    {
        double sum = 0.0;
        for (const float value : *channel)
        {
            sum += value;
        }
        const float mean =
            static_cast<float>(sum / static_cast<double>(std::max<size_t>(1, channel->size())));
        for (float& value : *channel)
        {
            value -= mean;
        }
    }
}

// Circular peak limiter: the gain at each sample is at most what that sample and the next
// LookaheadSamples need, averaged over the lookahead so it never steps, then released slowly.
float LimitLoop(StereoBuffer& loop, float ceiling)
{
    const size_t size = loop.Size();
    if (size == 0)
    {
        return 0.0f;
    }
    std::vector<float> needed(size);
    for (size_t i = 0; i < size; ++i)
    {
        const float peak = std::max(std::fabs(loop.left[i]), std::fabs(loop.right[i]));
        needed[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    // Minimum of needed[i .. i + lookahead], circular.
    std::vector<float> windowMin(size);
    std::deque<size_t> candidates;
    for (size_t j = size + LookaheadSamples; j-- > 0;)
    {
        const float value = needed[j % size];
        while (!candidates.empty() && needed[candidates.back() % size] >= value)
        {
            candidates.pop_back();
        }
        candidates.push_back(j);
        while (candidates.front() > j + LookaheadSamples)
        {
            candidates.pop_front();
        }
        if (j < size)
        {
            windowMin[j] = needed[candidates.front() % size];
        }
    }
    // Average over the samples behind: each of them already covers sample i, so the result still
    // holds the peak at i under the ceiling.
    std::vector<float> smoothed(size);
    double running = 0.0;
    for (size_t k = 1; k <= LookaheadSamples + 1; ++k)
    {
        running += windowMin[(size * (k / size + 1) - k) % size];
    }
    for (size_t i = 0; i < size; ++i)
    {
        running += windowMin[i] - windowMin[(i + size - LookaheadSamples - 1) % size];
        smoothed[i] = static_cast<float>(running / static_cast<double>(LookaheadSamples + 1));
    }
    // Slow release; two laps so the start already carries the end's state.
    const float release = SmoothingCoefficient(ReleaseSeconds);
    float gain = 1.0f;
    float deepest = 1.0f;
    for (int lap = 0; lap < 2; ++lap)
    {
        for (size_t i = 0; i < size; ++i)
        {
            gain = std::min(smoothed[i], gain + (1.0f - gain) * release);
            if (lap == 1)
            {
                loop.left[i] *= gain;
                loop.right[i] *= gain;
                deepest = std::min(deepest, gain);
            }
        }
    }
    return -GainToDb(deepest);
}

void Scale(StereoBuffer& loop, float gain)
{
    for (size_t i = 0; i < loop.Size(); ++i)
    {
        loop.left[i] *= gain;
        loop.right[i] *= gain;
    }
}

} // namespace

float RmsDb(const StereoBuffer& buffer)
{
    double sum = 0.0;
    for (size_t i = 0; i < buffer.Size(); ++i)
    {
        sum += static_cast<double>(buffer.left[i]) * buffer.left[i] +
               static_cast<double>(buffer.right[i]) * buffer.right[i];
    }
    const double mean = sum / static_cast<double>(std::max<size_t>(1, 2 * buffer.Size()));
    return GainToDb(static_cast<float>(std::sqrt(mean)));
}

float PeakDb(const StereoBuffer& buffer)
{
    float peak = 0.0f;
    for (size_t i = 0; i < buffer.Size(); ++i)
    {
        peak = std::max({peak, std::fabs(buffer.left[i]), std::fabs(buffer.right[i])});
    }
    return GainToDb(peak);
}

float MasterLoop(StereoBuffer& loop, float targetRmsDb, float ceilingDb)
{
    RemoveDc(loop);
    const float ceiling = DbToGain(ceilingDb);
    float deepest = 0.0f;
    // Limiting lowers the loudness a little, so raise and limit again until it settles.
    for (int round = 0; round < 6; ++round)
    {
        const float missing = targetRmsDb - RmsDb(loop);
        if (round > 0 && std::fabs(missing) < 0.02f)
        {
            break;
        }
        Scale(loop, DbToGain(missing));
        deepest = std::max(deepest, LimitLoop(loop, ceiling));
    }
    return deepest;
}

void NormalizePeak(std::vector<float>& samples, float peakDb)
{
    float peak = 0.0f;
    for (const float value : samples)
    {
        peak = std::max(peak, std::fabs(value));
    }
    if (peak <= 0.0f)
    {
        return;
    }
    const float gain = DbToGain(peakDb) / peak;
    for (float& value : samples)
    {
        value *= gain;
    }
}

} // namespace fr::synth
