#pragma once

#include <complex>
#include <vector>

namespace fr::synth
{

// In-place radix-2 transform; the size must be a power of two.
void Fft(std::vector<std::complex<float>>& data);

} // namespace fr::synth
