#pragma once

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

#include <memory>
#include <string>

namespace fr
{

// A label: UTF-8 text in the game's font (English and Japanese), drawn from the shared glyph atlas
// at the screen's pixel size. Its preferred width is the width of its longest line and its
// preferred height that of its lines, so a layout or a size fitter can make it as big as its text.
class Text : public Graphic, public LayoutSource
{
public:
    enum class EnAlignment
    {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    Text() = default;
    Text(const Text& other);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    EnAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(EnAlignment alignment);
    // Lines break to the rectangle's width; otherwise they run past it.
    bool IsWrapping() const { return m_isWrapping; }
    void SetIsWrapping(bool isWrapping);
    // A line wider than the rectangle is drawn smaller to fit it, down to c_SmallestFit of its
    // size (past that it runs over); its preferred size stays that of the full size.
    static constexpr float c_SmallestFit = 0.5f;
    bool IsShrinkingToFit() const { return m_isShrinkingToFit; }
    void SetIsShrinkingToFit(bool isShrinking);
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    bool IsBold() const { return m_isBold; }
    void SetIsBold(bool isBold);
    // Another face than the game's own; null returns to the default.
    void SetFont(std::shared_ptr<Font> font);
    // The face in use, or null when no font could be found.
    const Font* GetFont() const;

    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;
    // The lines as they are laid out in the current rectangle.
    const TextBlock& GetLayout();

protected:
    void BuildMesh(UiMesh& mesh, const Rect2& rect, float pixelScale) override;
    bool IsPixelScaleDependent() const override { return true; }
    // Another font, or the atlas let go of the glyphs the mesh points at.
    bool IsMeshOutdated() const override;

private:
    void Changed();
    const TextBlock& GetBlock(float wrapWidth) const;
    float GetCurrentWrapWidth() const;

    std::string m_text;
    float m_fontSize = 40.0f;
    EnAlignment m_alignment = EnAlignment::UpperLeft;
    bool m_isWrapping = false;
    bool m_isShrinkingToFit = false;
    float m_lineSpacing = 1.0f;
    bool m_isBold = false;
    std::shared_ptr<Font> m_font;

    std::u32string m_codepoints;
    mutable TextBlock m_block;
    mutable float m_blockWidth = -1.0f;
    mutable bool m_isBlockDirty = true;
    mutable TextBlock m_unwrapped;
    mutable bool m_isUnwrappedDirty = true;
    mutable const Font* m_blockFont = nullptr;
    const Font* m_meshFont = nullptr;
    int m_meshGlyphEpoch = 0;
};

} // namespace fr
