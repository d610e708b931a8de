/*
 * Renders a bass line sample by sample with a single voice, whose state carries over from note to
 * note. An oscillator feeds the ladder filter, and the result is scaled by the amplitude envelope
 * and the accent gain. Notes are taken up in step order when the sample counter reaches their
 * start, and either strike the envelopes or only move the target pitch. The line is collected in
 * its own buffer and then folded into the output loop.
 */
#include "synth/AcidBass.h"

#include "synth/Dsp.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"

#include <algorithm>
#include <cmath>

namespace fr::synth
{

void AcidBass::RenderPart(const std::vector<Note>& notes, const Timing& timing, std::vector<float>& out) const
{
    if (notes.empty() || out.empty())
    {
        return;
    }
    std::vector<Note> sorted = notes;
    std::sort(sorted.begin(), sorted.end(), [](const Note& a, const Note& b) { return a.step < b.step; });

    const AcidPatch& patch = m_Patch;
    Oscillator oscillator(patch.wave);
    LadderFilter filter;
    Envelope amp(Adsr{0.003f, 0.4f, 0.75f, 0.012f});
    // Worked out once, as each is the fraction of the remaining distance covered in one sample.
    const float slideCoefficient = SmoothingCoefficient(patch.slideSeconds);
    const float decayCoefficient = SmoothingCoefficient(patch.decaySeconds);
    const float accentDecayCoefficient = SmoothingCoefficient(patch.decaySeconds * 0.6f);

    // One pass over the loop plus a short tail for the last release, folded back onto the start.
    const int64_t loopSamples = static_cast<int64_t>(out.size());
    const int64_t tail = static_cast<int64_t>(SecondsToSamples(0.5f));
    std::vector<float> line(static_cast<size_t>(loopSamples + tail), 0.0f);

    size_t next = 0;
    // No sample has this index, so nothing is released before the first note sets a real end.
    int64_t gateEnd = -1;
    float pitch = sorted.front().pitch;
    float targetPitch = pitch;
    float filterEnv = 0.0f;
    float accent = 0.0f;
    bool isSliding = false;
    for (int64_t i = 0; i < static_cast<int64_t>(line.size()); ++i)
    {
        // A loop, because several notes may start by the same sample. The last one taken then sets
        // the target pitch.
        while (next < sorted.size() && timing.StepToSample(sorted[next].step) <= i)
        {
            const Note& note = sorted[next];
            targetPitch = note.pitch;
            // At this point isSliding still describes the previous note. If that one slid, only
            // the target moves: the pitch glides there while both envelopes and the accent carry
            // on.
            if (!isSliding)
            {
                pitch = note.pitch;
                amp.NoteOn();
                filterEnv = 1.0f;
                accent = note.isAccent ? 1.0f : 0.0f;
            }
            isSliding = note.isSlide && next + 1 < sorted.size();
            // A sliding note is held until just past the start of the next, which then sets a new
            // end before the old one is reached. A slide from step 4 to step 6 would end at 6.01,
            // but the note at 6 takes over first. The last note has nothing to slide into and ends
            // by its own length.
            const double endStep = isSliding ? sorted[next + 1].step + 0.01 : note.step + note.length;
            gateEnd = timing.StepToSample(endStep);
            ++next;
        }
        if (i == gateEnd && !isSliding)
        {
            amp.NoteOff();
        }
        pitch += (targetPitch - pitch) * slideCoefficient;
        filterEnv -= filterEnv * (accent > 0.5f ? accentDecayCoefficient : decayCoefficient);

        const double step = static_cast<double>(i) / timing.SamplesPerStep();
        const float sweep = patch.cutoffSweep ? patch.cutoffSweep(step) : 0.0f;
        // Octaves above the base cutoff. With the default patch, no sweep and filterEnv at 1, a
        // plain note opens to 260 * 2^3 = 2080 Hz and an accented one to 260 * 2^4.2, about 4779
        // Hz.
        const float octaves = sweep + filterEnv * (patch.envOctaves + accent * patch.accentOctaves);
        filter.Set(patch.cutoffHz * std::exp2(octaves), patch.resonance);
        const float raw = oscillator.Next(MidiToHz(pitch));
        // Gives the plain level without an accent and level * accentGain with one.
        const float gain = patch.level * (1.0f + accent * (patch.accentGain - 1.0f));
        line[static_cast<size_t>(i)] = filter.Process(raw) * amp.Next() * gain;
    }
    AddWrapped(line, 0, out);
}

} // namespace fr::synth
