#pragma once

#include "engine/core/Result.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlOffscreenTarget.h"
#include "engine/render/GlProgramCache.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <epoxy/gl.h>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace fr
{

// A mesh vertex as the programs read it: attributes 0 to 3.
struct GlMeshVertex
{
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
};

// A program and where its uniforms are; -1 where it has none of that name.
struct GlProgram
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

// The GL objects one backend owns: the programs, built on first use or read from the cache,
// every mesh and texture uploaded and kept while its source lives, and the buffers the frame
// passes stream into. Deletes them all as it goes, so the context must still be current.
struct GlBackend::Resources
{
    using EnProgram = GlShaders::EnProgram;

    Resources() = default;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources();

    std::array<GlProgram, static_cast<std::size_t>(EnProgram::Max)> programs;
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
    // Where a frame drawn smaller than the window's buffer goes first.
    GlOffscreenTarget offscreen;
    std::vector<GlMeshVertex> scratch;
    std::vector<Vertex2D> overlayScratch;
    std::vector<std::uint32_t> overlayIndexScratch;
    std::size_t sweepCountdown = 0;

    // Kept programs are read on first use: each costs the driver about a megabyte, and a screen
    // uses few of them.
    std::unique_ptr<GlProgramCache> cache;
    std::array<bool, static_cast<std::size_t>(EnProgram::Max)> isProgramTried{};

    // Compiles the programs unless the cache holds them all, and makes the white and black
    // textures, the particle sprite and the streamed buffers.
    Result<void> Initialize(const std::filesystem::path& programCache);
    GlProgram& Get(EnProgram program);
    // Builds the program from the cache or its source; fails with the reason when it cannot be.
    Result<void> Build(EnProgram program);

    GlMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    GLuint Upload(const std::shared_ptr<const Texture>& texture, bool isMipmapped);
    void Sweep();
};

} // namespace fr
