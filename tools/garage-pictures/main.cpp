// Draws the garage's pictures of the 24 cars from their models, painted by the level database's
// rarities, into FOLDER as Vehicle00.png to Vehicle23.png. Exit status 0 when every picture was
// written, 1 when they could not be drawn or written, 2 for a bad command line or database.

#include "content/ui/garage/GaragePictures.h"
#include "game/data/LevelSettings.h"
#include "game/data/LevelSettingsLoader.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: garage-pictures LEVEL_SETTINGS.json FOLDER\n", stderr);
        return 2;
    }
    const fr::Result<fr::LevelSettings> settings = fr::LevelSettingsLoader::LoadFile(argv[1]);
    if (!settings)
    {
        std::fprintf(stderr, "garage-pictures: %s\n", settings.GetError().c_str());
        return 2;
    }
    const fr::Result<std::vector<fr::Image>> rendered = fr::GaragePictures::Render(settings->vehicles);
    if (!rendered)
    {
        std::fprintf(
            stderr,
            "garage-pictures: %s.\nInstall Mesa's drivers (libgl1-mesa-dri, libegl-mesa0) or configure "
            "with -DFR_GARAGE_PICTURES=OFF to build without the pictures.\n",
            rendered.GetError().c_str());
        return 1;
    }
    const std::vector<fr::Image>& pictures = *rendered;
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        if (!pictures[i].SavePng((folder / fr::GaragePictures::FileName(static_cast<int>(i))).string()))
        {
            return 1;
        }
    }
    return 0;
}
