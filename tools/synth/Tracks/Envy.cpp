// Dark electro in E minor: a pumping four-to-the-floor, a growling detuned bass on the off-beats,
// clipped chord stabs and a harmonic-minor pluck that climbs through the drop.
#include "synth/Tracks/Kit.h"
#include "synth/Tracks/Tracks.h"

#include <array>

namespace fr::synth
{
namespace
{

using Section = Arrangement::EnSection;

// One chord a bar, chosen by the bar's place in its section modulo four, so each section starts on
// Em. The intro and break use the verse row too.
constexpr std::array<const char*, 4> VerseChords = {"Em", "C", "Am", "B"};
constexpr std::array<const char*, 4> DropChords = {"Em", "C", "D", "B"};

// Each string is one bar, its lengths adding up to 16 steps: the fourth runs 2+2+2+4+2+2+2. The
// bar's place in the section indexes this table without wrapping, so a chorus must not be longer
// than its eight entries.
constexpr std::array<const char*, 8> DropMelody = {
    "E5:2 G5:2 B5:2 G5:2 E5:2 F#5:2 G5:2 B4:2",   "C5:2 E5:2 G5:2 E5:2 C5:2 D5:2 E5:2 G5:2",
    "D5:2 F#5:2 A5:2 F#5:2 D5:2 E5:2 F#5:2 A5:2", "B4:2 D#5:2 F#5:2 B5:4 A5:2 F#5:2 D#5:2",
    "E5:2 G5:2 B5:2 G5:2 E5:2 F#5:2 G5:2 B4:2",   "C5:2 E5:2 G5:2 E5:2 C5:2 D5:2 E5:2 G5:2",
    "D5:2 F#5:2 A5:2 F#5:2 D5:2 E5:2 F#5:2 A5:2", "B5:6 A5:2 G5:2 F#5:2 D#5:4",
};

// The break sings the same line slowly, one long note a beat.
constexpr std::array<const char*, 4> BreakMelody = {
    "B4:4 E5:4 G5:6 F#5:2",
    "E5:8 C5:8",
    "A4:4 C5:4 E5:6 D5:2",
    "D#5:12 -:4",
};

} // namespace

// Works in three passes: pitched notes bar by bar, drum patterns over the whole form, then the
// patches, which song.parts pairs with the note lists.
Song EnvySong()
{
    // Sections start at bars 0, 4, 12, 20 and 28, for 36 bars in all. The clap roll further down
    // names its bar by number, so it must move with any change here.
    const Arrangement form({{Section::Intro, 4},
                            {Section::Verse, 8},
                            {Section::Chorus, 8},
                            {Section::Break, 8},
                            {Section::Chorus, 8}});
    Song song;
    song.timing = Timing(128.0);
    song.bars = form.TotalBars();
    song.reverbRoom = 0.7f;
    song.reverbDamping = 0.6f;
    song.reverbReturn = 0.9f;
    song.delaySteps = 3.0;
    song.delayFeedback = 0.38f;
    song.delayReturn = 0.5f;
    song.duckRecovery = 0.7f;

    std::vector<Note> pad;
    std::vector<Note> bass;
    std::vector<Note> stab;
    std::vector<Note> pluck;
    std::vector<Note> lead;
    for (int bar = 0; bar < song.bars; ++bar)
    {
        const Section section = form.SectionAt(bar);
        const int inSection = form.BarInSection(bar);
        const bool isDrop = section == Section::Chorus;
        const char* symbol = isDrop ? DropChords[static_cast<size_t>(inSection % 4)]
                                    : VerseChords[static_cast<size_t>(inSection % 4)];
        const double start = BarStep(bar);
        if (section == Section::Intro || section == Section::Break || section == Section::Verse)
        {
            AddChord(pad, start, 16.0, ParseChord(symbol, 3), section == Section::Verse ? 0.6f : 0.9f);
        }
        const float root = ParseChord(symbol, 2)[0];
        if (section == Section::Verse || isDrop)
        {
            // Rolling off-beat bass: the kick owns the downbeat.
            for (int beat = 0; beat < 4; ++beat)
            {
                // Velocity changes the tone as well as the loudness: 0.7 lowers the synth's cutoff
                // by 0.5 * 0.3 = 0.15 octaves, so the middle note of each group is the brightest.
                bass.push_back({start + beat * 4 + 1, 1.0, root, 0.7f});
                bass.push_back({start + beat * 4 + 2, 1.0, root, 1.0f});
                // On the last beat this is step 15, where the octave leap leads into the next bar.
                bass.push_back({start + beat * 4 + 3, 1.0, beat == 3 ? root + 12.0f : root, 0.8f});
            }
        }
        if (isDrop)
        {
            // Three stabs fall halfway between beats; the last comes a sixteenth early, at 13
            // instead of 14, and softer.
            for (const double offset : {2.0, 6.0, 10.0, 13.0})
            {
                AddChord(stab, start + offset, 1.0, ParseChord(symbol, 4), offset == 13.0 ? 0.8f : 1.0f);
            }
            AddMelody(pluck, start, DropMelody[static_cast<size_t>(inSection)]);
        }
        if (section == Section::Verse && inSection >= 4)
        {
            // With a triad, digits 0 to 2 are its tones and 3 to 5 the same tones an octave up, so
            // 3 is the high root and 4 the high third. These notes share the pluck list with the
            // drop melody, which plays in other bars.
            AddArpeggio(pluck, start, ParseChord(symbol, 4), "0.2.1.3.0.2.1.4.", 1.0, 1.0, 0.6f);
        }
        if (section == Section::Break)
        {
            AddMelody(lead, start, BreakMelody[static_cast<size_t>(inSection % 4)]);
        }
    }

    std::vector<Note> kick;
    std::vector<Note> clap;
    std::vector<Note> openHat;
    std::vector<Note> closedHat;
    // Makes a bar test for AddBars. The kinds are copied into a vector because an
    // initializer_list's array is gone once the call that made it ends, while form is held by
    // reference and must outlive the test.
    auto isSection = [&](std::initializer_list<Section> kinds)
    {
        return [&form, kinds = std::vector<Section>(kinds)](int bar)
        {
            for (const Section kind : kinds)
            {
                if (form.SectionAt(bar) == kind)
                {
                    return true;
                }
            }
            return false;
        };
    };
    AddBars(kick, form, "X...X...X...X...", isSection({Section::Verse, Section::Chorus}));
    AddBars(kick, form, "X...............",
            [&](int bar) { return form.SectionAt(bar) == Section::Intro && bar >= 2; });
    AddBars(clap, form, "....X.......X...", isSection({Section::Verse, Section::Chorus}));
    AddBars(openHat, form, "..x...x...x...x.", isSection({Section::Chorus}));
    AddBars(closedHat, form, "o.x.o.x.o.x.o.xo", isSection({Section::Verse}));
    AddBars(closedHat, form, "oooxoooxoooxooox", isSection({Section::Chorus, Section::Intro}), 60.0f, 0.7f);
    // The break builds back up: claps doubling up into the second drop.
    AddBars(
        clap, form, "....x.......x...",
        [&](int bar) { return form.SectionAt(bar) == Section::Break && form.BarInSection(bar) >= 4; }, 60.0f,
        0.7f);
    // Bar 27 is the last of the break: sixteen claps climb from velocity 0.39 to 1.0, right up to
    // the drop at bar 28.
    AddRoll(clap, 27, 0);

    SubtractivePatch padPatch;
    padPatch.unison = 3;
    padPatch.unisonCents = 14.0f;
    padPatch.wave2 = Oscillator::EnWave::Square;
    padPatch.osc2Semitones = -12.0f;
    padPatch.osc2Level = 0.4f;
    padPatch.cutoffHz = 700.0f;
    padPatch.resonance = 0.35f;
    padPatch.keyTrack = 0.2f;
    padPatch.filterEnvOctaves = 1.5f;
    // The slow attack opens the cutoff over 1.5 seconds from 700 Hz towards 700 * 2^1.5, about
    // 1980 Hz, before pitch and velocity shift it.
    padPatch.filterEnv = {1.5f, 3.0f, 0.2f, 1.0f};
    padPatch.ampEnv = {0.8f, 1.0f, 0.9f, 1.2f};

    SubtractivePatch bassPatch;
    bassPatch.unison = 2;
    bassPatch.unisonCents = 30.0f;
    bassPatch.osc2Semitones = -12.0f;
    bassPatch.osc2Level = 0.7f;
    bassPatch.wave2 = Oscillator::EnWave::Square;
    bassPatch.cutoffHz = 180.0f;
    bassPatch.resonance = 0.45f;
    // Without key tracking each bass note sweeps from the same base: at full velocity from 180 Hz
    // towards 180 * 2^3.2, about 1650 Hz.
    bassPatch.keyTrack = 0.0f;
    bassPatch.filterEnvOctaves = 3.2f;
    bassPatch.filterEnv = {0.002f, 0.1f, 0.1f, 0.05f};
    bassPatch.ampEnv = {0.002f, 0.15f, 0.6f, 0.04f};

    SubtractivePatch stabPatch;
    stabPatch.wave1 = Oscillator::EnWave::Square;
    stabPatch.osc2Level = 0.6f;
    // Five cents above a full octave, so the two oscillators drift against each other instead of
    // locking together.
    stabPatch.osc2Semitones = 12.05f;
    stabPatch.cutoffHz = 900.0f;
    stabPatch.resonance = 0.5f;
    stabPatch.filterEnvOctaves = 2.5f;
    stabPatch.filterEnv = {0.001f, 0.12f, 0.0f, 0.1f};
    stabPatch.ampEnv = {0.002f, 0.2f, 0.0f, 0.1f};

    SubtractivePatch pluckPatch;
    pluckPatch.unison = 2;
    pluckPatch.unisonCents = 10.0f;
    pluckPatch.cutoffHz = 700.0f;
    pluckPatch.resonance = 0.55f;
    pluckPatch.filterEnvOctaves = 3.0f;
    pluckPatch.filterEnv = {0.001f, 0.16f, 0.0f, 0.1f};
    pluckPatch.ampEnv = {0.002f, 0.35f, 0.0f, 0.2f};

    SubtractivePatch leadPatch;
    leadPatch.wave1 = Oscillator::EnWave::Triangle;
    leadPatch.wave2 = Oscillator::EnWave::Saw;
    leadPatch.osc2Level = 0.35f;
    leadPatch.osc2Semitones = 0.1f;
    leadPatch.cutoffHz = 1500.0f;
    leadPatch.resonance = 0.25f;
    leadPatch.ampEnv = {0.15f, 0.5f, 0.8f, 0.8f};
    leadPatch.vibratoHz = 4.8f;
    leadPatch.vibratoCents = 22.0f;
    // Vibrato reaches full depth at 0.9 seconds. A four-step note lasts 0.47 seconds and gets
    // hardly any while held; the twelve-step D#5 lasts 1.4 and gets all of it.
    leadPatch.vibratoDelay = 0.4f;

    song.parts = {
        {MakeSynth(padPatch), pad, -9.0f, 0.0f, 0.5f, 0.0f, 0.45f, 0.7f},
        {MakeSynth(bassPatch), bass, 0.0f, 0.0f, 0.0f, 0.0f, 0.55f, 0.0f},
        {MakeSynth(stabPatch), stab, -4.0f, 0.2f, 0.25f, 0.4f, 0.5f, 0.4f},
        {MakeSynth(pluckPatch), pluck, -1.0f, -0.15f, 0.25f, 0.45f, 0.35f, 0.0f},
        {MakeSynth(leadPatch), lead, -3.0f, 0.1f, 0.6f, 0.3f, 0.0f, 0.5f},
        {MakeDrum(KickPatch(190.0f, 46.0f, 0.26f, 2.2f)), kick, -10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(ClapPatch(0.14f)), clap, -6.0f, 0.0f, 0.35f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(HatPatch(0.16f, 7000.0f)), openHat, -17.0f, 0.2f, 0.1f, 0.0f, 0.3f, 0.0f},
        {MakeDrum(HatPatch(0.03f, 9000.0f)), closedHat, -18.0f, -0.25f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    return song;
}

} // namespace fr::synth
