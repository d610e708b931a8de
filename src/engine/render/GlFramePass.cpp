/*
 * Carries out one frame in OpenGL from the buffers, draw lists and view in m_frame, using the
 * programs, textures and vertex arrays kept in m_resources. Clear sets the target and the base
 * state that the later draws build on, so it has to come first. The instance and effect buffers
 * must be filled before the draws that read them, since those only point into them by offset.
 * Mesh, sky and effect draws take the same path: set the blend, choose a program, bind the
 * material, issue the call and add to m_counts. Overlays are joined into shared buffers and
 * batched, and Close puts back the write masks and stretches an offscreen picture onto the back
 * buffer.
 */
#include "engine/render/GlFramePass.h"

#include "engine/render/Material.h"

#include <algorithm>

namespace fr
{
namespace
{

using EnProgram = GlShaders::EnProgram;

// A location is negative when the program has no such uniform, so one caller can serve programs
// with different sets of uniforms.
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

// Relies on the order of EnProgram: a textured variant must come directly after its plain one.
// Reordering the enum would pick the wrong program without a compile error.
EnProgram Textured(EnProgram plain, bool isTextured)
{
    return isTextured ? static_cast<EnProgram>(static_cast<int>(plain) + 1) : plain;
}

// Additive materials share the unlit program; their glow comes from ApplyBlend and the black fog
// in UseProgram. Sky lands on unlit too, but DrawSky passes its own program and does not ask here.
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

// A cube map under this name counts as no texture, which matches the test in BindMaterial, so the
// chosen program and the bound texture agree.
bool HasMainTexture(const Material& material)
{
    const auto texture = material.GetTexture("_MainTex");
    return texture && !texture->IsCube();
}

// Sets blending and depth writes together. Blended surfaces are still depth tested but write no
// depth, so one does not hide another drawn after it. For a source of 0.8 at alpha 0.5 over 0.4,
// additive gives 0.4 + 0.4 = 0.8 and alpha blending gives 0.4 + 0.2 = 0.6.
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

// Clear and Close both decide by this, so a frame that was drawn into the offscreen target is also
// the one that gets stretched.
bool GlBackend::FramePass::IsOffscreen() const
{
    return m_frame.view.drawSize != m_frame.view.bufferSize;
}

void GlBackend::FramePass::Clear()
{
    const RenderView& view = m_frame.view;
    const auto width = static_cast<GLsizei>(view.drawSize.x);
    const auto height = static_cast<GLsizei>(view.drawSize.y);
    if (IsOffscreen())
    {
        m_resources.offscreen.Bind(width, height);
    }
    glViewport(0, 0, width, height);
    // glClear obeys the scissor and the write masks, so all of them are opened first. A depth mask
    // left off by a blended draw would otherwise keep the old depth values.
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
    // Less-or-equal rather than less lets the sky, at depth 1, pass against the cleared depth of
    // 1.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The game's world is left-handed: its front faces wind clockwise on screen.
    glFrontFace(GL_CW);
}

GlProgram& GlBackend::FramePass::UseProgram(EnProgram which, bool isGlow)
{
    GlProgram& p = m_resources.Get(which);
    glUseProgram(p.id);
    // Uniform values stay with a program object, so the frame's values are sent only on its first
    // use in this pass, and later draws pay just for the switch.
    if (!m_isFrameSet[static_cast<std::size_t>(which)])
    {
        m_isFrameSet[static_cast<std::size_t>(which)] = true;
        SetFrameUniforms(p);
    }
    // An additive draw adds its colour to a picture that is already fogged, so it must fade to
    // black; fading to the fog colour would add the fog a second time. The flag remembers which
    // colour the program holds, so the uniform is sent only when that changes.
    if (p.isFogBlack != isGlow)
    {
        p.isFogBlack = isGlow;
        SetRgb(p.fogColor, isGlow ? Color4{0.0f, 0.0f, 0.0f} : m_frame.lighting.fogColor);
    }
    return p;
}

void GlBackend::FramePass::SetFrameUniforms(GlProgram& p)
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
        // Packed as mode, density, start and end; the mode travels as a float because the uniform
        // is one vec4.
        glUniform4f(p.fog, static_cast<float>(light.fogMode), light.fogDensity, light.fogStart, light.fogEnd);
    }
    SetRgb(p.fogColor, light.fogColor);
    // Must match the colour just sent. UseProgram compares against it straight afterwards, so a
    // glow draw that is the program's first still switches to black.
    p.isFogBlack = false;
    if (p.mainTex >= 0)
    {
        // Samplers hold texture unit numbers, not texture names: the 2D texture is on unit 0 and
        // the cube map on unit 1, the units BindMaterial binds to.
        glUniform1i(p.mainTex, 0);
    }
    if (p.cube >= 0)
    {
        glUniform1i(p.cube, 1);
    }
}

void GlBackend::FramePass::BindMaterial(GlProgram& p, const Material& material, GLuint fallbackTexture)
{
    SetColor(p.color, material.GetColor());
    glActiveTexture(GL_TEXTURE0);
    GLuint mainTex = fallbackTexture;
    if (const auto texture = material.GetTexture("_MainTex"); texture && !texture->IsCube())
    {
        mainTex = m_resources.Upload(texture, true);
    }
    // A zero name, whether from the upload or passed in as the fallback, gives way to the white
    // texture, so the sampler always has something bound.
    glBindTexture(GL_TEXTURE_2D, mainTex != 0 ? mainTex : m_resources.white);
    // Programs without a cube sampler need neither the cube map nor the gloss value.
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
    // DrawEffect binds its fallback without choosing a unit, so unit 0 must be active again on
    // leaving.
    glActiveTexture(GL_TEXTURE0);
}

// One buffer holds the matrices of all mesh draws, the sky's included; DrawMesh finds its own
// through firstInstance.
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
        // Max stands for no forced program, so the material's shader decides.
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
    // A forced program keeps the ordinary fog colour, even if the material is additive.
    const bool isGlow =
        forced == EnProgram::Max && draw.material->GetShader() == Material::EnShader::Additive;
    GlProgram& p = UseProgram(forced != EnProgram::Max
                                  ? forced
                                  : ProgramFor(draw.material->GetShader(), HasMainTexture(*draw.material)),
                              isGlow);
    BindMaterial(p, *draw.material, m_resources.white);
    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_resources.instanceBuffer);
    const std::size_t base = draw.firstInstance * sizeof(Mat4);
    // A matrix takes four attribute slots, 4 to 7, one per column. OpenGL 3.3 has no base instance
    // for draws, so the pointers are moved instead: with 64-byte matrices, firstInstance 3 starts
    // at byte 192 and its columns at 192, 208, 224 and 240.
    for (GLuint column = 0; column < 4; ++column)
    {
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(base + column * sizeof(Vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(draw.instanceCount));
    ++m_counts.drawCalls;
    // Widened before multiplying so that large instance counts do not overflow. A 36-index mesh
    // drawn 10 times counts as 12 * 10 = 120 triangles but one draw call.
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
    // With culling off the dome shows from inside whichever way its triangles wind. It goes back
    // on for the meshes that follow.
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
    // The element buffer binding belongs to the vertex array, so this must be bound before the
    // index upload below, which would otherwise overwrite another array's indices.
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
    // Flat strips and quads have no inside, so both faces are drawn.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_resources.effectVao);
    // Effects carry world positions: identity for the model, up for the unused normal.
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    for (GLuint column = 0; column < 4; ++column)
    {
        // With its array disabled, an attribute reads the constant set below for every vertex, so
        // the model matrix needs no instance data here.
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
        // Pulls a strip lying on a surface slightly toward the viewer in depth, so it does not
        // flicker against the ground it covers.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    }
    // Particles always carry a sprite; trails only a texture of their own.
    const bool isTextured = isParticle || (draw.material && HasMainTexture(*draw.material));
    GlProgram& p =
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
    // The offset is in bytes: an indexOffset of 30 becomes 120.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(draw.indexOffset) * sizeof(std::uint32_t)));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++m_counts.drawCalls;
    m_counts.triangles += draw.indexCount / 3;
}

// Joins all overlay lists into the two scratch arrays and returns the ranges to draw. Batches
// point at commands inside m_frame, so the frame must stay unchanged until they are drawn.
std::vector<GlBackend::FramePass::OverlayBatch> GlBackend::FramePass::GatherOverlays()
{
    m_resources.overlayScratch.clear();
    m_resources.overlayIndexScratch.clear();
    std::vector<OverlayBatch> batches;
    // A copy, so the statistics can be added at the end, and so on top, without altering the
    // frame.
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
            // Indices are shifted to the joined array, and one outside its own list falls back to
            // vertexBase. For a list of 4 vertices placed after 10 others, index 2 becomes 12 and
            // index 9 becomes 10. One entry is still written per index, so command offsets keep
            // their meaning.
            m_resources.overlayIndexScratch.push_back(index < list->vertices.size() ? index + vertexBase
                                                                                    : vertexBase);
        }
        for (const DrawCommand2D& command : list->commands)
        {
            // Empty commands and those reaching past their list's indices are dropped.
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
                // Only the latest batch is compared, which keeps the drawing order. Offsets 0 and
                // 6 with 6 indices apiece become one call of 12, and a batch can run on into the
                // next list.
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
    GlProgram& p = m_resources.Get(EnProgram::Overlay);
    glUseProgram(p.id);
    glUniform2f(p.screenSize, m_frame.view.pixelSize.x, m_frame.view.pixelSize.y);
    glUniform1i(p.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    // Bound before the uploads because the index data goes to the element buffer this vertex array
    // holds.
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
    // The last batch may have left the scissor on, and it would cut later clears and blits too.
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::FramePass::DrawOverlayBatch(GlProgram& p, const OverlayBatch& batch)
{
    const DrawCommand2D& command = *batch.command;
    if (command.clip.width > 0.0f)
    {
        // The clip is in the display's pixels; the frame may be drawn in fewer.
        const Vec2 scale = m_frame.view.drawSize / m_frame.view.pixelSize;
        glEnable(GL_SCISSOR_TEST);
        // Both systems start at the bottom-left, so only the scale changes: drawing 960 pixels
        // wide for a 1920-pixel display turns x 100, width 200 into 50 and 100. Sizes are held at
        // zero or above because glScissor rejects negative ones.
        glScissor(static_cast<GLint>(command.clip.x * scale.x), static_cast<GLint>(command.clip.y * scale.y),
                  static_cast<GLsizei>(std::max(command.clip.width * scale.x, 0.0f)),
                  static_cast<GLsizei>(std::max(command.clip.height * scale.y, 0.0f)));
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
    // The one-channel format wins over the command's alpha-mask flag, as its coverage is in red.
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
    // Unbinding keeps later element buffer binds from changing the last vertex array used.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Stretching comes last, so the overlays are part of the picture that is scaled.
    if (IsOffscreen())
    {
        m_resources.offscreen.StretchOnto(static_cast<int>(m_frame.view.bufferSize.x),
                                          static_cast<int>(m_frame.view.bufferSize.y));
    }
}

} // namespace fr
