// Night-city synthwave: wide detuned pads, a bouncing octave bass, a sixteenth arpeggio with
// dotted echoes and a singing lead over a big reverb snare.
#include "synth/Tracks/Kit.h"
#include "synth/Tracks/Tracks.h"

#include <array>

namespace fr::synth
{
namespace
{

using Section = Arrangement::EnSection;

// Both tables turn over every four bars, so an eight-bar chorus passes through its chords twice.
constexpr std::array<const char*, 4> VerseChords = {"Am", "F", "C", "G"};
constexpr std::array<const char*, 4> ChorusChords = {"F", "G", "Em", "Am"};

// Eight bars of 16 steps over two rounds of the chorus chords. The index has no modulo, so a
// chorus must not exceed eight bars. The tune ends on A4 over the Am that closes the second round.
constexpr std::array<const char*, 8> ChorusMelody = {
    "C5:2 A4:2 C5:2 F5:4 E5:2 C5:2 A4:2", "D5:6 B4:2 G4:4 B4:2 D5:2",
    "E5:4 G5:4 B5:4 G5:2 E5:2",           "A5:8 E5:4 C5:4",
    "F5:2 E5:2 C5:2 A4:4 C5:2 E5:2 F5:2", "G5:6 F5:2 E5:4 D5:4",
    "E5:2 D5:2 B4:4 G4:4 B4:4",           "A4:12 -:4",
};

// Sung only in the second half of the verse, so it covers bars 4 to 7 of an eight-bar verse and no
// more.
constexpr std::array<const char*, 4> VerseAnswer = {
    "E4:4 A4:4 C5:6 B4:2",
    "A4:8 -:8",
    "G4:4 C5:4 E5:6 D5:2",
    "D5:8 B4:4 G4:4",
};

} // namespace

Song TokyoNightSong()
{
    // Bars count from 0: intro 0 to 3, verse 4 to 11, chorus 12 to 19, break 20 to 23, chorus 24
    // to 31. The tom fill and the snare roll below use bars 11 and 23 as plain numbers and must be
    // moved by hand if a length changes.
    const Arrangement form({{Section::Intro, 4},
                            {Section::Verse, 8},
                            {Section::Chorus, 8},
                            {Section::Break, 4},
                            {Section::Chorus, 8}});
    Song song;
    song.timing = Timing(100.0);
    song.bars = form.TotalBars();
    song.reverbRoom = 0.85f;
    song.reverbDamping = 0.45f;
    song.reverbReturn = 1.1f;
    song.delaySteps = 3.0;
    song.delayFeedback = 0.42f;
    song.delayReturn = 0.55f;

    std::vector<Note> pad;
    std::vector<Note> bass;
    std::vector<Note> arp;
    std::vector<Note> lead;
    std::vector<Note> answer;
    for (int bar = 0; bar < song.bars; ++bar)
    {
        const Section section = form.SectionAt(bar);
        const int inSection = form.BarInSection(bar);
        const bool isChorus = section == Section::Chorus;
        const char* symbol = isChorus ? ChorusChords[static_cast<size_t>(inSection % 4)]
                                      : VerseChords[static_cast<size_t>(inSection % 4)];
        const double start = BarStep(bar);
        // The pad sounds in every section. The full triad sits in octave 3, and the next call adds
        // only the root an octave higher and softer.
        AddChord(pad, start, 16.0, ParseChord(symbol, 3), 0.8f);
        AddChord(pad, start, 16.0, {ParseChord(symbol, 4)[0]}, 0.5f);

        const float root = ParseChord(symbol, 1)[0];
        // Without bass in the intro and break, the verse and the second chorus gain weight when it
        // comes in.
        if (section != Section::Intro && section != Section::Break)
        {
            for (int eighth = 0; eighth < 8; ++eighth)
            {
                const float pitch = root + (eighth % 2 == 1 ? 12.0f : 0.0f);
                // Low root on the even eighths, the octave above and softer on the odd ones. Each
                // note lasts 1.6 of its 2 steps, so repeated notes stay separate.
                bass.push_back({start + eighth * 2.0, 1.6, pitch, eighth % 2 == 0 ? 1.0f : 0.8f});
            }
        }
        const float arpVelocity = section == Section::Intro ? 0.55f : 0.8f;
        // Sixteen digits, one per step, with no rests. Index 3 is the root an octave up, since
        // these chords have three tones. The eight-step figure 01232123 plays twice in each bar.
        AddArpeggio(arp, start, ParseChord(symbol, 4), "0123212301232123", 1.0, 0.9, arpVelocity);
        if (isChorus)
        {
            AddMelody(lead, start, ChorusMelody[static_cast<size_t>(inSection)]);
        }
        if (section == Section::Verse && inSection >= 4)
        {
            // Subtracting 4 maps verse bars 4 to 7, song bars 8 to 11, onto the table's four
            // entries.
            AddMelody(answer, start, VerseAnswer[static_cast<size_t>(inSection - 4)]);
        }
    }

    std::vector<Note> kick;
    std::vector<Note> snare;
    std::vector<Note> hat;
    std::vector<Note> tom;
    // False for the intro and the break. The hat and the break's snare add their own conditions on
    // top of this one.
    auto isGroove = [&](int bar)
    {
        const Section s = form.SectionAt(bar);
        return s == Section::Verse || s == Section::Chorus;
    };
    AddBars(kick, form, "X.......x.X.....", isGroove);
    AddBars(snare, form, "....X.......X...", isGroove);
    // Eighths all through the bar plus one extra hit on step 15. It starts two bars before the
    // rest of the kit, in the second half of the intro.
    AddBars(hat, form, "x.o.x.o.x.o.x.oo",
            [&](int bar) {
                return isGroove(bar) ||
                       (form.SectionAt(bar) == Section::Intro && form.BarInSection(bar) >= 2);
            });
    // A single softer backbeat in the break's second bar, song bar 21. isGroove is false there, so
    // these hits do not double the main snare.
    AddBars(
        snare, form, "....X.......X...",
        [&](int bar) { return form.SectionAt(bar) == Section::Break && form.BarInSection(bar) == 1; }, 60.0f,
        0.7f);
    // Tom fills lead into each chorus; a snare roll ends the break.
    AddMelody(tom, BarStep(11) + 8, "D4:2 A3:2 E3:2 A2:2");
    // Bar 23 is the last of the break. From step 4 to the bar line the roll has twelve hits, with
    // no other drum playing.
    AddRoll(snare, 23, 4);

    SubtractivePatch padPatch;
    padPatch.unison = 5;
    padPatch.unisonCents = 22.0f;
    // The envelope can open the filter 0.8 octaves above this, to about 2263 Hz, and its slow rise
    // makes the chord brighten as it is held.
    padPatch.cutoffHz = 1300.0f;
    padPatch.resonance = 0.15f;
    padPatch.keyTrack = 0.3f;
    padPatch.ampEnv = {0.5f, 1.0f, 0.85f, 1.4f};
    padPatch.filterEnvOctaves = 0.8f;
    padPatch.filterEnv = {0.9f, 2.0f, 0.3f, 1.0f};

    SubtractivePatch bassPatch;
    bassPatch.wave2 = Oscillator::EnWave::Square;
    bassPatch.osc2Level = 0.5f;
    // A low cutoff with a wide, quick envelope: 2.6 octaves above 300 Hz is about 1819 Hz, so each
    // note starts bright and closes at once.
    bassPatch.cutoffHz = 300.0f;
    bassPatch.keyTrack = 0.0f;
    bassPatch.resonance = 0.3f;
    bassPatch.filterEnvOctaves = 2.6f;
    bassPatch.filterEnv = {0.002f, 0.12f, 0.0f, 0.1f};
    bassPatch.ampEnv = {0.003f, 0.3f, 0.7f, 0.06f};

    SubtractivePatch arpPatch;
    arpPatch.wave1 = Oscillator::EnWave::Square;
    arpPatch.pulseWidth = 0.3f;
    // The same plucked shape as the bass, but higher: 2.2 octaves above 1100 Hz reaches about 5054
    // Hz.
    arpPatch.cutoffHz = 1100.0f;
    arpPatch.resonance = 0.35f;
    arpPatch.filterEnvOctaves = 2.2f;
    arpPatch.filterEnv = {0.001f, 0.09f, 0.0f, 0.1f};
    arpPatch.ampEnv = {0.002f, 0.18f, 0.25f, 0.12f};

    SubtractivePatch leadPatch;
    leadPatch.osc2Level = 0.8f;
    // 0.08 semitones is 8 cents, a detune rather than an interval. On A4 the two oscillators lie
    // about 2 Hz apart and beat slowly against each other.
    leadPatch.osc2Semitones = 0.08f;
    leadPatch.wave2 = Oscillator::EnWave::Square;
    leadPatch.pulseWidth = 0.4f;
    leadPatch.cutoffHz = 1800.0f;
    leadPatch.resonance = 0.2f;
    leadPatch.filterEnvOctaves = 1.2f;
    leadPatch.filterEnv = {0.01f, 0.4f, 0.4f, 0.3f};
    leadPatch.ampEnv = {0.02f, 0.3f, 0.85f, 0.35f};
    leadPatch.vibratoHz = 5.5f;
    leadPatch.vibratoCents = 18.0f;
    leadPatch.vibratoDelay = 0.25f;

    FmPatch answerPatch;
    answerPatch.ratio = 2.0f;
    answerPatch.index = 1.8f;
    answerPatch.indexDecay = 0.4f;
    answerPatch.detuneCents = 6.0f;
    answerPatch.ampEnv = {0.003f, 1.6f, 0.0f, 0.6f};

    DrumPatch snarePatch = SnarePatch(185.0f, 0.32f, 2200.0f);
    // Changes one noise setting of the patch that SnarePatch returned and leaves the others as
    // they came.
    snarePatch.noiseQ = 0.45f;

    // Two lists hold notes from both the bar loop's form and fixed bar numbers, so all the writing
    // above has to be finished before they are handed over here.
    song.parts = {
        {MakeSynth(padPatch), pad, -9.0f, 0.0f, 0.45f, 0.0f, 0.25f, 0.6f},
        {MakeSynth(bassPatch), bass, 2.0f, 0.0f, 0.0f, 0.0f, 0.3f, 0.0f},
        {MakeSynth(arpPatch), arp, -11.0f, 0.35f, 0.2f, 0.45f, 0.0f, 0.0f},
        {MakeSynth(leadPatch), lead, -10.0f, -0.1f, 0.35f, 0.3f, 0.0f, 0.35f},
        {MakeFm(answerPatch), answer, -9.0f, -0.3f, 0.4f, 0.35f, 0.0f, 0.0f},
        {MakeDrum(KickPatch(150.0f, 48.0f, 0.32f, 1.5f)), kick, -6.0f, 0.0f, 0.03f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(snarePatch), snare, -7.0f, 0.05f, 0.7f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(HatPatch(0.035f, 8000.0f)), hat, -17.0f, 0.25f, 0.05f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(TomPatch(120.0f, 0.35f)), tom, -7.0f, -0.2f, 0.4f, 0.0f, 0.0f, 0.0f},
    };
    return song;
}

} // namespace fr::synth
