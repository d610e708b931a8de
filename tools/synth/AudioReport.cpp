// fr_audio_report: decodes every clip the synth wrote, prints what it measured and fails when a
// clip breaks one of the rules the game's audio is held to.
#include "synth/Catalogue.h"
#include "synth/ClipAnalysis.h"
#include "synth/OggFile.h"
#include "synth/WavFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace fr::synth;

constexpr double MinMusicSeconds = 60.0;
// A peak exactly at this limit already fails, while the loudness spread below may equal its limit.
constexpr float MaxPeakDb = -0.5f;
constexpr float MaxMusicRmsSpreadDb = 1.0f;
// Two tracks closer than this in tonal balance would sound like the same mix.
constexpr float MinSpectralDistanceDb = 1.5f;

// The recipe points into the catalogue's static list, which lives as long as the program.
struct Row
{
    const ClipRecipe* recipe;
    ClipMeasure measure;
};

// The file name without folder or ending, so "bgm/Menu.ogg" becomes "Menu".
std::string Name(const ClipRecipe& recipe)
{
    return std::filesystem::path(recipe.path).stem().string();
}

// Prints a square Markdown table with the same clips across and down. The measure is called for
// every pair in both orders, and on the diagonal a clip is compared with itself.
void PrintMatrix(const char* title, const std::vector<const Row*>& rows,
                 const std::function<float(const Row&, const Row&)>& measure)
{
    std::printf("\n%s\n\n|  |", title);
    for (const Row* column : rows)
    {
        std::printf(" %s |", Name(*column->recipe).c_str());
    }
    std::printf("\n|---|");
    // One right-aligned column for each clip, after the plain column that holds the names. The
    // count must match the heading row for the table to be valid.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        std::printf("---:|");
    }
    std::printf("\n");
    for (const Row* line : rows)
    {
        std::printf("| %s |", Name(*line->recipe).c_str());
        for (const Row* column : rows)
        {
            std::printf(" %.2f |", static_cast<double>(measure(*line, *column)));
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <audio folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Broken rules are gathered here and do not end the run, so one pass reports on every clip
    // that can be read. The exit status depends on whether this list is empty at the end.
    std::vector<std::string> failures;
    std::vector<Row> rows;
    for (const ClipRecipe& recipe : Catalogue())
    {
        PcmClip clip;
        std::string error;
        const std::string path = (root / recipe.path).string();
        // The kind selects the decoder, in line with the catalogue, which gives music an .ogg path
        // and effects a .wav path.
        const bool isRead = recipe.kind == ClipRecipe::EnKind::Music ? ReadOgg(path, clip, error)
                                                                     : ReadWav(path, clip, error);
        if (!isRead)
        {
            // An unreadable clip gets no row, so it is missing from the tables and the
            // comparisons, but it still fails the run.
            failures.push_back(error);
            continue;
        }
        rows.push_back({&recipe, MeasureClip(clip)});
    }

    std::printf("| clip | length s | peak dBFS | RMS dBFS | seam jump | 99%% step | seam / step |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    // The two start the wrong way round, so that the first music clip between -240 and 0 dB sets
    // both. Clips at -14.2 and -13.8 dB then give a spread of 0.4. Without music, loudest stays
    // below quietest, so the spread test is skipped and 0 is printed.
    float quietest = 0.0f;
    float loudest = -240.0f;
    for (const Row& row : rows)
    {
        const ClipMeasure& m = row.measure;
        const std::string name = Name(*row.recipe);
        // A one-shot has no seam and passes. A loop is held to its own material: the jump at its
        // seam may be no larger than the clip's typical step, so a bright, busy sound is allowed a
        // bigger one than a smooth one.
        const bool isSeamOk = !row.recipe->isLoop || m.seamJump <= m.typicalStep;
        std::printf("| %s | %.2f | %.2f | %.2f |", row.recipe->path.c_str(), m.seconds,
                    static_cast<double>(m.peakDb), static_cast<double>(m.rmsDb));
        if (row.recipe->isLoop)
        {
            // The small lower limit avoids dividing by zero for a clip whose typical step is 0,
            // such as silence.
            std::printf(" %.4f | %.4f | %.2f |\n", static_cast<double>(m.seamJump),
                        static_cast<double>(m.typicalStep),
                        static_cast<double>(m.seamJump / std::max(m.typicalStep, 1e-9f)));
        }
        else
        {
            std::printf(" one-shot | %.4f | - |\n", static_cast<double>(m.typicalStep));
        }
        if (m.peakDb >= MaxPeakDb)
        {
            failures.push_back(name + " peaks at " + std::to_string(m.peakDb) + " dBFS");
        }
        if (!isSeamOk)
        {
            failures.push_back(name + " jumps at its loop seam");
        }
        // Length and loudness spread are judged for music only, since effects are short and set to
        // different levels on purpose in the catalogue.
        if (row.recipe->kind == ClipRecipe::EnKind::Music)
        {
            quietest = std::min(quietest, m.rmsDb);
            loudest = std::max(loudest, m.rmsDb);
            if (m.seconds < MinMusicSeconds)
            {
                failures.push_back(name + " is shorter than a minute");
            }
        }
    }
    if (loudest > quietest && loudest - quietest > MaxMusicRmsSpreadDb)
    {
        failures.push_back("music loudness spreads over " + std::to_string(loudest - quietest) + " dB");
    }
    std::printf("\nmusic RMS spread: %.2f dB\n", static_cast<double>(std::max(0.0f, loudest - quietest)));

    // These pointers lead into rows, so they are taken only once it has stopped growing. Adding a
    // row later could move its contents and leave them dangling.
    std::vector<const Row*> music;
    for (const Row& row : rows)
    {
        if (row.recipe->kind == ClipRecipe::EnKind::Music)
        {
            music.push_back(&row);
        }
    }
    PrintMatrix("spectral distance, dB (third-octave balance; 0 = identical)", music,
                [](const Row& a, const Row& b)
                { return SpectralDistanceDb(a.measure.bandProfileDb, b.measure.bandProfileDb); });
    PrintMatrix("pitch-class correlation (key and harmony; 1 = identical)", music,
                [](const Row& a, const Row& b)
                { return PitchClassSimilarity(a.measure.pitchClasses, b.measure.pitchClasses); });
    // Starting j after i tests each pair once and keeps a track from being compared with itself,
    // where the distance of 0 would count as a failure. Six tracks make 15 pairs.
    for (size_t i = 0; i < music.size(); ++i)
    {
        for (size_t j = i + 1; j < music.size(); ++j)
        {
            if (SpectralDistanceDb(music[i]->measure.bandProfileDb, music[j]->measure.bandProfileDb) <
                MinSpectralDistanceDb)
            {
                failures.push_back(Name(*music[i]->recipe) + " and " + Name(*music[j]->recipe) +
                                   " sound alike");
            }
        }
    }

    // Failures go to the error stream, so the tables on standard output can be saved without them.
    for (const std::string& failure : failures)
    {
        std::fprintf(stderr, "FAIL: %s\n", failure.c_str());
    }
    std::printf("\n%s\n", failures.empty() ? "all clips pass" : "some clips fail");
    return failures.empty() ? 0 : 1;
}
