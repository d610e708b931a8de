#include "TurnedBox.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlProgramCache.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/Window.h"
#include "platform/SpecialFiles.h"
#include "platform/TempFolder.h"

#include <epoxy/gl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace fr
{
namespace
{

// A glossy box drawn on a new headless window whose renderer keeps its programs in
// folder; nothing when the machine has no GL.
std::optional<Image> DrawBox(const std::filesystem::path& folder)
{
    Engine engine;
    WindowSettings windowSettings;
    windowSettings.isHeadless = true;
    Window& window = engine.AddModule<Window>(windowSettings);
    RenderSettings& settings = engine.AddModule<RenderSettings>();
    Renderer& renderer = engine.AddModule<Renderer>(&window, folder);
    if (!renderer.IsDrawing())
    {
        return std::nullopt;
    }
    settings.SetIsFogEnabled(false);
    AddCameraAndTurnedBox(engine, Material::EnShader::Glossy);
    engine.Frame(1.0f / 60.0f);
    Image image;
    if (!renderer.CaptureFrame(image))
    {
        return std::nullopt;
    }
    return image;
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

GLint AttachedShaders(unsigned int program)
{
    GLint count = -1;
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &count);
    return count;
}

// A headless window's context, for building programs one at a time.
class ProgramCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WindowSettings windowSettings;
        windowSettings.isHeadless = true;
        window = &engine.AddModule<Window>(windowSettings);
        if (!window->HasGl())
        {
            GTEST_SKIP() << "no GL context (" << window->GetGlDescription() << ")";
        }
        GlProgramCache probe(folder.Path());
        if (!probe.IsUsed())
        {
            GTEST_SKIP() << "the driver hands out no program binaries";
        }
    }

    // A program built through a new cache on the folder; deleted again at once.
    GLint BuildAndCountAttached(std::string* problem = nullptr)
    {
        GlProgramCache cache(folder.Path());
        const Result<unsigned int> built = cache.Build(Source(), GlShaders::ContextVersion());
        EXPECT_TRUE(built) << built.GetError();
        const unsigned int program = built ? *built : 0u;
        GLint isLinked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
        EXPECT_EQ(isLinked, GL_TRUE);
        const GLint attached = AttachedShaders(program);
        glDeleteProgram(program);
        if (problem != nullptr)
        {
            *problem = built.GetError();
        }
        return attached;
    }

    static const ShaderSource& Source() { return GlShaders::Sources().front(); }
    std::filesystem::path File() const
    {
        return GlProgramCache(folder.Path()).FileFor(Source(), GlShaders::ContextVersion());
    }

    Engine engine;
    Window* window = nullptr;
    TempFolder folder;
};

} // namespace

// The first start compiles and keeps the program; the next one takes it from the file, with no
// shader compiled (a program made from a binary has none attached).
TEST_F(ProgramCacheTest, ASecondBuildTakesTheKeptProgram)
{
    EXPECT_EQ(BuildAndCountAttached(), 2);
    ASSERT_TRUE(std::filesystem::exists(File()));
    const std::string kept = ReadAll(File());
    LogCapture log;
    EXPECT_EQ(BuildAndCountAttached(), 0);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ReadAll(File()), kept);
}

// A file that cannot be trusted is said in the log, the shader is compiled, and the file is
// written anew, so the start after that takes it again.
TEST_F(ProgramCacheTest, AFileThatCannotBeTrustedIsCompiledAgainAndReplaced)
{
    // Where the file's parts sit: an 8 byte mark, the source's and binary's hashes, lengths and
    // the binary's format (40 bytes in all), then the driver's name and the binary.
    constexpr std::size_t SourceHashAt = 8;
    constexpr std::size_t DriverAt = 40;
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> damage;
        const char* said;
    };
    const Case cases[] = {
        {"empty", [](std::string& bytes) { bytes.clear(); }, "is not one of the game's"},
        {"another file", [](std::string& bytes) { bytes[0] = 'X'; }, "is not one of the game's"},
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 7); }, "is cut short"},
        {"grown", [](std::string& bytes) { bytes += "tail"; }, "is cut short or too long"},
        {"another driver", [](std::string& bytes) { bytes[DriverAt] ^= 0x20; }, "another driver"},
        {"older shader", [](std::string& bytes) { bytes[SourceHashAt] ^= 1; }, "another version"},
        {"damaged binary", [](std::string& bytes) { bytes[bytes.size() - 3] ^= 0x5a; }, "is damaged"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File());
        BuildAndCountAttached();
        std::string bytes = ReadAll(File());
        ASSERT_GT(bytes.size(), DriverAt + 8);
        c.damage(bytes);
        WriteAll(File(), bytes);
        EXPECT_FALSE(GlProgramCache(folder.Path()).HoldsAll({Source()}, GlShaders::ContextVersion()));
        {
            LogCapture log;
            EXPECT_EQ(BuildAndCountAttached(), 2) << "compiled from the source";
            EXPECT_TRUE(log.Contains(File().string())) << ::testing::PrintToString(log.Texts());
            EXPECT_TRUE(log.Contains(c.said)) << ::testing::PrintToString(log.Texts());
        }
        EXPECT_TRUE(GlProgramCache(folder.Path()).HoldsAll({Source()}, GlShaders::ContextVersion()));
        LogCapture log;
        EXPECT_EQ(BuildAndCountAttached(), 0) << "the file was written anew";
        EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
    }
}

// Something else in a file's place (a pipe, a link to a device) is said in the log without
// waiting on it or reading it without end, and the shader is compiled and kept in a pipe's place.
TEST_F(ProgramCacheTest, WhatIsNoFileIsRefusedAtOnceAndReplaced)
{
    for (const test::SpecialFile& special : test::c_SpecialFiles)
    {
        SCOPED_TRACE(special.name);
        std::filesystem::remove(File());
        ASSERT_TRUE(special.make(File()));
        EXPECT_FALSE(GlProgramCache(folder.Path()).HoldsAll({Source()}, GlShaders::ContextVersion()));
        LogCapture log;
        EXPECT_EQ(BuildAndCountAttached(), 2) << "compiled from the source";
        EXPECT_TRUE(log.Contains(File().string() + " cannot be read: " + special.reason))
            << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(std::filesystem::is_regular_file(std::filesystem::symlink_status(File())),
                  special.isReplacedByAWrite);
    }
}

// Programs taken from the files draw exactly what freshly compiled ones draw.
TEST(ProgramCachePictureTest, KeptProgramsDrawTheSamePicture)
{
    TempFolder folder;
    const std::optional<Image> compiled = DrawBox({});
    const std::optional<Image> first = DrawBox(folder.Path());
    const std::optional<Image> kept = DrawBox(folder.Path());
    if (!compiled || !first || !kept)
    {
        GTEST_SKIP() << "no GL context";
    }
    EXPECT_FALSE(std::filesystem::is_empty(folder.Path()));
    // The third window reads each program on its first use.
    EXPECT_EQ(first->rgba, compiled->rgba);
    EXPECT_EQ(kept->rgba, compiled->rgba);
}

} // namespace fr
