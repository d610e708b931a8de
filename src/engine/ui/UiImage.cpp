/*
 * Turns a picture's settings into quads: one for a plain image, up to nine for a sliced or rounded
 * one. The setters mark the mesh dirty, and BuildMesh later reads the values they stored.
 * GetDrawnSprite picks what to show, falling back to the shared shapes in UiResources, so an image
 * without a sprite still has something to draw.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/UiResources.h"

#include <algorithm>

namespace fr
{

void UiImage::SetSprite(const Sprite& sprite)
{
    m_sprite = sprite;
    SetIsMeshDirty();
}

void UiImage::SetTexture(std::shared_ptr<const Texture> texture)
{
    SetSprite(Sprite::FromTexture(std::move(texture)));
}

void UiImage::SetType(EnType type)
{
    m_type = type;
    SetIsMeshDirty();
}

void UiImage::SetCornerRadius(float radius)
{
    m_cornerRadius = std::max(radius, 0.0f);
    SetIsMeshDirty();
}

void UiImage::SetBorderScale(float scale)
{
    m_borderScale = std::max(scale, 0.0f);
    SetIsMeshDirty();
}

const Sprite& UiImage::GetDrawnSprite() const
{
    if (m_sprite.IsValid())
    {
        return m_sprite;
    }
    return m_cornerRadius > 0.0f ? UiResources::Get().GetRounded() : UiResources::Get().GetWhite();
}

// Only a sprite of its own gives the image a natural size; the generated shapes report 0, so their
// atlas size does not leak into layout.
float UiImage::GetPreferredWidth() const
{
    return m_sprite.IsValid() ? static_cast<float>(m_sprite.rect.width) : 0.0f;
}

float UiImage::GetPreferredHeight() const
{
    return m_sprite.IsValid() ? static_cast<float>(m_sprite.rect.height) : 0.0f;
}

void UiImage::BuildMesh(UiMesh& mesh, const Rect2& rect, float)
{
    const Sprite& sprite = GetDrawnSprite();
    mesh.texture = sprite.texture;
    mesh.isAlphaMask = sprite.isAlphaMask;
    const Vec2 texelMin{static_cast<float>(sprite.rect.x), static_cast<float>(sprite.rect.y)};
    const Vec2 texelMax =
        texelMin + Vec2(static_cast<float>(sprite.rect.width), static_cast<float>(sprite.rect.height));
    const Vec2 minimum{rect.x, rect.y};
    const Vec2 maximum{rect.XMax(), rect.YMax()};

    // A valid sprite wins over the corner radius, which then has no effect.
    const bool isRounded = !m_sprite.IsValid() && m_cornerRadius > 0.0f;
    const bool isSliced = (m_type == EnType::Sliced || isRounded) && sprite.border != Vec4(0.0f);
    if (!isSliced)
    {
        mesh.AddQuad(minimum, maximum, texelMin, texelMax);
        return;
    }

    // Border sizes in units: left, bottom, right, top.
    const float scale =
        isRounded ? m_cornerRadius / static_cast<float>(UiResources::RoundedRadius + 1) : m_borderScale;
    // The rounded shape's border is 33 texels (RoundedRadius + 1), so a corner radius of 66 gives
    // scale 2 and borders of 66 units.
    Vec4 border = sprite.border * scale;
    // A rectangle smaller than its borders shrinks them in proportion.
    const float fitX = border.x + border.z > rect.width ? rect.width / (border.x + border.z) : 1.0f;
    // At a height of 100 with borders of 66 above and below, the factor is 100 / 132, which leaves
    // 50 each and no middle.
    const float fitY = border.y + border.w > rect.height ? rect.height / (border.y + border.w) : 1.0f;
    border.x *= fitX;
    border.z *= fitX;
    border.y *= fitY;
    border.w *= fitY;

    const float xs[4] = {minimum.x, minimum.x + border.x, maximum.x - border.z, maximum.x};
    const float ys[4] = {minimum.y, minimum.y + border.y, maximum.y - border.w, maximum.y};
    // The texel cuts use the sprite's unscaled border: scaling changes how large a border is
    // drawn, not which texels it shows.
    const float us[4] = {texelMin.x, texelMin.x + sprite.border.x, texelMax.x - sprite.border.z, texelMax.x};
    // Texel rows run from the top: the bottom border is at the end of the region.
    const float vs[4] = {texelMax.y, texelMax.y - sprite.border.y, texelMin.y + sprite.border.w, texelMin.y};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            // Skips columns and rows squeezed to nothing, as in the middle of a pill or beside a
            // border of 0.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
            {
                continue;
            }
            mesh.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row + 1]},
                         {us[column + 1], vs[row]});
        }
    }
}

} // namespace fr
