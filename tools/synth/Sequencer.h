#pragma once

#include "synth/Note.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace fr::synth
{

// Note names like "C4", "F#3", "Bb5" to MIDI numbers (C4 = 60). Unknown text gives 60.
float ParsePitch(std::string_view name);

// Chord symbols like "Am7", "Fmaj7", "G", "Dsus4", "Bb", "E7", "Cadd9" to pitches, with the root
// in the given octave. Unknown qualities fall back to a major triad.
std::vector<float> ParseChord(std::string_view symbol, int octave);

// Drum and rhythm grids, one character a sixteenth: 'X' strong, 'x' normal, 'o' ghost, anything
// else a rest. Each hit lasts one step.
void AddPattern(std::vector<Note>& notes, double startStep, std::string_view pattern, float pitch,
                float velocity = 1.0f);

// Melodies as space-separated "pitch:steps" tokens ("E5:2 -:2 G5:4"); '-' is a rest, a trailing
// '!' accents a note and '~' slides it into the next. Returns the number of steps written.
double AddMelody(std::vector<Note>& notes, double startStep, std::string_view melody, float transpose = 0.0f,
                 float velocity = 1.0f);

void AddChord(std::vector<Note>& notes, double step, double length, const std::vector<float>& pitches,
              float velocity = 1.0f);

// The song's form: named sections of whole bars, in order.
class Arrangement
{
public:
    enum class EnSection
    {
        Intro,
        Verse,
        PreChorus,
        Chorus,
        Break,
        Outro,
    };

    struct Section
    {
        EnSection kind;
        int bars;
    };

    Arrangement(std::initializer_list<Section> sections);

    int TotalBars() const { return m_TotalBars; }
    EnSection SectionAt(int bar) const;
    // Bar number counted from the start of the section that holds `bar`.
    int BarInSection(int bar) const;
    // How many sections of this kind came before the one that holds `bar`.
    int Occurrence(int bar) const;

private:
    const Section& Find(int bar, int& sectionStart, int& index) const;

    std::vector<Section> m_Sections;
    int m_TotalBars = 0;
};

} // namespace fr::synth
