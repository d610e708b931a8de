/*
 * Wraps patches in shared instruments, builds drum patches from a few parameters, and writes notes
 * for a song's parts. The patch functions start from DrumPatch's defaults and set the fields that
 * shape their drum. The note functions append to the list they are given without clearing or
 * sorting it, so several calls can layer one part.
 */
#include "synth/Tracks/Kit.h"

namespace fr::synth
{

InstrumentPtr MakeSynth(const SubtractivePatch& patch)
{
    return std::make_shared<SubtractiveSynth>(patch);
}

InstrumentPtr MakeFm(const FmPatch& patch)
{
    return std::make_shared<FmSynth>(patch);
}

InstrumentPtr MakeDrum(const DrumPatch& patch)
{
    return std::make_shared<Drum>(patch);
}

// The pitch glides from startHz to endHz with a decay of 0.035, much shorter than a typical tone
// decay such as 0.26, so the drop is heard as a thump and the low tone rings on.
DrumPatch KickPatch(float startHz, float endHz, float decay, float drive)
{
    DrumPatch patch;
    patch.toneStartHz = startHz;
    patch.toneEndHz = endHz;
    patch.pitchDecay = 0.035f;
    patch.toneDecay = decay;
    patch.toneLevel = 1.0f;
    // A little low-passed noise is the beater's click.
    patch.noiseLevel = 0.25f;
    patch.noiseDecay = 0.004f;
    patch.noiseCutoffHz = 4000.0f;
    patch.noiseFilter = DrumPatch::EnNoiseFilter::LowPass;
    patch.drive = drive;
    return patch;
}

// The body starts at 1.6 times its final pitch, so 200 Hz falls from 320 Hz, and fades on its own
// short decay while noiseDecay sets the length of the rattle.
DrumPatch SnarePatch(float toneHz, float noiseDecay, float noiseHz)
{
    DrumPatch patch;
    patch.toneStartHz = toneHz * 1.6f;
    patch.toneEndHz = toneHz;
    patch.pitchDecay = 0.02f;
    patch.toneDecay = 0.06f;
    patch.toneLevel = 0.6f;
    patch.noiseLevel = 0.9f;
    patch.noiseDecay = noiseDecay;
    patch.noiseCutoffHz = noiseHz;
    patch.noiseQ = 0.6f;
    patch.noiseFilter = DrumPatch::EnNoiseFilter::BandPass;
    patch.drive = 1.5f;
    return patch;
}

DrumPatch ClapPatch(float noiseDecay)
{
    DrumPatch patch;
    patch.noiseLevel = 1.6f;
    patch.noiseDecay = noiseDecay;
    patch.noiseCutoffHz = 1400.0f;
    patch.noiseQ = 1.4f;
    patch.noiseFilter = DrumPatch::EnNoiseFilter::BandPass;
    patch.bursts = 4;
    return patch;
}

// The decay alone can separate open from closed hats: 0.16 rings on, 0.03 is a tick.
DrumPatch HatPatch(float decay, float cutoffHz)
{
    DrumPatch patch;
    patch.noiseLevel = 0.8f;
    patch.noiseDecay = decay;
    patch.noiseCutoffHz = cutoffHz;
    patch.noiseQ = 0.9f;
    patch.noiseFilter = DrumPatch::EnNoiseFilter::HighPass;
    return patch;
}

DrumPatch TomPatch(float hz, float decay)
{
    DrumPatch patch;
    patch.toneStartHz = hz * 1.5f;
    patch.toneEndHz = hz;
    patch.pitchDecay = 0.03f;
    patch.toneDecay = decay;
    patch.toneLevel = 1.0f;
    patch.noiseLevel = 0.15f;
    patch.noiseDecay = 0.01f;
    patch.noiseCutoffHz = 2500.0f;
    patch.noiseFilter = DrumPatch::EnNoiseFilter::LowPass;
    patch.isTuned = true;
    return patch;
}

// Start and end pitch are equal, so there is no glide and pitchDecay can keep its default. The
// click follows the pitch an octave up: 800 Hz puts its band at 1600 Hz.
DrumPatch KnockPatch(float hz, float decay)
{
    DrumPatch patch;
    patch.toneStartHz = hz;
    patch.toneEndHz = hz;
    patch.toneDecay = decay;
    patch.toneLevel = 1.0f;
    patch.noiseLevel = 0.3f;
    patch.noiseDecay = 0.003f;
    patch.noiseCutoffHz = hz * 2.0f;
    patch.noiseFilter = DrumPatch::EnNoiseFilter::BandPass;
    return patch;
}

// Bars are counted from 0 across the whole song, not within a section, so isPlayed must ask the
// form where a bar lies.
void AddBars(std::vector<Note>& notes, const Arrangement& form, std::string_view pattern,
             const std::function<bool(int bar)>& isPlayed, float pitch, float velocity)
{
    for (int bar = 0; bar < form.TotalBars(); ++bar)
    {
        if (isPlayed(bar))
        {
            AddPattern(notes, BarStep(bar), pattern, pitch, velocity);
        }
    }
}

// Each character takes one slot of stepLength, and anything but a digit is a silent slot. Digits
// wrap around the doubled chord: a triad gives six tones, so 7 plays tone 1. The chord needs at
// least one tone if the order holds a digit.
void AddArpeggio(std::vector<Note>& notes, double startStep, const std::vector<float>& chord,
                 std::string_view order, double stepLength, double noteLength, float velocity)
{
    // The octave is added to a copy, because growing the vector being looped over would invalidate
    // the loop.
    std::vector<float> tones = chord;
    for (const float pitch : chord)
    {
        tones.push_back(pitch + 12.0f);
    }
    for (size_t i = 0; i < order.size(); ++i)
    {
        const char c = order[i];
        if (c < '0' || c > '9')
        {
            continue;
        }
        const size_t index = static_cast<size_t>(c - '0') % tones.size();
        // A gentle accent on each beat keeps a steady arpeggio from sounding mechanical.
        const float accent = i % 4 == 0 ? 1.0f : 0.8f;
        notes.push_back(
            {startStep + static_cast<double>(i) * stepLength, noteLength, tones[index], velocity * accent});
    }
}

// Fills the bar from firstStep to step 15, ending at velocity 1.0 wherever it starts. From step 8
// the rise begins at 1/8, giving 0.35 + 0.65 / 8 = 0.43. A firstStep of 16 or more adds nothing.
void AddRoll(std::vector<Note>& notes, int bar, int firstStep, float pitch)
{
    for (int step = firstStep; step < 16; ++step)
    {
        const float rise = static_cast<float>(step - firstStep + 1) / static_cast<float>(16 - firstStep);
        notes.push_back({BarStep(bar) + step, 1.0, pitch, 0.35f + 0.65f * rise});
    }
}

} // namespace fr::synth
