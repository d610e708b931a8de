#pragma once

namespace fr::synth
{

// One event of a part. Times are in sequencer steps (sixteenth notes); pitch is a MIDI number.
struct Note
{
    double step = 0.0;
    double length = 1.0;
    float pitch = 60.0f;
    float velocity = 1.0f;
    bool isAccent = false;
    // The acid line glides from this note into the next one instead of striking it again.
    bool isSlide = false;
};

} // namespace fr::synth
