// fr_synth: writes every music track and sound effect of the game into the given audio folder.
#include "synth/Catalogue.h"
#include "synth/OggFile.h"
#include "synth/WavFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// The steady clock never goes back, so a change of the system time during a run cannot skew the
// figures.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

// Exits with 2 for a wrong argument count, 1 when a folder or any clip could not be written, and 0
// otherwise.
int main(int argc, char** argv)
{
    using namespace fr::synth;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <audio output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code error;
    for (const char* folder : {"bgm", "sfx"})
    {
        // A folder that already exists is not an error here, so a rerun into the same place works.
        std::filesystem::create_directories(root / folder, error);
        if (error)
        {
            std::fprintf(stderr, "fr_synth: cannot create %s: %s\n", (root / folder).c_str(),
                         error.message().c_str());
            return 1;
        }
    }

    // Clips are independent, so each worker takes the next one until none are left; the long
    // music tracks come first in the catalogue and so start first.
    const std::vector<ClipRecipe>& clips = Catalogue();
    const Clock::time_point start = Clock::now();
    std::atomic<size_t> next{0};
    std::atomic<bool> isFailed{false};
    std::mutex printing;
    auto work = [&]
    {
        // The atomic increment hands each index to one worker only. With 3 clips the workers draw
        // 0, 1 and 2, then each draws 3 or more and stops.
        for (size_t index = next++; index < clips.size(); index = next++)
        {
            const ClipRecipe& recipe = clips[index];
            const Clock::time_point clipStart = Clock::now();
            const PcmClip clip = recipe.render();
            const std::string path = (root / recipe.path).string();
            std::string message;
            const bool isWritten = recipe.kind == ClipRecipe::EnKind::Music
                                       ? WriteOgg(path, clip, OggQuality, message)
                                       : WriteWav(path, clip, message);
            // Taken only after rendering and writing, so workers wait for each other just to
            // print; `continue` releases it too.
            const std::lock_guard lock(printing);
            if (!isWritten)
            {
                std::fprintf(stderr, "fr_synth: %s\n", message.c_str());
                isFailed = true;
                continue;
            }
            // Frames, not samples, give the length: 88200 stereo samples at 44100 Hz are 44100
            // frames, or 1.00 s.
            std::printf("fr_synth: %-22s %6.2f s of sound in %5.2f s\n", recipe.path.c_str(),
                        static_cast<double>(clip.Frames()) / clip.sampleRate, SecondsSince(clipStart));
        }
    };
    // hardware_concurrency() may return 0, which becomes 1; 16 cores with 10 clips give 10
    // workers. The catalogue must not be empty, as clamp needs ordered bounds.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, clips.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < workers; ++i)
    {
        // Each thread copies the lambda, but its captures are references, so all share one
        // counter, flag and mutex.
        threads.emplace_back(work);
    }
    for (std::thread& thread : threads)
    {
        // Joining keeps those locals alive until the last worker ends and makes `isFailed` final
        // before it is read.
        thread.join();
    }
    std::printf("fr_synth: %zu clips in %.2f s on %zu threads\n", clips.size(), SecondsSince(start), workers);
    return isFailed ? 1 : 0;
}
