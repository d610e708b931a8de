/*
 * Creates and owns the GL objects that drawing needs. Initialize sets up the programs, the small
 * built-in textures and the vertex layouts; Get hands out programs and builds a kept one at its
 * first use. The two Upload methods copy a mesh or texture to the driver and find it again by its
 * address, with a weak pointer and a version to tell whether the copy is current. Sweep drops
 * copies whose source has died, and the destructor deletes the rest. Initialize comes first,
 * because Build needs the cache and mesh layouts bind the instance buffer.
 */
#include "engine/render/GlResources.h"

#include "engine/core/Log.h"
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fr
{
namespace
{

std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

// GL ignores the name 0 in its delete calls, so this also works after Initialize stopped halfway
// and for entries that never got an object.
GlBackend::Resources::~Resources()
{
    Resources& r = *this;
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
    for (GlProgram& program : r.programs)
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

Result<void> GlBackend::Resources::Initialize(const std::filesystem::path& programCache)
{
    Resources& r = *this;
    r.cache = std::make_unique<GlProgramCache>(programCache);
    // Set before any Build, which picks its version line by it; HoldsAll must be asked with the
    // same line, as the line is part of the hash.
    r.isEs = GlShaders::IsEsContext();
    const char* versionLine = r.isEs ? GlShaders::EsVersion : GlShaders::DesktopVersion;
    // Compiled now unless every program was kept by an earlier run: a compile at first use would
    // hold up that frame, and the driver's refusal must turn drawing off before the game starts.
    if (!r.cache->HoldsAll(GlShaders::Sources(), versionLine))
    {
        for (int i = 0; i < static_cast<int>(EnProgram::Max); ++i)
        {
            // The first failure ends the setup. With the cache off HoldsAll is false, so every
            // program is compiled here.
            if (Result<void> built = r.Build(static_cast<EnProgram>(i)); !built)
            {
                return built;
            }
        }
    }

    // One white texel: a shader that multiplies by it keeps its own colour.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &r.white);
    glBindTexture(GL_TEXTURE_2D, r.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // One black texel per face: the reflection that the glossy shader adds becomes zero. All six
    // faces are filled, since a cube with a face missing is incomplete.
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
    // Filled with 255, so the colour is white everywhere and the loop has to write only alpha.
    std::vector<std::uint8_t> sprite(SpriteSize * SpriteSize * 4, 255);
    for (int y = 0; y < SpriteSize; ++y)
    {
        for (int x = 0; x < SpriteSize; ++x)
        {
            // Pixel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the
            // sprite is symmetric.
            const float u = (static_cast<float>(x) + 0.5f) / SpriteSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / SpriteSize * 2.0f - 1.0f;
            // 1 at the centre, 0 from radius 1 outwards; without the clamp the corners would go
            // negative.
            const float fall = std::clamp(1.0f - std::sqrt(u * u + v * v), 0.0f, 1.0f);
            // Smoothstep, which flattens the fall-off at the centre and the rim: a fall of 0.5
            // gives 0.25 * 2 = 0.5, stored as 128. The 3 picks the alpha byte.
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
    // The vertex array must be bound first: it records the element buffer and, with each attribute
    // pointer, the array buffer bound at that moment. The buffers have no storage yet; filling
    // them later under the same names keeps this layout valid.
    glBindVertexArray(r.effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.effectVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.effectIndices);
    const auto effectStride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, effectStride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    // The locations are those of the mesh vertex shader. Location 1, the normal, gets no array.
    // The colour is four floats here, not the four bytes of GlMeshVertex.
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
    // The overlay shader numbers its inputs differently: 0 position, 1 uv, 2 colour.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    // Unbound, so that a later element buffer binding does not change the overlay's layout.
    glBindVertexArray(0);

    // One check serves the whole setup, because GL holds a recorded error until it is asked for.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    {
        return Fail("GL error " + std::to_string(error) + " while setting up");
    }
    return {};
}

// A program that could not be built is still returned, with id 0. The error is logged once, as
// later calls find it already tried.
GlProgram& GlBackend::Resources::Get(EnProgram program)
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
    // Marked before the attempt, so that a failing program is not built again at every use.
    isProgramTried[index] = true;
    // EnProgram doubles as the index here, so its order must be that of GlShaders::Sources().
    const ShaderSource& source = GlShaders::Sources()[index];
    const Result<unsigned int> built =
        cache->Build(source, isEs ? GlShaders::EsVersion : GlShaders::DesktopVersion);
    if (!built)
    {
        programs[index].id = 0;
        return Fail("shader " + source.name + ": " + built.GetError());
    }
    programs[index].id = *built;
    // Uniform locations exist only after linking and belong to this one program, so they are
    // looked up again after each build.
    programs[index].Locate();
    return {};
}

GlMesh* GlBackend::Resources::Upload(const std::shared_ptr<const Mesh>& mesh)
{
    // Creates an empty entry for an address not seen before; its vao of 0 marks it as new below.
    GlMesh& entry = meshes[mesh.get()];
    // The address alone is not enough: a new mesh may be allocated where a dead one was, and then
    // lock() gives null or another mesh. The version catches a mesh edited in place. A mesh found
    // invalid stays refused, without another log line, until its version changes.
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
    // Recorded before the validation, so that a bad mesh counts as seen; isValid turns true only
    // at the very end.
    entry.source = mesh;
    entry.version = mesh->GetVersion();
    entry.isValid = false;
    if (const std::string problem = mesh->Validate(); !problem.empty())
    {
        Log::Error("renderer: mesh skipped: " + problem);
        return nullptr;
    }
    // The scratch vector is shared by all meshes and keeps its capacity, which spares an
    // allocation per upload.
    scratch.resize(mesh->positions.size());
    for (std::size_t i = 0; i < mesh->positions.size(); ++i)
    {
        GlMeshVertex& v = scratch[i];
        const Vec3 p = mesh->positions[i];
        // An array left empty gives every vertex the same default: a normal pointing up, the
        // default Color4 and uv zero.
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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(GlMeshVertex)),
                 scratch.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GlMeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlMeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlMeshVertex, normal)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes back to 0..1, undoing ToByte: 255 reads as 1.0. Without it the
    // shader would see 255.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(GlMeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GlMeshVertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A mat4 input takes four locations, here 4 to 7, one per column. The divisor 1 advances them
    // per instance instead of per vertex. Their pointers are not set in this loop, so they must be
    // given before the mesh is drawn.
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

// isMipmapped matters only when pixels are uploaded: a texture already held at its current version
// comes back with the wrapping and filtering it has.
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
        // Recorded although refused, so that the error is said once per version and not at every
        // use.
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
    // Rows are tightly packed. At GL's default alignment of 4, a mask 5 pixels wide would be read
    // as if each row took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int width = texture->GetWidth();
    if (texture->IsCube())
    {
        // The faces lie one after another, square and four bytes a pixel: at width 64 a face takes
        // 16384 bytes and face 2 starts at 32768.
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
        // A mask has one byte per pixel and lands in the red channel.
        const bool isMask = texture->GetFormat() == Texture::EnFormat::Mask;
        glTexImage2D(GL_TEXTURE_2D, 0, isMask ? GL_R8 : GL_RGBA8, width, texture->GetHeight(), 0,
                     isMask ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->GetPixels().data());
    }
    // Only a mipmapped flat texture repeats; the others clamp, so that filtering at an edge does
    // not pick up the opposite side.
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
        // Must be set: GL's default minifying filter expects mipmaps, and without them the texture
        // would be incomplete.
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
                      // The GL names go first, since erase_if drops the entry that holds them once
                      // this returns true.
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

} // namespace fr
