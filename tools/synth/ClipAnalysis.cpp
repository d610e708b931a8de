/*
 * Reduces a clip to a set of numbers and compares two clips by their profiles. MeasureClip reads
 * levels and sample steps straight from the interleaved samples, then mixes the clip to mono and
 * sums one power spectrum, from which both the band profile and the pitch-class profile are taken.
 * Both profiles are normalised, so the overall loudness drops out of them. The two comparison
 * functions need only those profiles, not the clips.
 */
#include "synth/ClipAnalysis.h"

#include "synth/Dsp.h"
#include "synth/Fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

namespace fr::synth
{
namespace
{

// Must stay a power of two, as Fft requires. At 44100 Hz one bin is about 10.8 Hz wide.
constexpr size_t FftSize = 4096;
constexpr float LowestBandHz = 50.0f;
constexpr float HighestBandHz = 16000.0f;
constexpr double LowestPitchHz = 65.0;
constexpr double HighestPitchHz = 2000.0;

std::vector<float> Mono(const PcmClip& clip)
{
    const size_t channels = static_cast<size_t>(std::max(1, clip.channels));
    std::vector<float> mono(clip.Frames());
    for (size_t i = 0; i < mono.size(); ++i)
    {
        float sum = 0.0f;
        for (size_t c = 0; c < channels; ++c)
        {
            sum += clip.samples[i * channels + c];
        }
        mono[i] = sum / static_cast<float>(channels);
    }
    return mono;
}

// Average power in each FFT bin over the whole clip.
std::vector<double> PowerSpectrum(const PcmClip& clip)
{
    // Frames follow each other without overlap, and a remainder shorter than FftSize is left out;
    // a clip shorter than one frame gives all zeros. The sums are not divided by the number of
    // frames, which is harmless because both profiles remove the common scale.
    const std::vector<float> mono = Mono(clip);
    // The input is real, so the upper half of the bins mirrors the lower half and is not kept.
    std::vector<double> power(FftSize / 2, 0.0);
    std::vector<std::complex<float>> frame(FftSize);
    for (size_t start = 0; start + FftSize <= mono.size(); start += FftSize)
    {
        for (size_t i = 0; i < FftSize; ++i)
        {
            // A Hann window fades the frame out at its edges, so a tone that falls between two
            // bins spills less into distant ones.
            const double window = 0.5 - 0.5 * std::cos(TwoPi * static_cast<double>(i) / FftSize);
            frame[i] = {static_cast<float>(mono[start + i] * window), 0.0f};
        }
        Fft(frame);
        for (size_t bin = 0; bin < power.size(); ++bin)
        {
            power[bin] += std::norm(frame[bin]);
        }
    }
    return power;
}

std::vector<float> BandProfile(const std::vector<double>& power, int sampleRate)
{
    std::vector<float> bands;
    const double binHz = static_cast<double>(sampleRate) / FftSize;
    // Each band is a third of an octave wide, a factor of about 1.26: 50, 63, 79 Hz and so on, 25
    // bands in all. The count does not depend on the clip, so profiles line up band by band.
    for (double low = LowestBandHz; low < HighestBandHz; low *= std::exp2(1.0 / 3.0))
    {
        const double high = low * std::exp2(1.0 / 3.0);
        // The tiny start value keeps the logarithm finite: an empty band reads -200 dB.
        double sum = 1e-20;
        // Rounding the first bin down gives even a narrow band at least one bin while it lies
        // inside the spectrum. At 44100 Hz the 50 Hz band takes bins 4 and 5, and the next band
        // starts at bin 5 again.
        for (size_t bin = static_cast<size_t>(low / binHz); bin < power.size() && bin * binHz < high; ++bin)
        {
            sum += power[bin];
        }
        bands.push_back(static_cast<float>(10.0 * std::log10(sum)));
    }
    // A gain change shifts every band by the same number of dB, so subtracting the mean leaves
    // only the shape of the spectrum.
    const float mean = std::accumulate(bands.begin(), bands.end(), 0.0f) / static_cast<float>(bands.size());
    for (float& band : bands)
    {
        band -= mean;
    }
    return bands;
}

std::vector<float> PitchClassProfile(const std::vector<double>& power, int sampleRate)
{
    std::vector<double> classes(12, 0.0);
    const double binHz = static_cast<double>(sampleRate) / FftSize;
    // Bin 0 is skipped because it has no pitch.
    for (size_t bin = 1; bin < power.size(); ++bin)
    {
        const double hz = static_cast<double>(bin) * binHz;
        if (hz < LowestPitchHz || hz > HighestPitchHz)
        {
            continue;
        }
        const double midi = 69.0 + 12.0 * std::log2(hz / 440.0);
        // MIDI note numbers put C at multiples of 12: bin 41 at 44100 Hz is 441.4 Hz, rounds to
        // note 69 and lands in class 9, A. The lower pitch limit keeps the note number positive,
        // so the remainder is a valid index.
        const long pitchClass = std::lround(midi) % 12;
        classes[static_cast<size_t>(pitchClass)] += power[bin];
    }
    // Starting above zero avoids a division by zero; silence gives twelve zero shares.
    const double total = std::accumulate(classes.begin(), classes.end(), 1e-20);
    std::vector<float> profile;
    for (const double value : classes)
    {
        profile.push_back(static_cast<float>(value / total));
    }
    return profile;
}

} // namespace

ClipMeasure MeasureClip(const PcmClip& clip)
{
    ClipMeasure measure;
    const size_t channels = static_cast<size_t>(std::max(1, clip.channels));
    const size_t frames = clip.Frames();
    // A single frame has no step to measure, so the defaults are returned with both profiles
    // empty.
    if (frames < 2 || clip.sampleRate <= 0)
    {
        return measure;
    }
    measure.seconds = static_cast<double>(frames) / clip.sampleRate;
    double sum = 0.0;
    float peak = 0.0f;
    for (const float value : clip.samples)
    {
        sum += static_cast<double>(value) * value;
        peak = std::max(peak, std::fabs(value));
    }
    measure.peakDb = GainToDb(peak);
    measure.rmsDb = GainToDb(static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size()))));

    std::vector<float> steps;
    steps.reserve(clip.samples.size());
    for (size_t c = 0; c < channels; ++c)
    {
        for (size_t i = 1; i < frames; ++i)
        {
            steps.push_back(std::fabs(clip.samples[i * channels + c] - clip.samples[(i - 1) * channels + c]));
        }
        // The step a listener hears when the clip loops: from the last frame back to the first,
        // within the same channel.
        const float seam = std::fabs(clip.samples[c] - clip.samples[(frames - 1) * channels + c]);
        measure.seamJump = std::max(measure.seamJump, seam);
    }
    // There is at least one step here, and the index stays below the size: 200 steps give index
    // 198. nth_element puts just that value in place, without a full sort.
    const size_t percentile = steps.size() * 99 / 100;
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(percentile), steps.end());
    measure.typicalStep = steps[percentile];
    const std::vector<double> power = PowerSpectrum(clip);
    measure.bandProfileDb = BandProfile(power, clip.sampleRate);
    measure.pitchClasses = PitchClassProfile(power, clip.sampleRate);
    return measure;
}

float SpectralDistanceDb(const std::vector<float>& a, const std::vector<float>& b)
{
    // Only the bands both profiles have are compared. A constant difference of 3 dB gives 3; an
    // empty profile gives 0, the same as a perfect match.
    const size_t count = std::min(a.size(), b.size());
    if (count == 0)
    {
        return 0.0f;
    }
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        sum += static_cast<double>(a[i] - b[i]) * (a[i] - b[i]);
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

float PitchClassSimilarity(const std::vector<float>& a, const std::vector<float>& b)
{
    const size_t count = std::min(a.size(), b.size());
    if (count == 0)
    {
        return 0.0f;
    }
    // Centred first, so the share every profile has in common does not count as likeness.
    const double meanA =
        std::accumulate(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count), 0.0) / count;
    const double meanB =
        std::accumulate(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(count), 0.0) / count;
    double dot = 0.0;
    double normA = 0.0;
    double normB = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        dot += (a[i] - meanA) * (b[i] - meanB);
        normA += (a[i] - meanA) * (a[i] - meanA);
        normB += (b[i] - meanB) * (b[i] - meanB);
    }
    // A flat or silent profile has no deviation from its mean, so it returns 0 instead of dividing
    // by zero. Opposite profiles give negative values down to -1.
    return normA > 0.0 && normB > 0.0 ? static_cast<float>(dot / std::sqrt(normA * normB)) : 0.0f;
}

} // namespace fr::synth
