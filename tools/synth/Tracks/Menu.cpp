// The title screen's track: relaxed and friendly, a soft electric piano over a round bass, light
// brushes of percussion and a vibraphone tune, easy to hear many times over.
#include "synth/Tracks/Kit.h"
#include "synth/Tracks/Tracks.h"

#include <array>

namespace fr::synth
{
namespace
{

using Section = Arrangement::EnSection;

// Four bars of harmony, looped with inSection % 4 through the intro and both verses. Every symbol
// in this table and the next has to be a seventh chord, because the piano voicing reads a fourth
// chord tone from it.
constexpr std::array<const char*, 4> VerseChords = {"Fmaj7", "Em7", "Dm7", "Cmaj7"};
// One chord per chorus bar, read without a modulo, so a chorus in the form can be at most eight
// bars long.
constexpr std::array<const char*, 8> ChorusChords = {"Dm7", "G7", "Em7",   "Am7",
                                                     "Dm7", "G7", "Cmaj7", "Cmaj7"};

// Each string fills one bar of 16 steps with note:length pairs. The last bar adds up as 12 steps
// of C5 and 4 of rest.
constexpr std::array<const char*, 8> ChorusMelody = {
    "A4:2 C5:2 D5:2 F5:4 E5:2 D5:2 C5:2", "B4:4 D5:2 G5:4 F5:2 D5:4",
    "E5:2 G5:2 B5:4 A5:2 G5:2 E5:4",      "C5:4 E5:4 A5:8",
    "F5:2 E5:2 D5:2 C5:2 A4:4 D5:4",      "B4:2 C5:2 D5:4 G5:6 F5:2",
    "E5:4 D5:2 C5:2 B4:4 G4:4",           "C5:12 -:4",
};

constexpr std::array<const char*, 4> VerseLine = {
    "A4:4 C5:4 E5:8",
    "D5:4 B4:4 G4:8",
    "F4:4 A4:4 C5:4 D5:4",
    "E5:8 -:8",
};

// Electric piano comping: a push before beat three and a lift on the last eighth.
constexpr const char* CompRhythm = "x.....x...x...o.";

} // namespace

Song MenuSong()
{
    // Bars count from 0: intro 0 to 3, verse 4 to 11, chorus 12 to 19, verse 20 to 23, chorus 24
    // to 31. The loops and drum patterns below ask the form where a bar belongs, so no bar number
    // is repeated elsewhere in this song.
    const Arrangement form({{Section::Intro, 4},
                            {Section::Verse, 8},
                            {Section::Chorus, 8},
                            {Section::Verse, 4},
                            {Section::Chorus, 8}});
    Song song;
    song.timing = Timing(104.0, 0.16);
    song.bars = form.TotalBars();
    song.reverbRoom = 0.7f;
    song.reverbDamping = 0.6f;
    song.reverbReturn = 0.9f;
    song.delaySteps = 3.0;
    song.delayFeedback = 0.3f;
    song.delayDampingHz = 3000.0f;
    song.delayReturn = 0.45f;

    std::vector<Note> piano;
    std::vector<Note> bass;
    std::vector<Note> vibes;
    for (int bar = 0; bar < song.bars; ++bar)
    {
        const Section section = form.SectionAt(bar);
        const int inSection = form.BarInSection(bar);
        const bool isChorus = section == Section::Chorus;
        const char* symbol = isChorus ? ChorusChords[static_cast<size_t>(inSection)]
                                      : VerseChords[static_cast<size_t>(inSection % 4)];
        const double start = BarStep(bar);
        // With Dm7 the tones are D4 F4 A4 C5, and the voicing turns them into F3 A3 C4 F4.
        const std::vector<float> chord = ParseChord(symbol, 4);
        // Drop the root an octave and leave it to the bass: a lighter voicing.
        const std::vector<float> voicing = {chord[1] - 12.0f, chord[2] - 12.0f, chord[3] - 12.0f, chord[1]};
        for (size_t i = 0; i < 16; ++i)
        {
            const char hit = CompRhythm[i];
            if (hit != '.')
            {
                // Hits fall on steps 0, 6, 10 and 14. The first chord ends at 5.5 and the next two
                // at 9.5 and 13.5, half a step before the following hit, while the last one rings
                // 1.5 steps into the next bar.
                AddChord(piano, start + static_cast<double>(i), i == 0 ? 5.5 : 3.5, voicing,
                         hit == 'o' ? 0.5f : 0.8f);
            }
        }
        const float root = ParseChord(symbol, 2)[0];
        if (section != Section::Intro)
        {
            // Root, fifth, root, octave, fifth. No note outlasts the start of the next one, and
            // the last ends exactly on the bar line, so the bass stays a single voice.
            bass.push_back({start, 5.0, root, 1.0f});
            bass.push_back({start + 6.0, 2.0, root + 7.0f, 0.75f});
            bass.push_back({start + 8.0, 3.0, root, 0.9f});
            bass.push_back({start + 12.0, 2.0, root + 12.0f, 0.7f});
            bass.push_back({start + 14.0, 2.0, root + 7.0f, 0.75f});
        }
        if (isChorus)
        {
            AddMelody(vibes, start, ChorusMelody[static_cast<size_t>(inSection)]);
        }
        else if (section == Section::Verse && (inSection >= 4 || form.Occurrence(bar) == 1))
        {
            // Occurrence counts from zero, so 1 means the second verse. The first verse holds this
            // line back until its fifth bar, song bar 8, while the four-bar second verse sings it
            // from the start.
            AddMelody(vibes, start, VerseLine[static_cast<size_t>(inSection % 4)], 0.0f, 0.7f);
        }
    }

    std::vector<Note> kick;
    std::vector<Note> rim;
    std::vector<Note> shaker;
    std::vector<Note> hat;
    auto isBand = [&](int bar)
    {
        return form.SectionAt(bar) != Section::Intro;
    };
    // The chorus gets this pattern and the next one together, giving kicks on steps 0, 6, 8 and
    // 10. The two share no step, so no hit is doubled.
    AddBars(kick, form, "X.........x.....", isBand);
    AddBars(kick, form, "......o.X.......", [&](int bar) { return form.SectionAt(bar) == Section::Chorus; });
    AddBars(rim, form, "....x.......x...", isBand);
    // isBand already covers everything after the intro, so the second test matters only there: the
    // shaker enters in the intro's last two bars.
    AddBars(shaker, form, "oxoxoxoxoxoxoxox",
            [&](int bar) { return isBand(bar) || form.BarInSection(bar) >= 2; });
    AddBars(hat, form, "..x...x...x...x.", [&](int bar) { return form.SectionAt(bar) == Section::Chorus; });

    FmPatch pianoPatch;
    pianoPatch.ratio = 1.0f;
    pianoPatch.index = 1.3f;
    pianoPatch.sustainIndex = 0.15f;
    pianoPatch.indexDecay = 0.5f;
    pianoPatch.detuneCents = 5.0f;
    pianoPatch.ampEnv = {0.003f, 2.2f, 0.25f, 0.4f};

    FmPatch vibesPatch;
    vibesPatch.ratio = 4.0f;
    vibesPatch.index = 0.9f;
    vibesPatch.sustainIndex = 0.05f;
    vibesPatch.indexDecay = 0.15f;
    vibesPatch.ampEnv = {0.002f, 1.6f, 0.0f, 0.8f};

    SubtractivePatch bassPatch;
    bassPatch.wave1 = Oscillator::EnWave::Triangle;
    bassPatch.wave2 = Oscillator::EnWave::Saw;
    bassPatch.osc2Level = 0.25f;
    // The filter envelope spans 1.2 octaves above this cutoff, about 1149 Hz at full level. With
    // no key tracking, low and high bass notes get the same cutoff.
    bassPatch.cutoffHz = 500.0f;
    bassPatch.keyTrack = 0.0f;
    bassPatch.filterEnvOctaves = 1.2f;
    bassPatch.filterEnv = {0.003f, 0.2f, 0.0f, 0.1f};
    bassPatch.ampEnv = {0.004f, 0.8f, 0.5f, 0.1f};

    DrumPatch rimPatch = KnockPatch(850.0f, 0.025f);
    // Set after KnockPatch returns, so these values replace whatever it chose for the noise.
    rimPatch.noiseLevel = 0.6f;
    rimPatch.noiseDecay = 0.02f;
    DrumPatch shakerPatch = HatPatch(0.045f, 6500.0f);
    shakerPatch.noiseFilter = DrumPatch::EnNoiseFilter::BandPass;

    // Built last, once every note list is complete: a note added to a list after this point would
    // not reach the song.
    song.parts = {
        {MakeFm(pianoPatch), piano, -13.0f, -0.1f, 0.35f, 0.0f, 0.0f, 0.5f},
        {MakeSynth(bassPatch), bass, -5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {MakeFm(vibesPatch), vibes, -9.0f, 0.2f, 0.4f, 0.35f, 0.0f, 0.3f},
        {MakeDrum(KickPatch(120.0f, 50.0f, 0.25f)), kick, -5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(rimPatch), rim, -8.0f, 0.1f, 0.3f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(shakerPatch), shaker, -15.0f, 0.35f, 0.05f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(HatPatch(0.06f, 8000.0f)), hat, -16.0f, -0.3f, 0.05f, 0.0f, 0.0f, 0.0f},
    };
    return song;
}

} // namespace fr::synth
