// A warm world-music groove in D dorian: hand drums and a clave, a kalimba ostinato, a round
// bass and a breathy flute that takes the tune in the chorus.
#include "synth/Tracks/Kit.h"
#include "synth/Tracks/Tracks.h"

#include <array>
#include <utility>

namespace fr::synth
{
namespace
{

using Section = Arrangement::EnSection;

// Both chord tables loop every four bars in their sections, so a section may be longer than its
// table.
constexpr std::array<const char*, 4> VerseChords = {"Dm", "C", "Bb", "C"};
constexpr std::array<const char*, 4> ChorusChords = {"Dm", "Bb", "F", "C"};

// Eight bars of 16 steps each. The chorus chords repeat after four bars, so the second half of the
// tune lies over the same harmony as the first and can also be played alone.
constexpr std::array<const char*, 8> FluteMelody = {
    "A4:4 D5:2 E5:2 F5:4 E5:2 D5:2", "D5:4 F5:4 G5:2 F5:2 D5:4", "C5:2 A4:2 C5:2 F5:2 A5:4 G5:4",
    "G5:6 E5:2 C5:4 E5:2 D5:2",      "A5:4 G5:2 F5:2 E5:4 D5:4", "F5:4 D5:2 Bb4:2 D5:4 F5:4",
    "A5:4 C6:4 A5:2 G5:2 F5:4",      "G5:2 E5:2 C5:4 D5:8",
};

// Kalimba figures over each chord: root, fifth, octave and the third in between.
constexpr const char* KalimbaFigure = "0.2.3.1.2.3.0.2.";
// Digits index the four tines and then the same tones an octave up. 4 is therefore the root raised
// by an octave, the same pitch as 3.
constexpr const char* KalimbaAnswer = "3.2.1.2.0.1.2.4.";

} // namespace

Song OweWorldSong()
{
    // Bars count from 0: intro 0 to 3, verse 4 to 11, chorus 12 to 19, break 20 to 23, chorus 24
    // to 27. The drum fill further down names bar 11 directly, so it has to move whenever the
    // length of the intro or verse changes.
    const Arrangement form({{Section::Intro, 4},
                            {Section::Verse, 8},
                            {Section::Chorus, 8},
                            {Section::Break, 4},
                            {Section::Chorus, 4}});
    Song song;
    song.timing = Timing(96.0, 0.1);
    song.bars = form.TotalBars();
    song.reverbRoom = 0.8f;
    song.reverbDamping = 0.55f;
    song.reverbReturn = 1.0f;
    song.delaySteps = 4.0;
    song.delayFeedback = 0.3f;
    song.delayDampingHz = 2200.0f;
    song.delayReturn = 0.4f;

    std::vector<Note> kalimba;
    std::vector<Note> bass;
    std::vector<Note> pad;
    std::vector<Note> flute;
    for (int bar = 0; bar < song.bars; ++bar)
    {
        const Section section = form.SectionAt(bar);
        const int inSection = form.BarInSection(bar);
        const bool isChorus = section == Section::Chorus;
        const char* symbol = isChorus ? ChorusChords[static_cast<size_t>(inSection % 4)]
                                      : VerseChords[static_cast<size_t>(inSection % 4)];
        const double start = BarStep(bar);
        const std::vector<float> triad = ParseChord(symbol, 4);
        // Root, third, fifth, octave: the kalimba's open voicing.
        const std::vector<float> tines = {triad[0], triad[1], triad[2], triad[0] + 12.0f};
        if (section != Section::Break)
        {
            // Figure and answer alternate by song bar, not by bar in section. Each section here
            // starts on an even bar, so each one that has the kalimba opens with the figure. The
            // strings hold a digit on every other step, which makes eight notes a bar.
            AddArpeggio(kalimba, start, tines, bar % 2 == 0 ? KalimbaFigure : KalimbaAnswer, 1.0, 1.0,
                        section == Section::Intro ? 0.7f : 0.85f);
        }
        const float root = ParseChord(symbol, 2)[0];
        if (section != Section::Intro)
        {
            // Root held, a pickup, the fifth, and back up through the octave.
            constexpr std::array<std::pair<double, double>, 5> Hits = {
                {{0, 6}, {6, 2}, {8, 4}, {12, 2}, {14, 2}}};
            // Runs parallel to Hits: the loop indexes both with the same i, so they must keep the
            // same number of entries.
            const std::array<float, 5> line = {root, root, root + 7.0f, root, root + 12.0f};
            for (size_t i = 0; i < Hits.size(); ++i)
            {
                // Each pair is start step and length. Taking 90 percent of the length leaves a
                // small gap before the next note: the first ends at step 5.4 and the pickup
                // follows at 6.
                bass.push_back({start + Hits[i].first, Hits[i].second * 0.9, line[i], i == 0 ? 1.0f : 0.8f});
            }
        }
        if (section == Section::Verse || section == Section::Break || isChorus)
        {
            // In this form only the intro goes without the pad. It is louder in the break, where
            // the kalimba drops out and leaves room.
            AddChord(pad, start, 16.0, ParseChord(symbol, 3), section == Section::Break ? 0.9f : 0.6f);
        }
        if (isChorus)
        {
            // The first chorus plays tune bars 0 to 7. The second is four bars long and takes bars
            // 4 to 7, so it still closes on the long D5. With this indexing, a second chorus
            // longer than four bars would read past the end of the table.
            AddMelody(
                flute, start,
                FluteMelody[static_cast<size_t>(form.Occurrence(bar) == 0 ? inSection : inSection + 4)]);
        }
    }

    std::vector<Note> lowDrum;
    std::vector<Note> highDrum;
    std::vector<Note> shaker;
    std::vector<Note> clave;
    std::vector<Note> kick;
    auto always = [](int)
    {
        return true;
    };
    // True from the third intro bar onward, so the low drum plays two bars alone before the high
    // drum and shaker join it.
    auto isGroove = [&](int bar)
    {
        return form.SectionAt(bar) != Section::Intro || form.BarInSection(bar) >= 2;
    };
    AddBars(lowDrum, form, "X.....x...x.....", always, 55.0f);
    // This pattern and the next both strike step 15, at pitches 64 and 67, so the bar ends on two
    // notes three semitones apart.
    AddBars(highDrum, form, "..x.x..x..x.x.oX", isGroove, 64.0f);
    AddBars(highDrum, form, "...............o", isGroove, 67.0f);
    AddBars(shaker, form, "xoxoXoxoxoxoXoxo", isGroove);
    // Hits on steps 0, 3, 6, 10 and 12, the 3-2 son clave: three strokes in the first half of the
    // bar and two in the second.
    AddBars(clave, form, "x..x..x...x.x...", [&](int bar) { return form.SectionAt(bar) != Section::Intro; });
    AddBars(kick, form, "X.......X..x....",
            [&](int bar)
            { return form.SectionAt(bar) == Section::Chorus || form.SectionAt(bar) == Section::Verse; });
    // A falling fill over the second half of bar 11, the last of the verse. Its lengths add up to
    // 8 steps, so it ends exactly where the chorus begins at bar 12. It is added to the regular
    // low drum pattern, which still plays underneath.
    AddMelody(lowDrum, BarStep(11) + 8, "G4:1 E4:1 D4:2 C4:1 A3:1 G3:2");

    FmPatch kalimbaPatch;
    // A modulator ratio that is not a whole number gives inharmonic partials, the metallic part of
    // a plucked tine. The short index decay confines them to the start of the note.
    kalimbaPatch.ratio = 7.1f;
    kalimbaPatch.index = 1.6f;
    kalimbaPatch.sustainIndex = 0.0f;
    kalimbaPatch.indexDecay = 0.04f;
    kalimbaPatch.ampEnv = {0.001f, 0.9f, 0.0f, 0.3f};

    SubtractivePatch bassPatch;
    bassPatch.wave1 = Oscillator::EnWave::Sine;
    bassPatch.wave2 = Oscillator::EnWave::Triangle;
    bassPatch.osc2Level = 0.5f;
    bassPatch.cutoffHz = 600.0f;
    bassPatch.keyTrack = 0.0f;
    bassPatch.ampEnv = {0.006f, 0.5f, 0.6f, 0.12f};

    SubtractivePatch padPatch;
    padPatch.unison = 4;
    padPatch.unisonCents = 10.0f;
    padPatch.cutoffHz = 900.0f;
    padPatch.resonance = 0.1f;
    padPatch.keyTrack = 0.3f;
    padPatch.ampEnv = {0.9f, 1.0f, 0.9f, 1.5f};

    SubtractivePatch flutePatch;
    flutePatch.wave1 = Oscillator::EnWave::Sine;
    flutePatch.wave2 = Oscillator::EnWave::Triangle;
    flutePatch.osc2Level = 0.3f;
    // The second oscillator sits twelve semitones up, adding an octave overtone to the sine.
    flutePatch.osc2Semitones = 12.0f;
    flutePatch.noiseLevel = 0.06f;
    flutePatch.cutoffHz = 2600.0f;
    flutePatch.ampEnv = {0.07f, 0.2f, 0.85f, 0.25f};
    flutePatch.vibratoHz = 5.0f;
    flutePatch.vibratoCents = 20.0f;
    flutePatch.vibratoDelay = 0.3f;

    // HatPatch supplies the starting values, and the two assignments after it reshape only the
    // noise filter.
    DrumPatch shakerPatch = HatPatch(0.05f, 5500.0f);
    shakerPatch.noiseFilter = DrumPatch::EnNoiseFilter::BandPass;
    shakerPatch.noiseQ = 1.1f;

    // Each entry joins one instrument to one finished note list. The lists are filled by the loops
    // and patterns above, so this has to stay after them.
    song.parts = {
        {MakeFm(kalimbaPatch), kalimba, -9.0f, 0.25f, 0.3f, 0.3f, 0.0f, 0.0f},
        {MakeSynth(bassPatch), bass, -4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {MakeSynth(padPatch), pad, -15.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.6f},
        {MakeSynth(flutePatch), flute, -7.0f, -0.15f, 0.45f, 0.25f, 0.0f, 0.0f},
        {MakeDrum(TomPatch(95.0f, 0.28f)), lowDrum, -5.0f, -0.3f, 0.2f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(TomPatch(180.0f, 0.14f)), highDrum, -8.0f, 0.35f, 0.2f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(shakerPatch), shaker, -18.0f, 0.4f, 0.05f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(KnockPatch(1900.0f, 0.03f)), clave, -15.0f, -0.45f, 0.25f, 0.0f, 0.0f, 0.0f},
        {MakeDrum(KickPatch(110.0f, 45.0f, 0.28f)), kick, -5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    return song;
}

} // namespace fr::synth
