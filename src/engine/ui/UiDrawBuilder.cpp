/*
 * Collects meshes in painting order and writes them to a draw list, reordered so that meshes with
 * the same texture, mask and clip can share a draw command. AddMesh records an item and its key;
 * Finish gives the items depths from their overlaps, sorts them by depth and kind, has Emit append
 * the geometry, and empties the builder. Items hold pointers to the meshes, so these have to stay
 * alive and unchanged until Finish has run.
 */
#include "engine/ui/UiDrawBuilder.h"

#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fr
{
namespace
{

// Side in pixels of the cells that find which meshes may overlap.
constexpr float CellSize = 64.0f;

// Rectangles that only touch at an edge do not count, so neighbours side by side can share a
// depth.
bool Overlaps(const Rect2& a, const Rect2& b)
{
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

} // namespace

UiDrawBuilder::UiDrawBuilder(DrawList2D& list, Vec2 screenSize) : m_list(list), m_screenSize(screenSize)
{
}

int UiDrawBuilder::FindKey(const UiMesh& mesh, const Rect2& clip)
{
    for (int i = static_cast<int>(m_keys.size()) - 1; i >= 0; --i)
    {
        const Key& key = m_keys[static_cast<std::size_t>(i)];
        if (key.texture == mesh.texture.get() && key.isAlphaMask == mesh.isAlphaMask && key.clip == clip)
        {
            return i;
        }
    }
    m_keys.push_back({mesh.texture.get(), mesh.isAlphaMask, clip});
    return static_cast<int>(m_keys.size()) - 1;
}

void UiDrawBuilder::AddMesh(const UiMesh& mesh, const Mat4& m, const Color4& color, const Rect2* clip)
{
    if (mesh.vertices.empty())
    {
        return;
    }
    const Rect2 clipRect = clip != nullptr ? *clip : Rect2{};
    Rect2 bounds = MapBounds(m, {mesh.boundsMin.x, mesh.boundsMin.y, mesh.boundsMax.x - mesh.boundsMin.x,
                                 mesh.boundsMax.y - mesh.boundsMin.y});
    if (clip != nullptr)
    {
        // Parts cut away by the clip cannot cover anything and must not raise a depth.
        bounds = Intersect(bounds, *clip);
    }
    m_items.push_back({&mesh, m, color, clipRect, bounds, FindKey(mesh, clipRect), 0});
}

void UiDrawBuilder::ComputeDepths()
{
    // A mesh's depth is one more than that of any earlier mesh of another kind it overlaps, and at
    // least that of any earlier mesh of its own kind it overlaps.
    const int columns = std::max(1, static_cast<int>(std::ceil(m_screenSize.x / CellSize)));
    // At least one cell each way, so the clamps below have a valid range. A screen of 1920 by 1080
    // gives 30 columns and 17 rows.
    const int rows = std::max(1, static_cast<int>(std::ceil(m_screenSize.y / CellSize)));
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(columns * rows));
    const auto cellRange = [&](const Rect2& r, int& x0, int& y0, int& x1, int& y1)
    {
        // Bounds beyond the screen fall into the border cells, so two overlapping meshes still
        // share at least one cell there.
        x0 = std::clamp(static_cast<int>(std::floor(r.x / CellSize)), 0, columns - 1);
        y0 = std::clamp(static_cast<int>(std::floor(r.y / CellSize)), 0, rows - 1);
        x1 = std::clamp(static_cast<int>(std::floor(r.XMax() / CellSize)), 0, columns - 1);
        y1 = std::clamp(static_cast<int>(std::floor(r.YMax() / CellSize)), 0, rows - 1);
    };
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        Item& item = m_items[i];
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        cellRange(item.bounds, x0, y0, x1, y1);
        int depth = 0;
        for (int y = y0; y <= y1; ++y)
        {
            for (int x = x0; x <= x1; ++x)
            {
                std::vector<int>& cell = cells[static_cast<std::size_t>(y * columns + x)];
                for (int other : cell)
                {
                    const Item& earlier = m_items[static_cast<std::size_t>(other)];
                    if (Overlaps(earlier.bounds, item.bounds))
                    {
                        // An image, a text over it and an image of the first kind over the text
                        // get depths 0, 1 and 2. A pair that meets in several cells yields the
                        // same depth again, which max absorbs.
                        depth = std::max(depth, earlier.depth + (earlier.key != item.key ? 1 : 0));
                    }
                }
                // Added after the test, so a mesh is compared with earlier ones only, whose depths
                // are final.
                cell.push_back(static_cast<int>(i));
            }
        }
        item.depth = depth;
    }
}

void UiDrawBuilder::Finish()
{
    ComputeDepths();
    // Within a depth, kinds go in the order they first appear there; each kind keeps its order.
    std::vector<int> rank(m_items.size());
    {
        std::vector<std::pair<int, int>> firstSeen; // (depth, key) in order of appearance
        for (std::size_t i = 0; i < m_items.size(); ++i)
        {
            const std::pair<int, int> kind{m_items[i].depth, m_items[i].key};
            auto it = std::find(firstSeen.begin(), firstSeen.end(), kind);
            if (it == firstSeen.end())
            {
                firstSeen.push_back(kind);
                it = firstSeen.end() - 1;
            }
            // With three items at one depth and kinds A, B, A, the ranks are 0, 1, 0 and the
            // drawing order is A, A, B. Different kinds at one depth never overlap, so the swap
            // does not show.
            rank[i] = static_cast<int>(it - firstSeen.begin());
        }
    }
    std::vector<std::size_t> order(m_items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stability keeps meshes of one kind in the order they were added, which matters where they
    // overlap.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b)
                     {
                         if (m_items[a].depth != m_items[b].depth)
                         {
                             return m_items[a].depth < m_items[b].depth;
                         }
                         return rank[a] < rank[b];
                     });
    for (std::size_t index : order)
    {
        Emit(m_items[index]);
    }
    m_items.clear();
    m_keys.clear();
}

void UiDrawBuilder::Emit(const Item& item)
{
    const UiMesh& mesh = *item.mesh;
    // The last command is extended while texture, mask and clip match, even if it was in the list
    // before this builder wrote to it.
    if (m_list.commands.empty() || m_list.commands.back().texture != mesh.texture ||
        m_list.commands.back().isAlphaMask != mesh.isAlphaMask || m_list.commands.back().clip != item.clip)
    {
        DrawCommand2D command;
        command.texture = mesh.texture;
        command.indexOffset = static_cast<std::uint32_t>(m_list.indices.size());
        command.clip = item.clip;
        command.isAlphaMask = mesh.isAlphaMask;
        m_list.commands.push_back(std::move(command));
    }
    DrawCommand2D& command = m_list.commands.back();

    const Mat4& m = item.screenFromLocal;
    const Color4& color = item.color;
    const Vec2 texelToUv = mesh.texture ? Vec2(1.0f / static_cast<float>(mesh.texture->GetWidth()),
                                               1.0f / static_cast<float>(mesh.texture->GetHeight()))
                                        : Vec2(0.0f);
    // Indices count from the start of the shared vertex list, so this mesh's begin after the
    // vertices already there.
    const auto first = static_cast<std::uint32_t>(m_list.vertices.size());
    const auto toScreen = [&m](Vec2 p)
    {
        // Local points have z = 0, so the matrix's third column drops out.
        return Vec2(m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]);
    };
    // Kept outside the loop, so a quad's other three corners reuse the first one's shift. A quad
    // whose first corner is at 10.3 moves by -0.3 and keeps its size.
    Vec2 snap{0.0f};
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
    {
        const Vertex2D& vertex = mesh.vertices[i];
        const Vec2 position = toScreen(vertex.position);
        if (mesh.isPixelSnapped && i % 4 == 0)
        {
            // The whole quad moves by its first corner's distance to the pixel grid.
            snap = glm::round(position) - position;
        }
        m_list.vertices.push_back({position + snap,
                                   vertex.uv * texelToUv,
                                   {vertex.color.r * color.r, vertex.color.g * color.g,
                                    vertex.color.b * color.b, vertex.color.a * color.a}});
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
