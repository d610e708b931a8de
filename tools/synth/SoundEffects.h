#pragma once

#include <vector>

namespace fr::synth
{

// Mono sound effects at the synth's sample rate. The loops hold a whole number of every cycle in
// them, so their end runs into their start without a click.
std::vector<float> ButtonClick();
std::vector<float> EngineLoop();
std::vector<float> StartSpin();
std::vector<float> CoinChime();
std::vector<float> SkidLoop();

} // namespace fr::synth
