#include "app/GameSession.h"
#include "content/ui/garage/GaragePictures.h"
#include "content/ui/garage/GarageScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/menus/CollectionMenuCtrl.h"
#include "game/menus/TitleSceneCtrl.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>

namespace fr
{
namespace
{

// The whole game, headless at 50 frames a second, with the title menu up.
struct TitleUp
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "fr-bench-garage";
    std::unique_ptr<GameSession> session;
    TitleSceneCtrl* title = nullptr;

    explicit TitleUp(bool isDrawing)
    {
        Log::SetIsStderrEnabled(false);
        std::filesystem::remove_all(folder);
        GameSessionSettings settings;
        settings.isDrawing = isDrawing;
        settings.fixedDelta = 0.02f;
        settings.dataDirectory = folder;
        settings.language = "en";
        session = std::make_unique<GameSession>(settings);
        session->Start();
        session->Frames(8);
        title = session->GetEngine().GetScenes().FindObjectOfType<TitleSceneCtrl>();
    }
    ~TitleUp()
    {
        session.reset();
        std::filesystem::remove_all(folder);
    }

    void Close()
    {
        if (SceneObject* garage = title->GetCollectionMenu())
        {
            garage->GetComponentInChildren<CollectionMenuCtrl>()->OnClick_ReturnButton();
        }
        session->Frames(2);
    }
};

// GARAGE pressed to the garage's first frame laid out: the copy of the screen with its 24 cars,
// the first layout of every display and the car in use built for the window.
void BM_GarageOpen(benchmark::State& state)
{
    TitleUp game(false);
    for (auto _ : state)
    {
        game.title->OnClick_GarageButton();
        game.session->Frames(1);
        state.PauseTiming();
        game.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GarageOpen)->Unit(benchmark::kMillisecond);

// The same up to the first picture of it on screen, drawn offscreen (llvmpipe on CI).
void BM_GarageOpenDrawn(benchmark::State& state)
{
    TitleUp game(true);
    Image frame;
    if (!game.session->Capture(frame))
    {
        state.SkipWithError("nothing can be drawn here");
        return;
    }
    for (auto _ : state)
    {
        game.title->OnClick_GarageButton();
        game.session->Frames(1);
        game.session->Capture(frame);
        state.PauseTiming();
        game.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GarageOpenDrawn)->Unit(benchmark::kMillisecond);

// Reading the 24 pictures the build made, as the first garage of a run does; memory they hold.
void BM_GaragePicturesRead(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = 0;
        for (int i = 0; i < 24; ++i)
        {
            const std::string path = (GaragePictures::DefaultFolder() / GaragePictures::FileName(i)).string();
            Result<Image> image = Image::LoadPng(path);
            if (!image)
            {
                state.SkipWithError(image.GetError().c_str());
                return;
            }
            bytes += image->rgba.size();
            benchmark::DoNotOptimize(
                std::make_shared<Texture>(image->width, image->height, std::move(image->rgba)));
        }
    }
    GaragePictures::Load();
    state.counters["picture_bytes"] = static_cast<double>(bytes);
    state.counters["loaded_bytes"] = static_cast<double>(GaragePictures::LoadedBytes());
}
BENCHMARK(BM_GaragePicturesRead)->Unit(benchmark::kMillisecond);

// Building the garage's template, which the main scene does once at start-up.
void BM_GarageTemplateBuild(benchmark::State& state)
{
    TitleUp game(false);
    for (auto _ : state)
    {
        Engine engine;
        GarageScreen::Create(engine.GetScenes());
    }
}
BENCHMARK(BM_GarageTemplateBuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
