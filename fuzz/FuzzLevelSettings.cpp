// The level database loader on arbitrary bytes: it must refuse or load, never crash, and whatever
// it loads must hold only what the game can use.
#include "engine/core/Log.h"
#include "game/data/LevelSettingsLoader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The game's log slows the fuzzer down; FR_FUZZ_LOG=1 shows it when replaying a finding.
    fr::Log::SetIsStderrEnabled(std::getenv("FR_FUZZ_LOG") != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fr::Result<fr::LevelSettings> loaded = fr::LevelSettingsLoader::LoadText(text, "fuzz.json");
    if (!loaded)
    {
        if (loaded.GetError().empty())
        {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    const fr::LevelSettings& settings = *loaded;
    if (settings.courses.empty() || settings.vehicles.empty())
    {
        std::abort();
    }
    for (const fr::LevelSettingsVehicles& vehicle : settings.vehicles)
    {
        for (const float value :
             {vehicle.posX, vehicle.posY, vehicle.posZ, vehicle.rotX, vehicle.rotY, vehicle.rotZ,
              vehicle.scaleX, vehicle.scaleY, vehicle.scaleZ, vehicle.speed, vehicle.turningSpeed,
              vehicle.handleSmoothness, vehicle.turningRot, vehicle.turningRotBody})
        {
            if (!std::isfinite(value))
            {
                std::abort();
            }
        }
    }
    for (const fr::LevelSettingsCourses& course : settings.courses)
    {
        (void)course.GetParts();
    }
    return 0;
}
