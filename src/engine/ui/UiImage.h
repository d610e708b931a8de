#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Sprite.h"

namespace fr
{

// A tinted picture: a sprite or texture, or a plain rectangle when it has none. Sliced drawing
// keeps the sprite's borders at their size and stretches the middle; a corner radius draws a
// rounded rectangle (a pill when the radius is half the height) from the toolkit's own shape.
class UiImage : public Graphic, public LayoutSource
{
public:
    enum class EnType
    {
        Simple,
        Sliced,
    };

    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite& sprite);
    void SetTexture(std::shared_ptr<const Texture> texture);
    EnType GetType() const { return m_type; }
    void SetType(EnType type);
    float GetCornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius);
    // Units a sliced border texel takes; 1 by default.
    float GetBorderScale() const { return m_borderScale; }
    void SetBorderScale(float scale);

    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;

protected:
    void BuildMesh(UiMesh& mesh, const Rect2& rect, float pixelScale) override;

private:
    const Sprite& GetDrawnSprite() const;

    Sprite m_sprite;
    EnType m_type = EnType::Simple;
    float m_cornerRadius = 0.0f;
    float m_borderScale = 1.0f;
};

} // namespace fr
