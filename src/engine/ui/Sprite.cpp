/*
 * Builds a sprite over a whole texture, reading its size before the pointer is moved away.
 */
#include "engine/ui/Sprite.h"

namespace fr
{

Sprite Sprite::FromTexture(std::shared_ptr<const Texture> texture, Vec4 border)
{
    Sprite sprite;
    if (texture)
    {
        sprite.rect = {0, 0, texture->GetWidth(), texture->GetHeight()};
    }
    sprite.texture = std::move(texture);
    sprite.border = border;
    return sprite;
}

} // namespace fr
