/*
 * Turns short text notations into Note events and tells where a bar falls in a song's form. The
 * Add functions append to the caller's vector without clearing or sorting it, so several calls can
 * layer material in one part. Pitch and chord names share one root parser, and unreadable text
 * yields a default instead of an error. The Arrangement queries all rest on Find, which walks the
 * sections from the start.
 */
#include "synth/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace fr::synth
{
namespace
{

struct ChordQuality
{
    // Compared with everything after the root. The intervals are semitones above the root, so 14
    // is a ninth.
    std::string_view suffix;
    std::vector<int> intervals;
};

// Longest suffixes first so that "maj7" is not read as "m" followed by junk.
const std::vector<ChordQuality>& Qualities()
{
    // ParseChord compares the whole suffix and falls back on the last entry, so the plain major
    // triad must stay at the end.
    static const std::vector<ChordQuality> qualities = {
        {"maj9", {0, 4, 7, 11, 14}}, {"maj7", {0, 4, 7, 11}},   {"add9", {0, 4, 7, 14}},
        {"sus2", {0, 2, 7}},         {"sus4", {0, 5, 7}},       {"dim", {0, 3, 6}},
        {"m7b5", {0, 3, 6, 10}},     {"m9", {0, 3, 7, 10, 14}}, {"m7", {0, 3, 7, 10}},
        {"m6", {0, 3, 7, 9}},        {"7", {0, 4, 7, 10}},      {"9", {0, 4, 7, 10, 14}},
        {"6", {0, 4, 7, 9}},         {"m", {0, 3, 7}},          {"", {0, 4, 7}},
    };
    return qualities;
}

// Semitone of a note letter with its accidentals, from the start of `text`; advances `used`.
int PitchClass(std::string_view text, size_t& used)
{
    static constexpr int Letters[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    used = 0;
    if (text.empty())
    {
        return -1;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G')
    {
        return -1;
    }
    int semitone = Letters[letter - 'A'];
    used = 1;
    while (used < text.size() && (text[used] == '#' || text[used] == 'b'))
    {
        // The sum is not wrapped into one octave: B# is 12, so "B#3" becomes 4 * 12 + 12 = 60, the
        // same pitch as C4.
        semitone += text[used] == '#' ? 1 : -1;
        ++used;
    }
    return semitone;
}

} // namespace

float ParsePitch(std::string_view name)
{
    size_t used = 0;
    const int semitone = PitchClass(name, used);
    int octave = 4;
    // A name without an octave, such as "C", also fails here and gives 60. "Bb5" gives 6 * 12 + 10
    // = 82.
    if (semitone < 0 ||
        std::from_chars(name.data() + used, name.data() + name.size(), octave).ec != std::errc())
    {
        return 60.0f;
    }
    return static_cast<float>((octave + 1) * 12 + semitone);
}

std::vector<float> ParseChord(std::string_view symbol, int octave)
{
    size_t used = 0;
    int semitone = PitchClass(symbol, used);
    if (semitone < 0)
    {
        // An unreadable root counts as C. For "Am7" in octave 3 the root is 4 * 12 + 9 = 57, and
        // the chord is 57, 60, 64, 67.
        semitone = 0;
    }
    const std::string_view suffix = symbol.substr(used);
    const std::vector<int>* intervals = &Qualities().back().intervals;
    for (const ChordQuality& quality : Qualities())
    {
        if (suffix == quality.suffix)
        {
            intervals = &quality.intervals;
            break;
        }
    }
    std::vector<float> pitches;
    for (const int interval : *intervals)
    {
        pitches.push_back(static_cast<float>((octave + 1) * 12 + semitone + interval));
    }
    return pitches;
}

void AddPattern(std::vector<Note>& notes, double startStep, std::string_view pattern, float pitch,
                float velocity)
{
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        // Every character takes up a step, even a space, so grids cannot be spaced out for
        // reading. "X..x" from step 16 puts notes at 16 and 19 with strengths 1.0 and 0.8.
        const char c = pattern[i];
        const float strength = c == 'X' ? 1.0f : c == 'x' ? 0.8f : c == 'o' ? 0.45f : 0.0f;
        if (strength > 0.0f)
        {
            notes.push_back(
                {startStep + static_cast<double>(i), 1.0, pitch, strength * velocity, c == 'X', false});
        }
    }
}

double AddMelody(std::vector<Note>& notes, double startStep, std::string_view melody, float transpose,
                 float velocity)
{
    double step = startStep;
    size_t position = 0;
    while (position < melody.size())
    {
        // For the last token find returns npos, which min turns into the end of the text. Repeated
        // spaces produce empty tokens that are skipped without advancing the time.
        const size_t end = std::min(melody.find(' ', position), melody.size());
        std::string_view token = melody.substr(position, end - position);
        position = end + 1;
        if (token.empty())
        {
            continue;
        }
        bool isAccent = false;
        bool isSlide = false;
        // Marks may come in either order but must follow the length, as in "E5:2!~".
        while (!token.empty() && (token.back() == '!' || token.back() == '~'))
        {
            (token.back() == '!' ? isAccent : isSlide) = true;
            token.remove_suffix(1);
        }
        const size_t colon = token.find(':');
        double length = 1.0;
        if (colon != std::string_view::npos)
        {
            // If the number cannot be read, length keeps its default of one step. Fractions such
            // as "E5:0.5" work.
            std::from_chars(token.data() + colon + 1, token.data() + token.size(), length);
        }
        const std::string_view name = token.substr(0, colon);
        if (name != "-")
        {
            // Unaccented notes play at 85 percent so that accents stand out. A rest adds no note
            // but still advances step below.
            notes.push_back({step, length, ParsePitch(name) + transpose,
                             isAccent ? velocity : 0.85f * velocity, isAccent, isSlide});
        }
        step += length;
    }
    // Adding this to startStep gives the start of the next phrase. "E5:2 -:2 G5:4" returns 8.
    return step - startStep;
}

void AddChord(std::vector<Note>& notes, double step, double length, const std::vector<float>& pitches,
              float velocity)
{
    for (const float pitch : pitches)
    {
        notes.push_back({step, length, pitch, velocity, false, false});
    }
}

Arrangement::Arrangement(std::initializer_list<Section> sections) : m_Sections(sections)
{
    for (const Section& section : m_Sections)
    {
        m_TotalBars += section.bars;
    }
}

const Arrangement::Section& Arrangement::Find(int bar, int& sectionStart, int& index) const
{
    sectionStart = 0;
    // Stopping before the last section means that a bar past the end belongs to the last one.
    // There must be at least one section. With sections of 4 and 8 bars, bar 6 gives sectionStart
    // 4 and index 1.
    for (index = 0; index + 1 < static_cast<int>(m_Sections.size()); ++index)
    {
        if (bar < sectionStart + m_Sections[static_cast<size_t>(index)].bars)
        {
            break;
        }
        sectionStart += m_Sections[static_cast<size_t>(index)].bars;
    }
    return m_Sections[static_cast<size_t>(index)];
}

Arrangement::EnSection Arrangement::SectionAt(int bar) const
{
    int start = 0;
    int index = 0;
    return Find(bar, start, index).kind;
}

int Arrangement::BarInSection(int bar) const
{
    int start = 0;
    int index = 0;
    Find(bar, start, index);
    return bar - start;
}

int Arrangement::Occurrence(int bar) const
{
    int start = 0;
    int index = 0;
    const EnSection kind = Find(bar, start, index).kind;
    int count = 0;
    // Only earlier sections count, so the first of a kind gives 0. In verse, chorus, verse, the
    // bars of the second verse give 1.
    for (int i = 0; i < index; ++i)
    {
        count += m_Sections[static_cast<size_t>(i)].kind == kind ? 1 : 0;
    }
    return count;
}

} // namespace fr::synth
