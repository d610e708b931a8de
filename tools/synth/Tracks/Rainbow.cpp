// Bright, fast chiptune in C major: pulse-wave lead, rainbow arpeggios that climb two octaves
// every half bar, a bouncing triangle bass and crunchy noise drums.
#include "synth/Tracks/Kit.h"
#include "synth/Tracks/Tracks.h"

#include <array>

namespace fr::synth
{
namespace
{

using Section = Arrangement::EnSection;

// Also used for the intro. The index wraps every four bars, unlike the two tables below, which
// limit a pre-chorus to four bars and a chorus to eight.
constexpr std::array<const char*, 4> VerseChords = {"C", "G", "Am", "F"};
constexpr std::array<const char*, 4> PreChords = {"Dm", "Em", "F", "G"};
constexpr std::array<const char*, 8> ChorusChords = {"F", "G", "Em", "Am", "Dm", "G", "C", "C"};

// Bars 4 to 6 repeat bars 0 to 2 and only the ending differs: bar 3 stops on a rest, bar 7 settles
// on a long C6. An eight-bar verse sings it all, a four-bar verse only the first half.
constexpr std::array<const char*, 8> VerseMelody = {
    "E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 C6:4",      "D6:2 B5:2 G5:2 B5:2 D6:4 B5:4",
    "C6:2 A5:2 E5:2 A5:2 C6:2 E6:2 D6:2 C6:2", "A5:4 F5:4 G5:4 -:4",
    "E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 C6:4",      "D6:2 B5:2 G5:2 B5:2 D6:4 B5:4",
    "C6:2 A5:2 E5:2 A5:2 C6:2 E6:2 D6:2 C6:2", "F5:2 G5:2 A5:4 C6:8",
};

// The first three bars run up and down the triad of their chord, each starting one scale step
// higher. The last climbs the scale and rests for four steps, leaving the end of the bar to the
// snare roll.
constexpr std::array<const char*, 4> PreMelody = {
    "D5:4 F5:4 A5:4 F5:4",
    "E5:4 G5:4 B5:4 G5:4",
    "F5:4 A5:4 C6:4 A5:4",
    "G5:2 A5:2 B5:2 C6:2 D6:4 -:4",
};

// The first three bars open with lengths 3, 3 and 2, a syncopation that fills exactly half a bar
// before the longer notes.
constexpr std::array<const char*, 8> ChorusMelody = {
    "C6:3 A5:3 C6:2 F6:4 E6:4",
    "D6:3 B5:3 D6:2 G6:4 F6:2 E6:2",
    "E6:3 B5:3 G5:2 B5:4 E6:4",
    "C6:6 B5:2 A5:4 E5:4",
    "F5:2 A5:2 D6:4 C6:2 A5:2 F6:4",
    "E6:2 D6:2 B5:4 G5:2 B5:2 D6:4",
    "C6:8 G5:4 E5:4",
    "C6:12 -:4",
};

} // namespace

Song RainbowSong()
{
    // Bars count from 0: intro 0 to 3, verse 4 to 11, pre-chorus 12 to 15, chorus 16 to 23, verse
    // 24 to 27, pre-chorus 28 to 31, chorus 32 to 39. The snare rolls below name bars 15 and 31,
    // so they depend on these lengths.
    const Arrangement form({{Section::Intro, 4},
                            {Section::Verse, 8},
                            {Section::PreChorus, 4},
                            {Section::Chorus, 8},
                            {Section::Verse, 4},
                            {Section::PreChorus, 4},
                            {Section::Chorus, 8}});
    Song song;
    song.timing = Timing(150.0);
    song.bars = form.TotalBars();
    song.reverbRoom = 0.4f;
    song.reverbDamping = 0.3f;
    song.reverbReturn = 0.5f;
    song.delaySteps = 2.0;
    song.delayFeedback = 0.25f;
    song.delayDampingHz = 6000.0f;
    song.delayReturn = 0.35f;

    std::vector<Note> lead;
    std::vector<Note> arp;
    std::vector<Note> bass;
    // Filled only in the chorus, with the third and fifth of the current chord held for the whole
    // bar.
    std::vector<Note> harmony;
    for (int bar = 0; bar < song.bars; ++bar)
    {
        const Section section = form.SectionAt(bar);
        const int inSection = form.BarInSection(bar);
        const char* symbol = section == Section::Chorus ? ChorusChords[static_cast<size_t>(inSection)]
                             : section == Section::PreChorus
                                 ? PreChords[static_cast<size_t>(inSection)]
                                 : VerseChords[static_cast<size_t>(inSection % 4)];
        const double start = BarStep(bar);
        // Up through three chord tones in two octaves, twice a bar.
        const char* climb = section == Section::Chorus ? "01234543"
                                                         "01234543"
                                                       : "0123401234012340";
        AddArpeggio(arp, start, ParseChord(symbol, 4), climb, 1.0, 0.8,
                    section == Section::Intro ? 0.7f : 0.85f);

        const float root = ParseChord(symbol, 2)[0];
        // The bass enters halfway through the intro, in the same bar as the first kicks.
        if (section != Section::Intro || inSection >= 2)
        {
            for (int eighth = 0; eighth < 8; ++eighth)
            {
                // Even eighths play the root and odd ones the octave above. A length of 1.4 out of
                // 2 steps leaves a gap after each note, which gives the line its bounce.
                bass.push_back({start + eighth * 2.0, 1.4, root + (eighth % 2 == 1 ? 12.0f : 0.0f), 1.0f});
            }
        }
        if (section == Section::Verse)
        {
            // The short second verse sings the opening phrase again.
            AddMelody(lead, start, VerseMelody[static_cast<size_t>(inSection)]);
        }
        else if (section == Section::PreChorus)
        {
            AddMelody(lead, start, PreMelody[static_cast<size_t>(inSection)]);
        }
        else if (section == Section::Chorus)
        {
            AddMelody(lead, start, ChorusMelody[static_cast<size_t>(inSection)]);
            // A second voice a third below, chip-style, on the long chorus notes.
            AddChord(harmony, start, 16.0, {ParseChord(symbol, 4)[1], ParseChord(symbol, 4)[2]}, 0.7f);
        }
    }

    std::vector<Note> kick;
    std::vector<Note> snare;
    std::vector<Note> hat;
    auto isIntro = [&](int bar)
    {
        return form.SectionAt(bar) == Section::Intro;
    };
    // This rule and the next never hold for the same bar, so the intro's half-time kick and the
    // four-beat kick do not stack.
    AddBars(kick, form, "X...X...X...X...", [&](int bar) { return !isIntro(bar); });
    AddBars(kick, form, "X.......X.......",
            [&](int bar) { return isIntro(bar) && form.BarInSection(bar) >= 2; });
    AddBars(snare, form, "....X.......X...", [&](int bar) { return !isIntro(bar); });
    AddBars(snare, form, "...............o", [&](int bar) { return form.SectionAt(bar) == Section::Chorus; });
    // In the chorus the quieter pattern below is added to this one. Both contain steps 2, 6, 10
    // and 14, so the off-beats get two notes and stand out from the beats.
    AddBars(hat, form, "..x...x...x...x.", [&](int bar) { return !isIntro(bar); });
    AddBars(
        hat, form, "o.o.o.o.o.o.o.o.", [&](int bar) { return form.SectionAt(bar) == Section::Chorus; }, 60.0f,
        0.7f);
    // Bars 15 and 31 are the last of the two pre-choruses. Starting at step 8, each roll has eight
    // hits and runs straight into the chorus.
    AddRoll(snare, 15, 8);
    AddRoll(snare, 31, 8);

    SubtractivePatch leadPatch;
    leadPatch.wave1 = Oscillator::EnWave::Square;
    // Pulse widths of 25, 12.5 and 50 percent set the lead, arpeggio and harmony apart. Narrower
    // pulses sound thinner and more nasal, as in the pulse channels of old game consoles.
    leadPatch.pulseWidth = 0.25f;
    leadPatch.cutoffHz = 7000.0f;
    leadPatch.keyTrack = 0.0f;
    leadPatch.ampEnv = {0.002f, 0.12f, 0.7f, 0.05f};
    leadPatch.vibratoHz = 6.5f;
    leadPatch.vibratoCents = 14.0f;
    leadPatch.vibratoDelay = 0.18f;

    SubtractivePatch arpPatch;
    arpPatch.wave1 = Oscillator::EnWave::Square;
    arpPatch.pulseWidth = 0.125f;
    arpPatch.cutoffHz = 5000.0f;
    arpPatch.keyTrack = 0.0f;
    arpPatch.ampEnv = {0.001f, 0.08f, 0.35f, 0.03f};

    // Copies the finished lead, so the harmony shares its vibrato and wave. A lead setting changed
    // above also changes the harmony unless it is overridden here, and one set after this line
    // would not carry over.
    SubtractivePatch harmonyPatch = leadPatch;
    harmonyPatch.pulseWidth = 0.5f;
    harmonyPatch.cutoffHz = 3500.0f;
    harmonyPatch.ampEnv = {0.01f, 0.3f, 0.6f, 0.1f};

    SubtractivePatch bassPatch;
    bassPatch.wave1 = Oscillator::EnWave::Triangle;
    bassPatch.cutoffHz = 4000.0f;
    bassPatch.keyTrack = 0.0f;
    bassPatch.ampEnv = {0.002f, 0.1f, 0.8f, 0.03f};

    DrumPatch snarePatch = SnarePatch(220.0f, 0.11f, 4500.0f);
    // Replaces the maker's value for this field, so it has to follow the SnarePatch call.
    snarePatch.noiseCutoffHz = 3800.0f;
    snarePatch.noiseQ = 0.5f;

    // The note lists are complete by now, rolls included. Later additions to them would be left
    // out of the song.
    song.parts = {
        {MakeSynth(leadPatch), lead, -11.0f, 0.0f, 0.12f, 0.35f, 0.0f, 0.0f},
        {MakeSynth(arpPatch), arp, -13.0f, 0.3f, 0.1f, 0.2f, 0.0f, 0.0f},
        {MakeSynth(harmonyPatch), harmony, -18.0f, -0.35f, 0.15f, 0.0f, 0.0f, 0.0f},
        {MakeSynth(bassPatch), bass, -6.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(KickPatch(200.0f, 55.0f, 0.14f, 1.3f)), kick, -10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(snarePatch), snare, -10.0f, 0.0f, 0.15f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(HatPatch(0.03f, 9000.0f)), hat, -16.0f, 0.2f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    return song;
}

} // namespace fr::synth
