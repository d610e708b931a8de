#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/ui/UiMesh.h"

#include <vector>

namespace fr
{

// Turns the widget meshes of one layer, in drawing order, into a draw list with few commands.
// A mesh may move ahead of earlier meshes of other textures or clips that it does not overlap,
// so that meshes sharing a texture and a clip (images and text from the shared atlas, a picture
// repeated down a list) end up next to each other and merge into one command. Whatever overlaps
// keeps its order, so the picture is the same.
class UiDrawBuilder
{
public:
    UiDrawBuilder(DrawList2D& list, Vec2 screenSize);

    // screenFromLocal maps the mesh's units to pixels; color multiplies every vertex; a null clip
    // draws unclipped. The mesh must live until Finish.
    void AddMesh(const UiMesh& mesh, const Mat4& screenFromLocal, const Color4& color, const Rect2* clip);
    // Orders the meshes and writes the draw list.
    void Finish();

private:
    struct Item
    {
        const UiMesh* mesh;
        Mat4 screenFromLocal;
        Color4 color;
        Rect2 clip;
        Rect2 bounds;
        int key;
        int depth;
    };
    struct Key
    {
        const Texture* texture;
        bool isAlphaMask;
        Rect2 clip;
    };

    int FindKey(const UiMesh& mesh, const Rect2& clip);
    void ComputeDepths();
    void Emit(const Item& item);

    DrawList2D& m_list;
    Vec2 m_screenSize;
    std::vector<Item> m_items;
    std::vector<Key> m_keys;
};

} // namespace fr
