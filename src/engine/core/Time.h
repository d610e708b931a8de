#pragma once

#include <cstdint>

namespace fr
{

// The engine's clocks. Inside a physics step GameTime() is the step's time and DeltaTime() the
// fixed step time, so game code reads one clock wherever it runs.
class Time
{
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    // A stall never runs more than this much game time in one frame.
    static constexpr float DefaultMaximumDeltaTime = 0.2f;

    double GameTime() const { return m_isInFixedStep ? FixedTime() : m_frameTime; }
    float DeltaTime() const { return m_isInFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    // The sum of the frames' unscaled deltas: game time that runs on through a pause (time scale
    // 0), and equals GameTime() while the scale stays 1.
    double UnscaledTime() const { return m_unscaledTime; }
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    double FixedTime() const { return static_cast<double>(m_fixedStepCount) * m_fixedDeltaTime; }
    double RealTimeSinceStartup() const { return m_realTime; }
    float TimeScale() const { return m_timeScale; }
    float MaximumDeltaTime() const { return m_maximumDeltaTime; }
    std::int64_t FrameCount() const { return m_frameCount; }
    std::int64_t FixedStepCount() const { return m_fixedStepCount; }
    bool IsInFixedStep() const { return m_isInFixedStep; }

    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    void SetFixedDeltaTime(float seconds)
    {
        m_fixedDeltaTime = seconds > 0.0f ? seconds : DefaultFixedDeltaTime;
    }
    void SetMaximumDeltaTime(float seconds) { m_maximumDeltaTime = seconds; }

    // Driven by the engine's frame loop. The frame count moves at the start of a frame, so the
    // first frame is frame 1 and a wait begun between frames ends in the next one.
    void BeginFrame(float unscaledDelta, double realTime);
    bool IsFixedStepDue() const;
    void BeginFixedStep();
    void EndFixedStep() { m_isInFixedStep = false; }

private:
    double m_frameTime = 0.0;
    double m_unscaledTime = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_fixedDeltaTime = DefaultFixedDeltaTime;
    float m_maximumDeltaTime = DefaultMaximumDeltaTime;
    float m_timeScale = 1.0f;
    double m_realTime = 0.0;
    std::int64_t m_frameCount = 0;
    std::int64_t m_fixedStepCount = 0;
    bool m_isInFixedStep = false;
};

} // namespace fr
