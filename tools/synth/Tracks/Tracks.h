#pragma once

#include "synth/Song.h"

namespace fr::synth
{

// The game's music, one loop each: the title screen's track and one per course style.
Song MenuSong();
Song TokyoNightSong();
Song EnvySong();
Song Flower303Song();
Song OweWorldSong();
Song RainbowSong();

} // namespace fr::synth
