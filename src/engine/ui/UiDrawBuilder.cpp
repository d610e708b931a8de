#include "engine/ui/UiDrawBuilder.h"

namespace fr
{

void UiDrawBuilder::AddMesh(const UiMesh& mesh, const Mat4& m, const Color4& color, const Rect2* clip)
{
    if (mesh.vertices.empty())
    {
        return;
    }
    const Rect2 clipRect = clip != nullptr ? *clip : Rect2{};
    if (m_list.commands.empty() || m_list.commands.back().texture != mesh.texture ||
        m_list.commands.back().isAlphaMask != mesh.isAlphaMask || m_list.commands.back().clip != clipRect)
    {
        DrawCommand2D command;
        command.texture = mesh.texture;
        command.indexOffset = static_cast<std::uint32_t>(m_list.indices.size());
        command.clip = clipRect;
        command.isAlphaMask = mesh.isAlphaMask;
        m_list.commands.push_back(std::move(command));
    }
    DrawCommand2D& command = m_list.commands.back();

    const Vec2 texelToUv = mesh.texture ? Vec2(1.0f / static_cast<float>(mesh.texture->GetWidth()),
                                               1.0f / static_cast<float>(mesh.texture->GetHeight()))
                                        : Vec2(0.0f);
    const auto first = static_cast<std::uint32_t>(m_list.vertices.size());
    m_list.vertices.reserve(m_list.vertices.size() + mesh.vertices.size());
    for (const Vertex2D& vertex : mesh.vertices)
    {
        const Vec2 p = vertex.position;
        m_list.vertices.push_back(
            {{m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]},
             vertex.uv * texelToUv,
             {vertex.color.r * color.r, vertex.color.g * color.g, vertex.color.b * color.b,
              vertex.color.a * color.a}});
    }
    const std::size_t quads = mesh.vertices.size() / 4;
    for (std::size_t q = 0; q < quads; ++q)
    {
        const std::uint32_t base = first + static_cast<std::uint32_t>(q * 4);
        m_list.indices.insert(m_list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    command.indexCount += static_cast<std::uint32_t>(quads * 6);
}

} // namespace fr
