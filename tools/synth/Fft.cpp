/*
 * Computes an unscaled forward FFT in place: the samples are first put in bit-reversed order, then
 * merged into spectra of 2, 4, 8 and more points.
 */
#include "synth/Fft.h"

#include "synth/Dsp.h"

#include <utility>

namespace fr::synth
{

void Fft(std::vector<std::complex<float>>& data)
{
    const size_t size = data.size();
    // j counts with its bits reversed: for size 8 it runs 4, 2, 6, 1, 5, 3, 7. Swapping only when
    // i is below j moves each pair once instead of swapping it back.
    for (size_t i = 1, j = 0; i < size; ++i)
    {
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1)
        {
            j ^= bit;
        }
        j ^= bit;
        if (i < j)
        {
            std::swap(data[i], data[j]);
        }
    }
    for (size_t length = 2; length <= size; length <<= 1)
    {
        const double angle = -TwoPi / static_cast<double>(length);
        const std::complex<float> step(static_cast<float>(std::cos(angle)),
                                       static_cast<float>(std::sin(angle)));
        for (size_t start = 0; start < size; start += length)
        {
            // The rotation factor is advanced by multiplication, which saves a sine and cosine per
            // butterfly.
            std::complex<float> twiddle(1.0f, 0.0f);
            for (size_t k = 0; k < length / 2; ++k)
            {
                const std::complex<float> even = data[start + k];
                const std::complex<float> odd = data[start + k + length / 2] * twiddle;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                twiddle *= step;
            }
        }
    }
}

} // namespace fr::synth
