#pragma once

#include "synth/Instrument.h"
#include "synth/Note.h"
#include "synth/StereoBuffer.h"
#include "synth/Timing.h"

#include <memory>
#include <string>
#include <vector>

namespace fr::synth
{

// One instrument's notes and its place in the mix.
struct Part
{
    std::shared_ptr<const Instrument> instrument;
    std::vector<Note> notes;
    float gainDb = 0.0f;
    // -1 hard left .. 1 hard right.
    float pan = 0.0f;
    float reverbSend = 0.0f;
    float delaySend = 0.0f;
    // Depth 0..1 of the dip on every beat, as if the kick squeezed this part.
    float duck = 0.0f;
    float chorusMix = 0.0f;
};

struct Song
{
    Timing timing{120.0};
    int bars = 32;
    std::vector<Part> parts;
    float reverbRoom = 0.75f;
    float reverbDamping = 0.5f;
    float reverbReturn = 1.0f;
    double delaySteps = 3.0;
    float delayFeedback = 0.35f;
    float delayDampingHz = 3500.0f;
    float delayReturn = 0.5f;
    // Fraction of a beat the ducked parts take to come back.
    float duckRecovery = 0.6f;

    int64_t LoopSamples() const { return timing.BarsToSamples(bars); }
};

// Mixes every part with its effects into one loop of the song.
StereoBuffer RenderSong(const Song& song);

} // namespace fr::synth
