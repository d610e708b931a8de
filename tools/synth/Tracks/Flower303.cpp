// Acid house: a squelching resonant bass line with slides and accents whose filter slowly opens
// and closes, a classic house kit, and a pentatonic bell melody blooming over soft chords.
#include "synth/AcidBass.h"
#include "synth/Dsp.h"
#include "synth/Tracks/Kit.h"
#include "synth/Tracks/Tracks.h"

#include <array>
#include <cmath>

namespace fr::synth
{
namespace
{

using Section = Arrangement::EnSection;

// The chords change over the line, which stays in A minor pentatonic: every one of its notes sits
// well on all four chords, the way an acid line vamps on one root.
constexpr std::array<const char*, 4> Chords = {"Am7", "D9", "Fmaj7", "G"};

// Two bars that alternate everywhere outside the choruses, each adding up to 16 steps. A '-' entry
// takes up its step without a note, which gives the line its gaps.
constexpr std::array<const char*, 2> AcidBars = {
    "A2:1 A2:1! A3:1~ A2:1 -:1 C3:1! A2:1 G2:1~ A2:1 -:1 A3:1! E3:1 A2:1~ C3:1 D3:1! E3:1",
    "A2:1 -:1 A3:1! G3:1~ A2:1 A2:1 C3:1! -:1 D3:1~ E3:1 A2:1! -:1 G2:1 A2:1~ A3:1! C3:1",
};
// Busier answers for the choruses, climbing higher on the accents.
constexpr std::array<const char*, 2> AcidChorusBars = {
    "A2:1 C3:1! E3:1~ G3:1 A3:1! -:1 A2:1 A2:1~ C3:1 -:1 E3:1! D3:1~ C3:1 A2:1 G2:1! A2:1",
    "A2:2 A3:1! A2:1 G3:1~ A3:1 -:1 E3:1! A2:1 C3:1 A2:1~ D3:1! E3:1 -:1 G2:1~ A2:1",
};

// Two four-bar phrases that differ only in their last bar, where the second settles on a long A4.
// The index is the bar's place in the chorus, unwrapped, so a chorus can have at most eight bars.
constexpr std::array<const char*, 8> BellMelody = {
    "E5:2 G5:2 A5:3 G5:1 E5:2 D5:2 C5:4", "D5:2 E5:2 F#5:2 A5:4 F#5:2 E5:4",
    "C5:2 E5:2 A5:4 G5:2 E5:2 C5:4",      "D5:4 B4:2 D5:2 G5:6 -:2",
    "E5:2 G5:2 A5:3 G5:1 E5:2 D5:2 C5:4", "D5:2 E5:2 F#5:2 A5:4 F#5:2 E5:4",
    "C5:2 E5:2 A5:4 G5:2 E5:2 C5:4",      "G5:2 E5:2 D5:2 B4:2 A4:8",
};

// The song's length must stay a multiple of this, or the filter would jump where the loop
// restarts: 36 / 12 = 3 full turns.
constexpr double SweepBars = 12.0;

} // namespace

Song Flower303Song()
{
    // Sections start at bars 0, 4, 12, 20, 24 and 32, for 36 bars in all. Each start is a multiple
    // of four, so taking the chord from the song's bar number still begins each section on Am7.
    const Arrangement form({{Section::Intro, 4},
                            {Section::Verse, 8},
                            {Section::Chorus, 8},
                            {Section::Break, 4},
                            {Section::Chorus, 8},
                            {Section::Outro, 4}});
    Song song;
    song.timing = Timing(124.0);
    song.bars = form.TotalBars();
    song.reverbRoom = 0.65f;
    song.reverbDamping = 0.35f;
    song.reverbReturn = 0.8f;
    song.delaySteps = 3.0;
    song.delayFeedback = 0.45f;
    song.delayDampingHz = 2500.0f;
    song.delayReturn = 0.6f;

    std::vector<Note> acid;
    std::vector<Note> pad;
    std::vector<Note> bells;
    for (int bar = 0; bar < song.bars; ++bar)
    {
        const Section section = form.SectionAt(bar);
        const int inSection = form.BarInSection(bar);
        const size_t chord = static_cast<size_t>(bar % 4);
        const double start = BarStep(bar);
        // Both tables have the same array type, so this binds a reference without copying; giving
        // one of them a different number of bars would not compile.
        const auto& line = section == Section::Chorus ? AcidChorusBars : AcidBars;
        AddMelody(acid, start, line[static_cast<size_t>(bar % 2)]);
        if (section == Section::Chorus || section == Section::Break)
        {
            AddChord(pad, start, 16.0, ParseChord(Chords[chord], 3), 0.7f);
        }
        if (section == Section::Chorus)
        {
            AddMelody(bells, start, BellMelody[static_cast<size_t>(inSection)]);
        }
    }

    std::vector<Note> kick;
    std::vector<Note> clap;
    std::vector<Note> openHat;
    std::vector<Note> closedHat;
    std::vector<Note> ride;
    // The parameter kind ends with this call, so the returned test keeps a copy, while form
    // outlives the tests and is held by reference.
    auto isNot = [&](Section kind)
    {
        return [&form, kind](int bar)
        {
            return form.SectionAt(bar) != kind;
        };
    };
    // The kick drops out only in the break, while the acid line and closed hats carry on, so its
    // return marks the second chorus.
    AddBars(kick, form, "X...X...X...X...", isNot(Section::Break));
    AddBars(clap, form, "....X.......X...",
            [&](int bar)
            { return form.SectionAt(bar) != Section::Intro && form.SectionAt(bar) != Section::Break; });
    AddBars(openHat, form, "..X...X...X...X.", isNot(Section::Intro));
    AddBars(
        closedHat, form, "x.xxx.xxx.xxx.xo", [](int) { return true; }, 60.0f, 0.8f);
    AddBars(ride, form, "x.x.x.x.x.x.x.x.", [&](int bar) { return form.SectionAt(bar) == Section::Chorus; });
    // Bar 23 is the last of the break; starting at step 8 gives eight claps that rise from
    // velocity 0.43 to 1.0 into the chorus at bar 24.
    AddRoll(clap, 23, 8);

    AcidPatch acidPatch;
    acidPatch.cutoffHz = 220.0f;
    acidPatch.resonance = 0.88f;
    acidPatch.envOctaves = 2.6f;
    acidPatch.decaySeconds = 0.22f;
    acidPatch.level = 0.9f;
    // Slow knob turn over twelve bars (three times a loop), closed down in the intro and outro.
    const Arrangement sweepForm = form;
    // The sweep can outlive this function inside the patch, so it owns a copy of the form instead
    // of a reference. The cosine wave goes from 0 to 1 and back: at step 96, in the verse, phase
    // is 0.5 and the result is -0.3 + 1.9 = 1.6. At step 0 and again at step 576 it is -0.3, so
    // the loop joins up.
    acidPatch.cutoffSweep = [sweepForm](double step)
    {
        const double phase = step / (SweepBars * 16.0);
        const float wave = static_cast<float>(0.5 - 0.5 * std::cos(TwoPi * phase));
        // The remainder keeps steps past the end inside the form: step 576 gives bar 36, which
        // wraps to bar 0.
        const int bar = static_cast<int>(step / 16.0) % sweepForm.TotalBars();
        const Section section = sweepForm.SectionAt(bar);
        const float open = section == Section::Intro || section == Section::Outro ? 0.6f : 1.9f;
        return -0.3f + open * wave;
    };

    SubtractivePatch padPatch;
    padPatch.unison = 3;
    padPatch.unisonCents = 12.0f;
    padPatch.wave1 = Oscillator::EnWave::Triangle;
    padPatch.wave2 = Oscillator::EnWave::Saw;
    padPatch.osc2Level = 0.4f;
    // filterEnvOctaves keeps its default of 0, so the cutoff stands still within a note and
    // depends only on pitch and velocity.
    padPatch.cutoffHz = 1500.0f;
    padPatch.ampEnv = {0.6f, 1.0f, 0.8f, 1.2f};

    FmPatch bellPatch;
    // A ratio that is not whole puts the FM overtones off the harmonic series, which gives the
    // metallic ring of a bell.
    bellPatch.ratio = 3.5f;
    bellPatch.index = 2.2f;
    bellPatch.sustainIndex = 0.3f;
    bellPatch.indexDecay = 0.35f;
    bellPatch.ampEnv = {0.002f, 1.2f, 0.0f, 0.5f};

    // Takes the hat's settings and then overrides some, so the changes must follow this call. A
    // band-pass and a faint tone near 3200 Hz add the ping.
    DrumPatch ridePatch = HatPatch(0.35f, 6000.0f);
    ridePatch.noiseFilter = DrumPatch::EnNoiseFilter::BandPass;
    ridePatch.noiseQ = 2.5f;
    ridePatch.toneStartHz = 3200.0f;
    ridePatch.toneEndHz = 3150.0f;
    ridePatch.toneLevel = 0.08f;
    ridePatch.toneDecay = 0.3f;

    song.parts = {
        {std::make_shared<AcidBass>(acidPatch), acid, -1.0f, 0.0f, 0.08f, 0.2f, 0.15f, 0.0f},
        {MakeSynth(padPatch), pad, -12.0f, 0.0f, 0.4f, 0.0f, 0.3f, 0.5f},
        {MakeFm(bellPatch), bells, -9.0f, 0.25f, 0.4f, 0.4f, 0.0f, 0.0f},
        {MakeDrum(KickPatch(170.0f, 50.0f, 0.3f, 1.8f)), kick, -10.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(ClapPatch()), clap, -5.0f, -0.05f, 0.3f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(HatPatch(0.12f, 8000.0f)), openHat, -16.0f, 0.2f, 0.05f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(HatPatch(0.025f, 10000.0f)), closedHat, -19.0f, -0.3f, 0.0f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(ridePatch), ride, -19.0f, 0.35f, 0.1f, 0.0f, 0.0f, 0.0f},
    };
    return song;
}

} // namespace fr::synth
