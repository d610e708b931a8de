#pragma once

namespace fr::test
{

// The result screen's figures, one table each for the arithmetic and for the runs through the
// whole screen. Every row is checked against the arithmetic; a row marked isPlayed is also
// played through a run, chosen so that the screen's own wiring shows (a setting read, the
// arguments passed in the right order).

struct CountUpCase
{
    int coins;
    float animSeconds;
    int step;  // added to the shown balance per physics step
    int steps; // physics steps from the old balance to the new one
    bool isPlayed;
};

inline constexpr CountUpCase c_CountUpCases[] = {
    {0, 2.0f, 1, 0, true},     // nothing paid: nothing to count
    {250, 2.0f, 2, 125, true}, // 120 steps of 2
    {250, 1.0f, 4, 63, true},  // the screen's own length, not a default
    {90, 2.0f, 1, 90, false},  // 90 / 120 = 0, so one a step
    {7, 0.01f, 1, 7, false},   // below 1/60 s: no steps, one a step
    {7, 0.0f, 1, 7, false},
    {241, 2.0f, 2, 121, false}, // the last step stops at the balance
    {600, 1.0f / 60.0f, 600, 1, false},
};

struct BonusCase
{
    float rate;
    int coins;
    int bonus; // what a finished video adds
    bool isPlayed;
};

inline constexpr BonusCase c_BonusCases[] = {
    {1.5f, 7, 4, true}, // rounded up
    {2.0f, 7, 7, false}, {2.0f, 0, 0, false},
    {1.0f, 7, 0, false}, {1.1f, 10, 2, false}, // 0.1f x 10 is a hair above 1 in single precision
    {0.5f, 7, 0, false},                       // a factor below 1 takes nothing away
};

struct ReviewCase
{
    int savedLevel; // the newest stage reached
    int stage;      // the stage just cleared
    bool isAsked;
    bool isPlayed;
};

inline constexpr ReviewCase c_ReviewCases[] = {
    {10, 10, true, true},   {15, 15, true, false},  {20, 20, true, false},     {9, 9, false, false},
    {11, 11, false, false}, {5, 5, false, false},   {15, 10, false, true}, // an older stage replayed
    {0, 0, false, false},   {-5, -5, false, false}, {1000, 1000, true, false},
};

} // namespace fr::test
