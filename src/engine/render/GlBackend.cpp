#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlProgramCache.h"
#include "engine/render/GlShaders.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <epoxy/gl.h>
#include <string_view>
#include <unordered_map>

namespace fr
{
namespace
{

using EnProgram = GlShaders::EnProgram;

struct MeshVertex
{
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
};

std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct Program
{
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint eye = -1;
    GLint color = -1;
    GLint toLight = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
    GLint fog = -1;
    GLint fogColor = -1;
    // The fog colour set is black, for glows.
    bool isFogBlack = false;
    GLint mainTex = -1;
    GLint cube = -1;
    GLint gloss = -1;
    GLint screenSize = -1;
    GLint texture = -1;
    GLint mask = -1;

    void Locate()
    {
        const auto at = [this](const char* name)
        {
            return glGetUniformLocation(id, name);
        };
        viewProjection = at("u_viewProjection");
        eye = at("u_eye");
        color = at("u_color");
        toLight = at("u_toLight");
        lightColor = at("u_lightColor");
        ambient = at("u_ambient");
        fog = at("u_fog");
        fogColor = at("u_fogColor");
        mainTex = at("u_mainTex");
        cube = at("u_cube");
        gloss = at("u_gloss");
        screenSize = at("u_screenSize");
        texture = at("u_texture");
        mask = at("u_mask");
    }
};

struct GlMesh
{
    std::weak_ptr<const Mesh> source;
    std::uint64_t version = 0;
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    bool isValid = false;
};

struct GlTexture
{
    std::weak_ptr<const Texture> source;
    std::uint64_t version = 0;
    GLuint id = 0;
};

void SetColor(GLint location, const Color4& color)
{
    if (location >= 0)
    {
        glUniform4f(location, color.r, color.g, color.b, color.a);
    }
}

void SetVec3(GLint location, Vec3 value)
{
    if (location >= 0)
    {
        glUniform3f(location, value.x, value.y, value.z);
    }
}

void SetRgb(GLint location, const Color4& color)
{
    if (location >= 0)
    {
        glUniform3f(location, color.r, color.g, color.b);
    }
}

EnProgram Textured(EnProgram plain, bool isTextured)
{
    return isTextured ? static_cast<EnProgram>(static_cast<int>(plain) + 1) : plain;
}

EnProgram ProgramFor(Material::EnShader shader, bool isTextured)
{
    switch (shader)
    {
    case Material::EnShader::LitVertexColor:
        return Textured(EnProgram::Lit, isTextured);
    case Material::EnShader::Glossy:
        return Textured(EnProgram::Glossy, isTextured);
    case Material::EnShader::Additive:
    case Material::EnShader::Unlit:
    case Material::EnShader::Sky:
    case Material::EnShader::Max:
        break;
    }
    return Textured(EnProgram::Unlit, isTextured);
}

bool HasMainTexture(const Material& material)
{
    const auto texture = material.GetTexture("_MainTex");
    return texture && !texture->IsCube();
}

void ApplyBlend(Material::EnBlend blend)
{
    if (blend == Material::EnBlend::Opaque)
    {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (blend == Material::EnBlend::Additive)
    {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    else
    {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

} // namespace

struct GlBackend::Resources
{
    std::array<Program, static_cast<std::size_t>(EnProgram::Max)> programs;
    std::unordered_map<const Mesh*, GlMesh> meshes;
    std::unordered_map<const Texture*, GlTexture> textures;
    GLuint white = 0;
    GLuint blackCube = 0;
    GLuint emptyVao = 0;
    GLuint instanceBuffer = 0;
    GLuint effectVao = 0;
    GLuint effectVertices = 0;
    GLuint effectIndices = 0;
    GLuint overlayVao = 0;
    bool isEs = false; // an OpenGL ES context: WebGL 2, or FR_GL_ES=1 on the desktop
    GLuint overlayVertices = 0;
    GLuint overlayIndices = 0;
    std::shared_ptr<const Texture> particleSprite;
    std::vector<MeshVertex> scratch;
    std::vector<Vertex2D> overlayScratch;
    std::vector<std::uint32_t> overlayIndexScratch;
    std::size_t sweepCountdown = 0;

    // Kept programs are read on first use: each costs the driver about a megabyte, and a screen
    // uses few of them.
    std::unique_ptr<GlProgramCache> cache;
    std::array<bool, static_cast<std::size_t>(EnProgram::Max)> isProgramTried{};

    Program& Get(EnProgram program);
    // Builds the program from the cache or its source; fails with the reason when it cannot be.
    Result<void> Build(EnProgram program);

    GlMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    GLuint Upload(const std::shared_ptr<const Texture>& texture, bool isMipmapped);
    void Sweep();
};

Program& GlBackend::Resources::Get(EnProgram program)
{
    const auto index = static_cast<std::size_t>(program);
    if (!isProgramTried[index])
    {
        // Only kept programs wait for their first use, so a failure here is rare: the file
        // was refused and the source, which built before, does not build now.
        if (const Result<void> built = Build(program); !built)
        {
            Log::Error("renderer: " + built.GetError() + "; what it draws is left out");
        }
    }
    return programs[index];
}

Result<void> GlBackend::Resources::Build(EnProgram program)
{
    const auto index = static_cast<std::size_t>(program);
    isProgramTried[index] = true;
    const ShaderSource& source = GlShaders::Sources()[index];
    const Result<unsigned int> built =
        cache->Build(source, isEs ? GlShaders::EsVersion : GlShaders::DesktopVersion);
    if (!built)
    {
        programs[index].id = 0;
        return Fail("shader " + source.name + ": " + built.GetError());
    }
    programs[index].id = *built;
    programs[index].Locate();
    return {};
}

GlMesh* GlBackend::Resources::Upload(const std::shared_ptr<const Mesh>& mesh)
{
    GlMesh& entry = meshes[mesh.get()];
    if (entry.source.lock() == mesh && entry.version == mesh->GetVersion())
    {
        return entry.isValid ? &entry : nullptr;
    }
    const bool isNew = entry.vao == 0;
    if (isNew)
    {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    entry.source = mesh;
    entry.version = mesh->GetVersion();
    entry.isValid = false;
    if (const std::string problem = mesh->Validate(); !problem.empty())
    {
        Log::Error("renderer: mesh skipped: " + problem);
        return nullptr;
    }
    scratch.resize(mesh->positions.size());
    for (std::size_t i = 0; i < mesh->positions.size(); ++i)
    {
        MeshVertex& v = scratch[i];
        const Vec3 p = mesh->positions[i];
        const Vec3 n = mesh->normals.empty() ? Axis::Up : mesh->normals[i];
        const Color4 c = mesh->colors.empty() ? Color4{} : mesh->colors[i];
        const Vec2 uv = mesh->uvs.empty() ? Vec2{0.0f} : mesh->uvs[i];
        v = {{p.x, p.y, p.z},
             {n.x, n.y, n.z},
             {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
             {uv.x, uv.y}};
    }
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(MeshVertex)),
                 scratch.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column)
    {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribDivisor(4 + column, 1);
    }
    glBindVertexArray(0);
    entry.indexCount = static_cast<GLsizei>(mesh->indices.size());
    entry.isValid = true;
    return &entry;
}

GLuint GlBackend::Resources::Upload(const std::shared_ptr<const Texture>& texture, bool isMipmapped)
{
    GlTexture& entry = textures[texture.get()];
    if (entry.source.lock() == texture && entry.version == texture->GetVersion())
    {
        return entry.id;
    }
    if (!texture->IsValid())
    {
        Log::Error("renderer: texture skipped: its pixels do not match its size");
        entry.source = texture;
        entry.version = texture->GetVersion();
        return 0;
    }
    if (entry.id == 0)
    {
        glGenTextures(1, &entry.id);
    }
    entry.source = texture;
    entry.version = texture->GetVersion();
    const bool isLinear = texture->GetFilter() == Texture::EnFilter::Linear;
    const GLenum target = texture->IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glBindTexture(target, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int width = texture->GetWidth();
    if (texture->IsCube())
    {
        const std::size_t faceBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(width) * 4;
        for (int face = 0; face < 6; ++face)
        {
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA8, width,
                         width, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->GetPixels().data() + faceBytes * static_cast<std::size_t>(face));
        }
        glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    }
    else
    {
        const bool isMask = texture->GetFormat() == Texture::EnFormat::Mask;
        glTexImage2D(GL_TEXTURE_2D, 0, isMask ? GL_R8 : GL_RGBA8, width, texture->GetHeight(), 0,
                     isMask ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->GetPixels().data());
    }
    const GLint wrap = isMipmapped && !texture->IsCube() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, isLinear ? GL_LINEAR : GL_NEAREST);
    // No anisotropic filtering: software rasterisers stall on it.
    if (isMipmapped && isLinear)
    {
        glGenerateMipmap(target);
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    else
    {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, isLinear ? GL_LINEAR : GL_NEAREST);
    }
    return entry.id;
}

void GlBackend::Resources::Sweep()
{
    // Drop what nothing uses any more, now and then.
    if (sweepCountdown-- > 0)
    {
        return;
    }
    sweepCountdown = 120;
    std::erase_if(meshes,
                  [](auto& item)
                  {
                      const GlMesh& mesh = item.second;
                      if (!mesh.source.expired())
                      {
                          return false;
                      }
                      glDeleteVertexArrays(1, &mesh.vao);
                      glDeleteBuffers(1, &mesh.vertexBuffer);
                      glDeleteBuffers(1, &mesh.indexBuffer);
                      return true;
                  });
    std::erase_if(textures,
                  [](auto& item)
                  {
                      if (!item.second.source.expired())
                      {
                          return false;
                      }
                      glDeleteTextures(1, &item.second.id);
                      return true;
                  });
}

GlBackend::GlBackend() : m_resources(std::make_unique<Resources>())
{
}

GlBackend::~GlBackend()
{
    Resources& r = *m_resources;
    for (auto& [key, mesh] : r.meshes)
    {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    for (auto& [key, texture] : r.textures)
    {
        glDeleteTextures(1, &texture.id);
    }
    for (Program& program : r.programs)
    {
        glDeleteProgram(program.id);
    }
    const GLuint textures[] = {r.white, r.blackCube};
    glDeleteTextures(2, textures);
    const GLuint arrays[] = {r.emptyVao, r.effectVao, r.overlayVao};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {r.instanceBuffer, r.effectVertices, r.effectIndices, r.overlayVertices,
                              r.overlayIndices};
    glDeleteBuffers(5, buffers);
}

Result<void> GlBackend::Initialize(const std::filesystem::path& programCache)
{
    Resources& r = *m_resources;
    r.cache = std::make_unique<GlProgramCache>(programCache);
    r.isEs = GlShaders::IsEsContext();
    const char* versionLine = r.isEs ? GlShaders::EsVersion : GlShaders::DesktopVersion;
    // Compiled now unless every program was kept by an earlier run: a compile at first use would
    // hold up that frame, and the driver's refusal must turn drawing off before the game starts.
    if (!r.cache->HoldsAll(GlShaders::Sources(), versionLine))
    {
        for (int i = 0; i < static_cast<int>(EnProgram::Max); ++i)
        {
            if (Result<void> built = r.Build(static_cast<EnProgram>(i)); !built)
            {
                return built;
            }
        }
    }

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &r.white);
    glBindTexture(GL_TEXTURE_2D, r.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const std::uint8_t black[4] = {0, 0, 0, 255};
    glGenTextures(1, &r.blackCube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, r.blackCube);
    for (int face = 0; face < 6; ++face)
    {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA8, 1, 1, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, black);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // A soft round sprite for particles without a texture of their own.
    constexpr int SpriteSize = 32;
    std::vector<std::uint8_t> sprite(SpriteSize * SpriteSize * 4, 255);
    for (int y = 0; y < SpriteSize; ++y)
    {
        for (int x = 0; x < SpriteSize; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / SpriteSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / SpriteSize * 2.0f - 1.0f;
            const float fall = std::clamp(1.0f - std::sqrt(u * u + v * v), 0.0f, 1.0f);
            sprite[static_cast<std::size_t>(y * SpriteSize + x) * 4 + 3] =
                ToByte(fall * fall * (3.0f - 2.0f * fall));
        }
    }
    r.particleSprite = std::make_shared<Texture>(SpriteSize, SpriteSize, std::move(sprite));

    glGenVertexArrays(1, &r.emptyVao);
    glGenBuffers(1, &r.instanceBuffer);

    glGenVertexArrays(1, &r.effectVao);
    glGenBuffers(1, &r.effectVertices);
    glGenBuffers(1, &r.effectIndices);
    glBindVertexArray(r.effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.effectVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.effectIndices);
    const auto effectStride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, effectStride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, effectStride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, effectStride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, uv)));

    glGenVertexArrays(1, &r.overlayVao);
    glGenBuffers(1, &r.overlayVertices);
    glGenBuffers(1, &r.overlayIndices);
    glBindVertexArray(r.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.overlayVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.overlayIndices);
    const auto overlayStride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    {
        return Fail("GL error " + std::to_string(error) + " while setting up");
    }
    return {};
}

// One frame's drawing, pass by pass: the programs take the frame's view and light the first
// time each is used, and every call issued is counted.
class GlBackend::FramePass
{
public:
    FramePass(Resources& resources, const RenderFrame& frame) : m_resources(resources), m_frame(frame) {}

    void Clear();
    void UploadInstances();
    // The program follows each material unless one is forced.
    void DrawMeshes(const std::vector<MeshDraw>& draws);
    void DrawSky();
    void UploadEffects();
    void DrawEffects(const std::vector<EffectDraw>& draws, bool isParticle);
    void DrawOverlays();
    void Close();
    const Counts& GetCounts() const { return m_counts; }

private:
    struct OverlayBatch
    {
        const DrawCommand2D* command;
        std::uint32_t first;
        std::uint32_t count;
    };

    // A glow's fog is black: it fades out in the fog rather than turning fog-coloured.
    Program& UseProgram(EnProgram which, bool isGlow = false);
    void SetFrameUniforms(Program& p);
    void BindMaterial(Program& p, const Material& material, GLuint fallbackTexture);
    void DrawMesh(const MeshDraw& draw, EnProgram forced);
    void DrawEffect(const EffectDraw& draw, bool isParticle);
    // Every layer's vertices and indices in one buffer, indices moved to their vertices, and
    // the calls that draw them.
    std::vector<OverlayBatch> GatherOverlays();
    void DrawOverlayBatch(Program& p, const OverlayBatch& batch);

    Resources& m_resources;
    const RenderFrame& m_frame;
    Counts m_counts;
    std::array<bool, static_cast<std::size_t>(EnProgram::Max)> m_isFrameSet{};
};

void GlBackend::FramePass::Clear()
{
    const RenderView& view = m_frame.view;
    glViewport(0, 0, static_cast<GLsizei>(view.pixelSize.x), static_cast<GLsizei>(view.pixelSize.y));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    // ES has only the single-precision form, which desktop OpenGL gained only in 4.1.
    if (m_resources.isEs)
    {
        glClearDepthf(1.0f);
    }
    else
    {
        glClearDepth(1.0);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Keep the frame opaque: blending never changes the stored alpha.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The game's world is left-handed: its front faces wind clockwise on screen.
    glFrontFace(GL_CW);
}

Program& GlBackend::FramePass::UseProgram(EnProgram which, bool isGlow)
{
    Program& p = m_resources.Get(which);
    glUseProgram(p.id);
    if (!m_isFrameSet[static_cast<std::size_t>(which)])
    {
        m_isFrameSet[static_cast<std::size_t>(which)] = true;
        SetFrameUniforms(p);
    }
    if (p.isFogBlack != isGlow)
    {
        p.isFogBlack = isGlow;
        SetRgb(p.fogColor, isGlow ? Color4{0.0f, 0.0f, 0.0f} : m_frame.lighting.fogColor);
    }
    return p;
}

void GlBackend::FramePass::SetFrameUniforms(Program& p)
{
    const RenderView& view = m_frame.view;
    const RenderLighting& light = m_frame.lighting;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    SetVec3(p.eye, view.eye);
    SetVec3(p.toLight, light.toLight);
    SetVec3(p.lightColor, light.lightColor);
    SetVec3(p.ambient, light.ambient);
    if (p.fog >= 0)
    {
        glUniform4f(p.fog, static_cast<float>(light.fogMode), light.fogDensity, light.fogStart, light.fogEnd);
    }
    SetRgb(p.fogColor, light.fogColor);
    p.isFogBlack = false;
    if (p.mainTex >= 0)
    {
        glUniform1i(p.mainTex, 0);
    }
    if (p.cube >= 0)
    {
        glUniform1i(p.cube, 1);
    }
}

void GlBackend::FramePass::BindMaterial(Program& p, const Material& material, GLuint fallbackTexture)
{
    SetColor(p.color, material.GetColor());
    glActiveTexture(GL_TEXTURE0);
    GLuint mainTex = fallbackTexture;
    if (const auto texture = material.GetTexture("_MainTex"); texture && !texture->IsCube())
    {
        mainTex = m_resources.Upload(texture, true);
    }
    glBindTexture(GL_TEXTURE_2D, mainTex != 0 ? mainTex : m_resources.white);
    if (p.cube < 0)
    {
        return;
    }
    glActiveTexture(GL_TEXTURE1);
    GLuint cube = m_resources.blackCube;
    if (const auto texture = material.GetTexture("_Cube"); texture && texture->IsCube())
    {
        const GLuint uploaded = m_resources.Upload(texture, true);
        cube = uploaded != 0 ? uploaded : m_resources.blackCube;
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    glUniform1f(p.gloss, material.GetFloat("_Gloss", 0.6f));
    glActiveTexture(GL_TEXTURE0);
}

void GlBackend::FramePass::UploadInstances()
{
    glBindBuffer(GL_ARRAY_BUFFER, m_resources.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_frame.instances.size() * sizeof(Mat4)),
                 m_frame.instances.data(), GL_STREAM_DRAW);
}

void GlBackend::FramePass::DrawMeshes(const std::vector<MeshDraw>& draws)
{
    for (const MeshDraw& draw : draws)
    {
        DrawMesh(draw, EnProgram::Max);
    }
}

void GlBackend::FramePass::DrawMesh(const MeshDraw& draw, EnProgram forced)
{
    GlMesh* mesh = m_resources.Upload(draw.mesh);
    if (mesh == nullptr || mesh->indexCount == 0)
    {
        return;
    }
    ApplyBlend(draw.material->GetBlend());
    const bool isGlow =
        forced == EnProgram::Max && draw.material->GetShader() == Material::EnShader::Additive;
    Program& p = UseProgram(forced != EnProgram::Max
                                ? forced
                                : ProgramFor(draw.material->GetShader(), HasMainTexture(*draw.material)),
                            isGlow);
    BindMaterial(p, *draw.material, m_resources.white);
    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_resources.instanceBuffer);
    const std::size_t base = draw.firstInstance * sizeof(Mat4);
    for (GLuint column = 0; column < 4; ++column)
    {
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(base + column * sizeof(Vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(draw.instanceCount));
    ++m_counts.drawCalls;
    m_counts.triangles +=
        static_cast<std::int64_t>(mesh->indexCount / 3) * static_cast<std::int64_t>(draw.instanceCount);
}

void GlBackend::FramePass::DrawSky()
{
    // The sky goes after the opaque meshes at the far plane, so only the pixels they left
    // uncovered are filled.
    if (!m_frame.skyDome)
    {
        return;
    }
    glDisable(GL_CULL_FACE);
    DrawMesh(*m_frame.skyDome, EnProgram::Sky);
    glEnable(GL_CULL_FACE);
}

void GlBackend::FramePass::UploadEffects()
{
    if (m_frame.effectIndices.empty())
    {
        return;
    }
    glBindVertexArray(m_resources.effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_resources.effectVertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_frame.effectVertices.size() * sizeof(EffectVertex)),
                 m_frame.effectVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_frame.effectIndices.size() * sizeof(std::uint32_t)),
                 m_frame.effectIndices.data(), GL_STREAM_DRAW);
}

void GlBackend::FramePass::DrawEffects(const std::vector<EffectDraw>& draws, bool isParticle)
{
    if (draws.empty())
    {
        return;
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_resources.effectVao);
    // Effects carry world positions: identity for the model, up for the unused normal.
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    for (GLuint column = 0; column < 4; ++column)
    {
        glDisableVertexAttribArray(4 + column);
        glVertexAttrib4f(4 + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f,
                         column == 2 ? 1.0f : 0.0f, column == 3 ? 1.0f : 0.0f);
    }
    for (const EffectDraw& draw : draws)
    {
        DrawEffect(draw, isParticle);
    }
    glEnable(GL_CULL_FACE);
}

void GlBackend::FramePass::DrawEffect(const EffectDraw& draw, bool isParticle)
{
    ApplyBlend(draw.blend);
    if (draw.isOnSurface)
    {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    }
    // Particles always carry a sprite; trails only a texture of their own.
    const bool isTextured = isParticle || (draw.material && HasMainTexture(*draw.material));
    Program& p =
        UseProgram(Textured(EnProgram::Unlit, isTextured), draw.blend == Material::EnBlend::Additive);
    const GLuint fallback =
        isParticle ? m_resources.Upload(m_resources.particleSprite, false) : m_resources.white;
    if (draw.material)
    {
        BindMaterial(p, *draw.material, fallback);
    }
    else
    {
        SetColor(p.color, Color4{});
        glBindTexture(GL_TEXTURE_2D, fallback);
    }
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(draw.indexOffset) * sizeof(std::uint32_t)));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++m_counts.drawCalls;
    m_counts.triangles += draw.indexCount / 3;
}

std::vector<GlBackend::FramePass::OverlayBatch> GlBackend::FramePass::GatherOverlays()
{
    m_resources.overlayScratch.clear();
    m_resources.overlayIndexScratch.clear();
    std::vector<OverlayBatch> batches;
    std::vector<const DrawList2D*> lists = m_frame.overlays;
    if (!m_frame.statsOverlay.commands.empty())
    {
        lists.push_back(&m_frame.statsOverlay);
    }
    for (const DrawList2D* list : lists)
    {
        const auto vertexBase = static_cast<std::uint32_t>(m_resources.overlayScratch.size());
        const auto indexBase = static_cast<std::uint32_t>(m_resources.overlayIndexScratch.size());
        m_resources.overlayScratch.insert(m_resources.overlayScratch.end(), list->vertices.begin(),
                                          list->vertices.end());
        for (std::uint32_t index : list->indices)
        {
            m_resources.overlayIndexScratch.push_back(index < list->vertices.size() ? index + vertexBase
                                                                                    : vertexBase);
        }
        for (const DrawCommand2D& command : list->commands)
        {
            if (command.indexCount == 0 ||
                static_cast<std::size_t>(command.indexOffset) + command.indexCount > list->indices.size())
            {
                continue;
            }
            // Neighbours with the same state and touching index ranges go out as one call.
            if (!batches.empty())
            {
                OverlayBatch& last = batches.back();
                const DrawCommand2D& previous = *last.command;
                if (previous.texture == command.texture && previous.clip == command.clip &&
                    previous.isAlphaMask == command.isAlphaMask &&
                    last.first + last.count == indexBase + command.indexOffset)
                {
                    last.count += command.indexCount;
                    continue;
                }
            }
            batches.push_back({&command, indexBase + command.indexOffset, command.indexCount});
        }
    }
    return batches;
}

void GlBackend::FramePass::DrawOverlays()
{
    const std::vector<OverlayBatch> batches = GatherOverlays();
    if (batches.empty())
    {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Program& p = m_resources.Get(EnProgram::Overlay);
    glUseProgram(p.id);
    glUniform2f(p.screenSize, m_frame.view.pixelSize.x, m_frame.view.pixelSize.y);
    glUniform1i(p.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_resources.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_resources.overlayVertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_resources.overlayScratch.size() * sizeof(Vertex2D)),
                 m_resources.overlayScratch.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_resources.overlayIndexScratch.size() * sizeof(std::uint32_t)),
                 m_resources.overlayIndexScratch.data(), GL_STREAM_DRAW);
    for (const OverlayBatch& batch : batches)
    {
        DrawOverlayBatch(p, batch);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::FramePass::DrawOverlayBatch(Program& p, const OverlayBatch& batch)
{
    const DrawCommand2D& command = *batch.command;
    if (command.clip.width > 0.0f)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(command.clip.y),
                  static_cast<GLsizei>(std::max(command.clip.width, 0.0f)),
                  static_cast<GLsizei>(std::max(command.clip.height, 0.0f)));
    }
    else
    {
        glDisable(GL_SCISSOR_TEST);
    }
    GLuint texture = m_resources.white;
    if (command.texture && !command.texture->IsCube())
    {
        const GLuint uploaded = m_resources.Upload(command.texture, false);
        texture = uploaded != 0 ? uploaded : m_resources.white;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // 0 colour times texel, 1 coverage in alpha, 2 coverage in red (one channel): a
    // one-channel mask is white at its coverage however it is drawn.
    float mask = command.isAlphaMask && command.texture ? 1.0f : 0.0f;
    if (command.texture && command.texture->GetFormat() == Texture::EnFormat::Mask)
    {
        mask = 2.0f;
    }
    glUniform1f(p.mask, mask);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(batch.first) * sizeof(std::uint32_t)));
    ++m_counts.drawCalls;
    m_counts.triangles += batch.count / 3;
}

void GlBackend::FramePass::Close()
{
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

GlBackend::Counts GlBackend::Draw(const RenderFrame& frame)
{
    m_resources->Sweep();
    FramePass pass(*m_resources, frame);
    pass.Clear();
    pass.UploadInstances();
    pass.DrawMeshes(frame.opaque);
    pass.DrawSky();
    pass.UploadEffects();
    pass.DrawEffects(frame.trails, false);
    pass.DrawMeshes(frame.transparent);
    pass.DrawEffects(frame.particles, true);
    pass.DrawOverlays();
    pass.Close();
    return pass.GetCounts();
}

bool GlBackend::ReadPixels(int width, int height, Image& image)
{
    if (width <= 0 || height <= 0)
    {
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
    {
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    {
        image.rgba[i] = 255;
    }
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::Finish()
{
    glFinish();
}

} // namespace fr
