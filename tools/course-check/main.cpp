// Checks every course of the level database: builds each one headless, as the game does, and
// reports pieces that run into one another, road that comes too close to the ground and coin
// positions off the road. Exit status 0 when every course is sound, 1 when one is not, 2 for a
// bad command line or a level database that cannot be read.

#include "ContactSheet.h"
#include "content/course/CourseChecker.h"
#include "content/course/CourseKit.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameContext.h"
#include "game/data/GameParam.h"
#include "game/data/LevelSettingsLoader.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace
{

void PrintUsage()
{
    std::fputs("usage: course-check [--database FILE] [--contact-sheet FILE.png [--tile-size N]]\n"
               "                    [--stage-shot N FILE.png]\n"
               "  --database FILE        check this level database instead of the packaged one\n"
               "  --contact-sheet FILE   also draw every track piece into one picture\n"
               "  --tile-size N          pixels per piece in the picture (32 to 2048; 256)\n"
               "  --stage-shot N FILE    also draw stage N as seen from behind its start\n",
               stderr);
}

// A whole number of at least 32 pixels and at most 2048.
bool ReadSize(std::string_view text, int& size)
{
    int value = 0;
    // Parsing stops at the first character that is not part of the number, so comparing the end
    // refuses text such as "256px". No digits or a number too large for int sets the error. The
    // caller's size is written only on success, so its default survives a refusal.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 32 || value > 2048)
    {
        return false;
    }
    size = value;
    return true;
}

// A stage number of 1 or more.
bool ReadStage(std::string_view text, int& stage)
{
    int value = 0;
    // As strict as ReadSize: "0", "-1" and "3x" are all refused and leave the caller's stage as it
    // was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
    {
        return false;
    }
    stage = value;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string database;
    std::string sheet;
    std::string shot;
    int shotStage = 1;
    int tileSize = 256;
    // Options may come in any order, and a repeated one takes its last value. An option without
    // its value fails the argc test in its condition and so ends in the usage message, as an
    // unknown one does.
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument = argv[i];
        if ((argument == "--database" || argument == "--contact-sheet") && i + 1 < argc)
        {
            (argument == "--database" ? database : sheet) = argv[++i];
        }
        else if (argument == "--stage-shot" && i + 2 < argc && ReadStage(argv[i + 1], shotStage))
        {
            // ReadStage has already stored the number as part of the condition, so only the file
            // name is left to take. The index then skips both values.
            shot = argv[i + 2];
            i += 2;
        }
        else if (argument == "--tile-size" && i + 1 < argc && ReadSize(argv[i + 1], tileSize))
        {
            ++i;
        }
        else
        {
            PrintUsage();
            return 2;
        }
    }

    // An option that was not given leaves the path unset, which selects the packaged database.
    // This happens before any engine is built, so an unreadable database ends the run early with
    // status 2.
    fr::Result<fr::LevelSettings> loaded = fr::LevelSettingsLoader::LoadShippedOrFile(database);
    if (!loaded)
    {
        std::fprintf(stderr, "course-check: %s\n", loaded.GetError().c_str());
        return 2;
    }
    fr::LevelSettings levelSettings = std::move(*loaded);

    // This engine gets no window or renderer, because the checks work on the built course and not
    // on pictures. The picture functions further down create engines of their own.
    fr::Engine engine;
    // The game context takes over the level settings and must be added before GameParam is looked
    // up through the same engine.
    engine.AddModule<fr::GameContext>(engine, fr::GameServices{}, std::move(levelSettings));
    fr::GameParam& game = fr::GameParam::Instance(engine);
    engine.AddModule<fr::PhysicsWorld>();
    engine.AddModule<fr::RenderSettings>();
    const fr::CourseKit kit(engine.GetScenes());
    fr::SceneObject& object = engine.GetScenes().CreateObject("CourseGenerator");
    fr::CourseGenerator& generator = kit.AddCourseGenerator(object);
    const fr::CourseChecker checker(kit, fr::CourseKit::c_GroundHeight);

    int failed = 0;
    const int stages = static_cast<int>(game.GetLevelSettings().courses.size());
    for (int stage = 1; stage <= stages; ++stage)
    {
        // GenerateCourse takes no stage number, so the stage is chosen through the game state
        // beforehand. One generator is used again for every stage, so the order of set, generate,
        // frame and check matters.
        game.SetPlayLevel(stage);
        generator.GenerateCourse(false);
        // One frame runs between building and checking, so the world has been updated with the new
        // course when the checker looks at it.
        engine.Frame(0.02f);
        const auto problems = checker.Check(generator);
        std::printf("stage %d: %s\n", stage, problems.empty() ? "sound" : "PROBLEMS");
        for (const std::string& problem : problems)
        {
            std::printf("  %s\n", problem.c_str());
        }
        // Counts courses and not problems: a stage with five problems adds 1.
        failed += problems.empty() ? 0 : 1;
    }
    std::printf("%d of %d courses sound\n", stages - failed, stages);

    if (!sheet.empty())
    {
        // Pictures are drawn after the checks, so the report is complete even if drawing fails. A
        // failed picture ends the run with 1 although every course may be sound.
        if (!fr::WriteContactSheet(sheet, tileSize))
        {
            return 1;
        }
        std::printf("contact sheet: %s\n", sheet.c_str());
    }
    if (!shot.empty())
    {
        game.SetPlayLevel(shotStage);
        // An upright picture with sides of 9 to 16.
        if (!fr::WriteStageShot(shot, 540, 960))
        {
            return 1;
        }
        std::printf("stage %d: %s\n", shotStage, shot.c_str());
    }
    // Unsound courses do not stop the pictures, but they still decide the exit status here.
    return failed == 0 ? 0 : 1;
}
