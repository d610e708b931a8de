/*
 * Checks how short text becomes notes: pitch names, chord symbols, drum patterns and melodies, and
 * how a song form maps bars to sections. The pattern and melody parsers append to a list the
 * caller owns, placing notes in steps from a given start. Tables of cases cover the plain
 * spellings along with malformed ones, which fall back to a default instead of failing.
 */
#include "synth/Sequencer.h"

#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

TEST(Sequencer, NoteNamesBecomeMidiNumbers)
{
    // A pitch is 12 * (octave + 1) plus the note's offset, so F#3 is 48 + 6 = 54 and C-1 is 0. An
    // unknown letter, an empty name or a missing octave gives 60.
    const std::pair<const char*, float> cases[] = {
        {"C4", 60.0f}, {"A4", 69.0f}, {"F#3", 54.0f}, {"Bb5", 82.0f}, {"C-1", 0.0f},
        {"E2", 40.0f}, {"H4", 60.0f}, {"", 60.0f},    {"C", 60.0f},
    };
    for (const auto& [name, expected] : cases)
    {
        EXPECT_FLOAT_EQ(ParsePitch(name), expected) << name;
    }
}

TEST(Sequencer, ChordSymbolsSpellTheirTones)
{
    struct Case
    {
        const char* symbol;
        int octave;
        std::vector<float> expected;
    };
    // The octave places the root, and the other tones stack above it, crossing into the next
    // octave when needed. D9 includes the seventh, 60, while Cadd9 leaves it out. An unknown
    // suffix gives the plain major triad.
    const Case cases[] = {
        {"Am", 3, {57, 60, 64}},   {"Am7", 3, {57, 60, 64, 67}},    {"Fmaj7", 3, {53, 57, 60, 64}},
        {"G", 2, {43, 47, 50}},    {"Dsus4", 4, {62, 67, 69}},      {"Bb", 3, {58, 62, 65}},
        {"F#m", 3, {54, 57, 61}},  {"D9", 3, {50, 54, 57, 60, 64}}, {"Cadd9", 4, {60, 64, 67, 74}},
        {"Cxyz", 4, {60, 64, 67}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseChord(c.symbol, c.octave), c.expected) << c.symbol;
    }
}

TEST(Sequencer, PatternsPlaceHitsWithTheirStrength)
{
    std::vector<Note> notes;
    // Each character takes one step, so the hits land on 32, 34 and 36, and dots and the dash add
    // no note. The capital keeps the full 0.5 and is accented, the small x gets 0.8 of it, and the
    // o less still.
    AddPattern(notes, 32.0, "X.x.o...-", 36.0f, 0.5f);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_DOUBLE_EQ(notes[0].step, 32.0);
    EXPECT_FLOAT_EQ(notes[0].velocity, 0.5f);
    EXPECT_TRUE(notes[0].isAccent);
    EXPECT_DOUBLE_EQ(notes[1].step, 34.0);
    EXPECT_FLOAT_EQ(notes[1].velocity, 0.4f);
    EXPECT_DOUBLE_EQ(notes[2].step, 36.0);
    EXPECT_LT(notes[2].velocity, notes[1].velocity);
    EXPECT_FLOAT_EQ(notes[2].pitch, 36.0f);
}

TEST(Sequencer, MelodiesAdvanceByTheirLengthsWithRestsAccentsAndSlides)
{
    std::vector<Note> notes;
    // The lengths 2 + 2 + 1.5 + 1 + 4 make 10.5, rest included. G5 follows the first note and the
    // rest, at 16 + 2 + 2 = 20, and the last argument lifts E5 from 76 to 88. The accent and slide
    // marks work in either order.
    const double steps = AddMelody(notes, 16.0, "E5:2 -:2  G5:1.5! A2:1~ C3:4~!", 12.0f);
    EXPECT_DOUBLE_EQ(steps, 10.5);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[1].step, 20.0);
    EXPECT_DOUBLE_EQ(notes[1].length, 1.5);
    EXPECT_FLOAT_EQ(notes[0].pitch, 88.0f);
    EXPECT_TRUE(notes[1].isAccent);
    EXPECT_FALSE(notes[1].isSlide);
    EXPECT_TRUE(notes[2].isSlide);
    EXPECT_TRUE(notes[3].isSlide);
    EXPECT_TRUE(notes[3].isAccent);
    EXPECT_GT(notes[1].velocity, notes[0].velocity);
}

TEST(Arrangement, FindsTheSectionOfEveryBar)
{
    using EnSection = Arrangement::EnSection;
    // The sections cover bars 0-1, 2-5, 6-7 and 8-11. Occurrence counts earlier sections of the
    // same kind, so the chorus at bar 8 is number 1 even though a verse lies between.
    const Arrangement form(
        {{EnSection::Intro, 2}, {EnSection::Chorus, 4}, {EnSection::Verse, 2}, {EnSection::Chorus, 4}});
    EXPECT_EQ(form.TotalBars(), 12);
    struct Case
    {
        int bar;
        EnSection section;
        int inSection;
        int occurrence;
    };
    const Case cases[] = {
        {0, EnSection::Intro, 0, 0},   {1, EnSection::Intro, 1, 0}, {2, EnSection::Chorus, 0, 0},
        {5, EnSection::Chorus, 3, 0},  {6, EnSection::Verse, 0, 0}, {8, EnSection::Chorus, 0, 1},
        {11, EnSection::Chorus, 3, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(form.SectionAt(c.bar), c.section) << c.bar;
        EXPECT_EQ(form.BarInSection(c.bar), c.inSection) << c.bar;
        EXPECT_EQ(form.Occurrence(c.bar), c.occurrence) << c.bar;
    }
}

} // namespace
} // namespace fr::synth
