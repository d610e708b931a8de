/*
 * Draws small scenes with the real renderer and checks the pixels, the draw counts and the log.
 * Most tests build on RenderFixture: they add objects, call Frame to simulate and draw, then take
 * the picture with Capture and look up colours at world points or pixels. A change to a scene,
 * material or setting shows only after another Frame. The last test stands outside the fixture and
 * runs an engine whose renderer has no window, so it also runs where the others are skipped.
 */
#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "platform/TempFolder.h"

namespace fr
{
namespace
{

// A fixed step, so what moves is at the same place in each run, however slow the machine is.
constexpr float Frame = 1.0f / 60.0f;

// The position is the box's centre and yaw is in degrees. The returned renderer lets a test move
// or switch off the box later.
MeshRenderer& AddBox(Engine& engine, const char* name, Vec3 position, Vec3 size,
                     std::shared_ptr<Material> material, float yaw = 0.0f)
{
    SceneObject& object = engine.GetScenes().CreateObject(name);
    object.GetNode().SetPlacement(position, EulerToQuat(0.0f, yaw, 0.0f));
    return object.AddComponent<MeshRenderer>(MeshPrimitives::CreateBox(size), std::move(material));
}

// A cube map with a bright upper half and a dark lower half on every face.
std::shared_ptr<Texture> MakeCubeMap()
{
    constexpr int Size = 8;
    // Six square faces one after the other, four bytes a pixel.
    std::vector<std::uint8_t> pixels(Size * Size * 6 * 4);
    for (int face = 0; face < 6; ++face)
    {
        for (int y = 0; y < Size; ++y)
        {
            for (int x = 0; x < Size; ++x)
            {
                // Face 1, row 2, column 3 starts at ((1 * 8 + 2) * 8 + 3) * 4 = byte 332.
                const std::size_t at = static_cast<std::size_t>(((face * Size + y) * Size + x) * 4);
                const std::uint8_t value = y < Size / 2 ? 220 : 40;
                pixels[at] = pixels[at + 1] = pixels[at + 2] = value;
                pixels[at + 3] = 255;
            }
        }
    }
    return Texture::CreateCube(Size, std::move(pixels));
}

// Adds nothing to the fixture but a suite name of its own.
class RenderSceneTest : public RenderFixture
{
};

TEST_F(RenderSceneTest, DemoSceneShowsSkyFogLightParticlesAndTrail)
{
    SkyGradient sky;
    sky.top = {0.10f, 0.18f, 0.55f};
    sky.horizon = {0.55f, 0.65f, 0.85f};
    sky.bottom = {0.2f, 0.2f, 0.25f};
    settings->SetSkyMaterial(CreateSkyMaterial(sky));
    // Orange fog under a blue sky, so a thing lost in the fog can be told from one that is not
    // drawn.
    const Color4 fog{0.85f, 0.55f, 0.35f};
    settings->SetIsFogEnabled(true);
    settings->SetFogColor(fog);
    settings->SetFogMode(RenderSettings::EnFogMode::ExponentialSquared);
    settings->SetFogDensity(0.012f);
    // The way the light travels: towards -x, so faces turned to +x are lit.
    settings->SetLightDirection({-1.0f, -0.5f, 0.2f});
    settings->SetAmbientColor({0.25f, 0.25f, 0.3f});
    camera->GetNode().SetPosition({0.0f, 3.0f, -8.0f});

    auto ground = std::make_shared<Material>(Material::EnShader::LitVertexColor, Color4{0.6f, 0.6f, 0.6f});
    SceneObject& groundObject = engine->GetScenes().CreateObject("Ground");
    groundObject.AddComponent<MeshRenderer>(MeshPrimitives::CreatePlane(40.0f, 60.0f), ground);
    groundObject.GetNode().SetPosition({0.0f, 0.0f, 20.0f});
    auto grey = std::make_shared<Material>(Material::EnShader::LitVertexColor, Color4{0.8f, 0.8f, 0.8f});
    AddBox(*engine, "Cube", {0.0f, 1.5f, 4.0f}, Vec3{2.0f}, grey, 45.0f);
    auto green = std::make_shared<Material>(Material::EnShader::Unlit, Color4{0.1f, 0.9f, 0.2f});
    // The front face is at z 235, 243 from the camera in depth. With a density of 0.012 the
    // squared exponent is about 8.5, which leaves next to nothing of the green.
    AddBox(*engine, "Far Tower", {-20.0f, 30.0f, 250.0f}, Vec3{30.0f}, green);

    ParticleSystem::Settings burst;
    burst.isPlayOnAwake = false;
    burst.isLooping = false;
    burst.emissionRate = 0.0f;
    burst.bursts = {{0.0f, 150}};
    burst.shape = ParticleSystem::EnShape::Sphere;
    burst.startSpeed = {0.2f, 1.2f};
    burst.startSize = {0.4f, 0.6f};
    // Five seconds outlast the 31 frames below (about half a second), so the whole burst is still
    // alive in the picture.
    burst.startLifetime = {5.0f, 5.0f};
    burst.startColor = burst.startColorMax = {1.0f, 0.2f, 0.8f, 1.0f};
    burst.randomSeed = 3;
    SceneObject& sparks = engine->GetScenes().CreateObject("Sparks");
    sparks.GetNode().SetPosition({-3.0f, 3.5f, 4.0f});
    sparks.AddComponent<ParticleSystem>(burst).Play();

    SceneObject& skid = engine->GetScenes().CreateObject("Skid");
    auto& trail = skid.AddComponent<TrailRenderer>();
    trail.SetWidth(0.6f);
    trail.SetColor({0.02f, 0.02f, 0.02f, 0.9f});
    // The trail is laid by moving the object a little before each frame; one jump to the end would
    // leave no curve. The same frames let the burst spread.
    for (int i = 0; i <= 30; ++i)
    {
        skid.GetNode().SetPosition(
            {1.2f + 0.3f * std::sin(static_cast<float>(i) * 0.2f), 0.0f, 0.2f * static_cast<float>(i)});
        engine->Frame(Frame);
    }
    const Image image = Capture("demo_scene");

    // Top rows: the sky's top colour.
    for (int x = 20; x < 540; x += 100)
    {
        EXPECT_LT(Distance(ColorAtPixel(image, x, 955), sky.top), 0.03f) << "x " << x;
    }
    // The far tower has sunk into the fog, and stands out from the sky behind it.
    const Color4 tower = ColorAt(image, {-20.0f, 30.0f, 235.0f});
    EXPECT_LT(Distance(tower, fog), 0.04f);
    EXPECT_GT(Distance(tower, sky.top), 0.2f);
    // The cube's face turned to the light is brighter than the one turned away.
    const Color4 litFace = ColorAt(image, {0.7f, 1.5f, 3.3f});
    const Color4 darkFace = ColorAt(image, {-0.7f, 1.5f, 3.3f});
    EXPECT_GT(Luminance(litFace), Luminance(darkFace) + 0.25f);
    // The burst shows in its own colour.
    const Color4 spark = ColorAt(image, {-3.0f, 3.5f, 4.0f});
    EXPECT_GT(spark.r, 0.7f);
    EXPECT_LT(spark.g, 0.5f);
    // The skid mark is dark on the grey ground.
    const Vec3 markPoint = trail.GetPoints()[15].position;
    const Color4 mark = ColorAt(image, markPoint, 1);
    // One unit to the side is well clear of the mark, which reaches 0.3 from its middle.
    const Color4 road = ColorAt(image, markPoint + Vec3{1.0f, 0.0f, 0.0f}, 1);
    EXPECT_LT(Luminance(mark), 0.15f);
    EXPECT_GT(Luminance(road), Luminance(mark) + 0.25f);
}

TEST_F(RenderSceneTest, SkiesShowStarsAndASunGlow)
{
    SkyGradient night;
    night.top = {0.02f, 0.02f, 0.1f};
    night.horizon = {0.2f, 0.1f, 0.3f};
    night.starDensity = 1.0f;
    settings->SetSkyMaterial(CreateSkyMaterial(night));
    camera->GetNode().SetRotation(EulerToQuat(-40.0f, 0.0f, 0.0f));
    engine->Frame(Frame);
    const Image stars = Capture("sky_night");
    int bright = 0;
    for (int y = 0; y < stars.height; y += 2)
    {
        for (int x = 0; x < stars.width; x += 2)
        {
            // The horizon's luminance is about 0.14 and the top's about 0.03, so a pixel over 0.35
            // is no plain sky between them. Every second pixel of every second row is looked at.
            bright += Luminance(stars.GetPixel(x, y)) > 0.35f ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 20);

    SkyGradient sunset;
    sunset.top = {0.2f, 0.3f, 0.6f};
    sunset.horizon = {0.9f, 0.5f, 0.3f};
    sunset.sunDirection = {0.0f, 0.1f, 1.0f};
    sunset.sunSize = 1.0f;
    sunset.sunColor = {1.0f, 0.8f, 0.5f};
    settings->SetSkyMaterial(CreateSkyMaterial(sunset));
    // Level again, as the sun stands only about 6 degrees above the view's middle.
    camera->GetNode().SetRotation(QuatIdentity);
    engine->Frame(Frame);
    const Image sun = Capture("sky_sunset");
    // The sky has no distance; with the camera at the origin, any point along the sun's direction
    // lands on the disc.
    const Color4 disc = ColorAt(sun, Normalized(sunset.sunDirection) * 100.0f);
    EXPECT_GT(disc.r, 0.98f);
    // More than the 0.8 of the sun's own colour, so the sky must add to it.
    EXPECT_GT(disc.g, 0.9f);
    // The glow falls off away from the sun.
    const Color4 nearSun = ColorAt(sun, Vec3{0.0f, 30.0f, 100.0f});
    const Color4 farFromSun = ColorAtPixel(sun, 5, 955);
    EXPECT_GT(Luminance(disc), Luminance(nearSun));
    EXPECT_GT(Luminance(nearSun), Luminance(farFromSun) + 0.1f);
}

TEST_F(RenderSceneTest, ChangingASharedMaterialsColourChangesEveryObjectDrawnWithIt)
{
    auto guide = std::make_shared<Material>(Material::EnShader::Glossy, Color4{1.0f, 0.1f, 0.1f});
    guide->SetTexture("_Cube", MakeCubeMap());
    guide->SetFloat("_Gloss", 0.3f);
    auto other = std::make_shared<Material>(Material::EnShader::Unlit, Color4{0.9f, 0.9f, 0.9f});
    const Vec3 places[] = {{-2.0f, 1.5f, 10.0f}, {0.0f, -1.5f, 10.0f}, {2.0f, 1.5f, 10.0f}};
    for (const Vec3& place : places)
    {
        AddBox(*engine, "Guide", place, Vec3{1.2f}, guide);
    }
    AddBox(*engine, "Other", {0.0f, 3.5f, 10.0f}, Vec3{1.2f}, other);
    engine->Frame(Frame);
    const Image red = Capture("guide_red");

    // Only the material is touched, not the boxes, so the next frame has to pick up the new colour
    // for all three.
    guide->SetColor({0.1f, 0.2f, 1.0f});
    engine->Frame(Frame);
    const Image blue = Capture("guide_blue");

    for (const Vec3& place : places)
    {
        const Color4 before = ColorAt(red, place);
        const Color4 after = ColorAt(blue, place);
        // The channels are compared with each other because the gloss and light shift the exact
        // colour, while a grey cube map favours neither red nor blue.
        EXPECT_GT(before.r, before.b + 0.3f);
        EXPECT_GT(after.b, after.r + 0.3f);
    }
    EXPECT_LT(Distance(ColorAt(red, {0.0f, 3.5f, 10.0f}), ColorAt(blue, {0.0f, 3.5f, 10.0f})), 0.01f);
}

TEST_F(RenderSceneTest, RepeatedMeshesDrawInOneCallAndHiddenOnesAreCulled)
{
    auto gold = std::make_shared<Material>(Material::EnShader::LitVertexColor, Color4{1.0f, 0.8f, 0.1f});
    const auto coin = MeshPrimitives::CreateCylinder(0.5f, 0.1f, 16);
    // Every coin shares one mesh and one material, which is what lets them go into one draw call.
    // Rows of ten stand half a unit apart: i = 105 gives x 5 - 4.5 = 0.5 and y 10 * 0.5 - 5 = 0,
    // the coin looked at below.
    const auto addCoins = [&](int count, float z)
    {
        for (int i = 0; i < count; ++i)
        {
            SceneObject& object = engine->GetScenes().CreateObject("Coin");
            object.GetNode().SetPlacement(
                {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) * 0.5f - 5.0f, z},
                EulerToQuat(90.0f, 0.0f, 0.0f));
            object.AddComponent<MeshRenderer>(coin, gold);
        }
    };
    addCoins(1, 20.0f);
    engine->Frame(Frame);
    const RenderStats one = renderer->GetStats();

    addCoins(199, 20.0f);
    engine->Frame(Frame);
    const RenderStats many = renderer->GetStats();
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    // Nothing but coins is in the scene, so the first count is the triangles of one coin.
    EXPECT_EQ(many.triangles, one.triangles * 200);
    EXPECT_EQ(many.visibleRenderers, 200);
    const Image image = Capture("instanced_coins");
    EXPECT_GT(ColorAt(image, {0.5f, 0.0f, 20.0f}).r, 0.5f);

    // Behind the camera: nothing more is drawn.
    addCoins(100, -30.0f);
    engine->Frame(Frame);
    // Exactly the new ones, so none of the 200 in front was culled with them.
    EXPECT_EQ(renderer->GetStats().culledRenderers, 100);
    EXPECT_EQ(renderer->GetStats().triangles, many.triangles);
}

// A glow wholly inside the fog adds nothing, so it is not drawn: the picture stays the same to
// the last bit, whatever the fog's kind. One short of fully fogged still draws.
TEST_F(RenderSceneTest, GlowsPastTheFogAreLeftOutAndThePictureStays)
{
    struct Case
    {
        RenderSettings::EnFogMode mode;
        float density;
        // Where the glow is gone, and where it still shows a little.
        float gone;
        float showing;
    };
    // Linear fog ends at 50, so 61 is past it, while at 45 an eighth of the glow is left. With
    // density 0.1 the exponential leaves exp(-6.4), about 0.002, at 64, less than one step of an 8
    // bit channel, and exp(-4), about 0.018, at 40. Squared, 0.05 * 52 leaves about 0.001 and 0.05
    // * 35 about 0.05.
    const Case cases[] = {
        {RenderSettings::EnFogMode::Linear, 0.0f, 61.0f, 45.0f},
        {RenderSettings::EnFogMode::Exponential, 0.1f, 64.0f, 40.0f},
        {RenderSettings::EnFogMode::ExponentialSquared, 0.05f, 52.0f, 35.0f},
    };
    settings->SetIsFogEnabled(true);
    settings->SetFogColor({0.2f, 0.3f, 0.4f});
    settings->SetFogRange(10.0f, 50.0f);
    auto glow = std::make_shared<Material>(Material::EnShader::Additive, Color4{1.0f, 1.0f, 1.0f});
    glow->SetBlend(Material::EnBlend::Additive);
    auto wall = std::make_shared<Material>(Material::EnShader::Unlit, Color4{0.1f, 0.1f, 0.1f});
    // A wall far behind, so the glow's place on screen has something under it.
    AddBox(*engine, "Wall", {0.0f, 0.0f, 200.0f}, {400.0f, 400.0f, 1.0f}, wall);
    MeshRenderer& light = AddBox(*engine, "Glow", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, glow);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        settings->SetFogMode(c.mode);
        settings->SetFogDensity(c.density);
        // The picture and counts without the glow are taken anew for each case, since the fog's
        // kind changes the wall's colour too. A disabled renderer does not count as culled.
        light.SetIsEnabled(false);
        engine->Frame(Frame);
        const Image without = Capture("glow_none");
        const RenderStats none = renderer->GetStats();

        light.SetIsEnabled(true);
        // The box is two deep, so one more puts its near face, the least fogged part, at the
        // distance from the table.
        light.GetNode().SetPosition({0.0f, 0.0f, c.gone + 1.0f});
        engine->Frame(Frame);
        const Image gone = Capture("glow_gone");
        EXPECT_EQ(renderer->GetStats().culledRenderers, none.culledRenderers + 1);
        EXPECT_EQ(renderer->GetStats().triangles, none.triangles);
        // Compared byte for byte: a glow left out too early would show as a small difference that
        // a tolerance could hide.
        EXPECT_EQ(gone.rgba, without.rgba);

        light.GetNode().SetPosition({0.0f, 0.0f, c.showing + 1.0f});
        engine->Frame(Frame);
        const Image showing = Capture("glow_showing");
        EXPECT_GT(renderer->GetStats().triangles, none.triangles);
        EXPECT_NE(showing.rgba, without.rgba);
    }
}

TEST_F(RenderSceneTest, ABrokenMeshIsSkippedWithAMessage)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 5.0f}};
    // Three vertices allow the indices 0 to 2. The triangle lies in view, so culling is no reason
    // for it to be missing.
    mesh->indices = {0, 1, 7};
    engine->GetScenes().CreateObject("Broken").AddComponent<MeshRenderer>(mesh, std::make_shared<Material>());
    LogCapture log;
    engine->RunFrames(3, Frame);
    // Three frames meet the same mesh, yet it is reported once and does not fill the log.
    EXPECT_EQ(log.Count("renderer: mesh skipped: index 7 is beyond the 3 vertices"), 1u);
}

TEST_F(RenderSceneTest, TheSameSceneSimulatesAlikeWithAndWithoutDrawing)
{
    // One run here with GL, one in an engine with no window at all.
    const auto run = [](Engine& target)
    {
        ParticleSystem::Settings s;
        // The same seed in both engines; otherwise the particles would differ whether drawn or
        // not.
        s.randomSeed = 11;
        s.emissionRate = 50.0f;
        s.gravityModifier = 0.3f;
        SceneObject& emitter = target.GetScenes().CreateObject("Smoke");
        auto& system = emitter.AddComponent<ParticleSystem>(s);
        auto& trail = emitter.AddComponent<TrailRenderer>();
        for (int i = 0; i < 90; ++i)
        {
            emitter.GetNode().SetPosition(
                {std::sin(static_cast<float>(i) * 0.1f) * 3.0f, 0.0f, static_cast<float>(i) * 0.2f});
            target.Frame(Frame);
        }
        // The pair holds its own copies, taken after the last frame.
        return std::make_pair(system.GetParticles(), trail.GetPoints());
    };
    const auto drawn = run(*engine);
    Engine plain;
    plain.AddModule<Renderer>(nullptr);
    const auto undrawn = run(plain);
    // The loop below indexes both lists by the first one's size, so a difference must end the test
    // here.
    ASSERT_EQ(drawn.first.size(), undrawn.first.size());
    for (std::size_t i = 0; i < drawn.first.size(); ++i)
    {
        // Exactly equal, with no tolerance: drawing must not change a single step of the
        // simulation.
        EXPECT_EQ(drawn.first[i].position, undrawn.first[i].position);
    }
    ASSERT_EQ(drawn.second.size(), undrawn.second.size());
}

TEST_F(RenderSceneTest, ScreenshotsAreWrittenAsPngAndABadPathIsReported)
{
    engine->Frame(Frame);
    const std::filesystem::path path = UniqueTempPath("fr_render_shot.png");
    // A file left at this path would let a save that writes nothing pass.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
    std::fclose(file);
    // A PNG file begins with eight fixed bytes, of which the second to fourth spell its name.
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');
    std::filesystem::remove(path);

    // Captured only from here, so the count covers the failing save alone.
    LogCapture log;
    EXPECT_FALSE(renderer->SaveScreenshot("/no/such/folder/shot.png"));
    EXPECT_EQ(log.Count("screenshot: /no/such/folder/shot.png cannot be written (No such file or directory)"),
              1u);
}

// A plain TEST, because the fixture would skip it on the very machines that have no GL.
TEST(RenderWithoutGlTest, TheGameRunsOnAndScreenshotsReportWhy)
{
    Engine engine;
    LogCapture log;
    auto& renderer = engine.AddModule<Renderer>(nullptr);
    engine.GetScenes().CreateObject("Main Camera").AddComponent<Camera>();
    engine.GetScenes().CreateObject("Box").AddComponent<MeshRenderer>(MeshPrimitives::CreateBox(Vec3{1.0f}),
                                                                      std::make_shared<Material>());
    // The camera and box give the frames something to draw, so the renderer passes over a scene
    // that is not empty.
    engine.RunFrames(5, Frame);
    EXPECT_FALSE(renderer.IsDrawing());
    EXPECT_FALSE(renderer.SaveScreenshot("unused.png"));
    // Said once, by the screenshot; the five frames before it do not repeat it.
    EXPECT_EQ(log.Count("screenshot: nothing is drawn in this run (no GL)"), 1u);
    EXPECT_EQ(engine.GetTime().FrameCount(), 5);
}

} // namespace
} // namespace fr
