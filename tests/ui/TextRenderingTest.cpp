/*
 * Draws labels and buttons through the real toolkit, rasterises the draw lists on the CPU and
 * judges the result by counting pixels that differ from the background. The fixture supplies the
 * canvas, the labels and the rendered image; the tests combine these with the laid-out glyphs, the
 * draw calls and the captured log. FontLibrary and the atlas in UiResources are reached through
 * global accessors, so a test that changes the font directories puts them back before its final
 * checks. The UTF-8 conversion is tested on its own at the end, without a screen.
 */
#include "DrawListRaster.h"
#include "UiTestScreen.h"
#include "engine/ComingFiles.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiResources.h"
#include "platform/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

const Color4 Background{0.0f, 0.0f, 0.0f, 1.0f};

// The 540x960 screen is half the 1080x1920 reference, so one canvas unit is half a pixel. The
// pixel rectangles in the tests rely on this factor.
class TextRenderingTest : public UiTestScreen
{
protected:
    TextRenderingTest() : UiTestScreen({540, 960})
    {
        m_root = &CreateRoot("Canvas");
        UiFactory::AddCanvas(*m_root);
    }

    // The value serves as both object name and text. At 80 units a full-width character takes
    // about 40 pixels, and the 1000x120 rectangle becomes 500x60 pixels around the given offset
    // from the screen's centre.
    Text& AddLabel(const std::string& value, Vec2 position)
    {
        Text& text = UiFactory::CreateText(*m_root, value, value, 80, Color4(1, 1, 1, 1));
        RectNode& rect = RectNode::Of(text.GetObject());
        rect.SetSizeDelta({1000, 120});
        rect.SetAnchoredPosition(position);
        return text;
    }

    // Runs one frame so that layout is up to date, then rebuilds the draw lists and paints the
    // layers in their order. Each call returns an image of its own, so a test can keep one and
    // compare it with a later one.
    RasterImage Render()
    {
        Frame();
        m_ui.BuildDrawLists();
        RasterImage image(540, 960, Background);
        for (const UiSystem::Layer& layer : m_ui.GetLayers())
        {
            image.Draw(layer.drawList);
        }
        return image;
    }

    SceneObject* m_root = nullptr;
};

TEST_F(TextRenderingTest, JapaneseTextRendersNonEmptyGlyphs)
{
    Text& text = AddLabel("ステージ選択 漢字", {0, 0});
    const RasterImage image = Render();
    ASSERT_NE(text.GetFont(), nullptr);
    const TextBlock& block = text.GetLayout();
    ASSERT_EQ(block.glyphs.size(), 9u);
    for (const LaidOutGlyph& glyph : block.glyphs)
    {
        // Glyph 0 is the font's placeholder for a character it does not contain.
        EXPECT_NE(glyph.glyph, 0u) << "every character is in the font";
    }
    // The label covers pixels 20..520 x 450..510 on screen; a good share of them are ink.
    const int ink = image.CountDifferent({20, 440, 500, 80}, Background, 0.2f);
    EXPECT_GT(ink, 1500);
    // Each glyph that has a shape left ink in its own column of the label.
    const Vec2 origin = Vec2(RectNode::Of(text.GetObject()).GetWorldCorners()[1]);
    for (const LaidOutGlyph& glyph : block.glyphs)
    {
        // The first glyph, with its pen at 0, and those from 640 units on are left out, as are
        // narrow ones.
        if (glyph.advance > 30.0f && glyph.pen.x > 0.0f && glyph.pen.x < 8 * 80.0f)
        {
            // Pen and advance are in canvas units: a pen at 80 puts the column 40 pixels right of
            // the label's left edge. The origin is the top-left corner, so the 60 pixels of label
            // height lie below it.
            const float left = origin.x + glyph.pen.x * 0.5f;
            if (text.GetFont()->GetGlyphIndex(U' ') == glyph.glyph)
            {
                continue;
            }
            EXPECT_GT(image.CountDifferent({left, origin.y - 60, glyph.advance * 0.5f, 60}, Background, 0.2f),
                      20)
                << "glyph at " << glyph.pen.x;
        }
    }
}

TEST_F(TextRenderingTest, ArrowsAndStarsTheFontLacksAreDrawnAsSprites)
{
    Text& text = AddLabel("★→", {0, 0});
    const RasterImage image = Render();
    const TextBlock& block = text.GetLayout();
    ASSERT_EQ(block.glyphs.size(), 2u);
    EXPECT_EQ(block.glyphs[0].symbol, EnSymbol::StarFilled);
    EXPECT_EQ(block.glyphs[1].symbol, EnSymbol::ArrowRight);
    const Vec2 origin = Vec2(RectNode::Of(text.GetObject()).GetWorldCorners()[1]);
    // Each symbol is expected in a cell 40 pixels wide, so the arrow's cell begins where the
    // star's ends.
    EXPECT_GT(image.CountDifferent({origin.x, origin.y - 60, 40, 60}, Background, 0.2f), 300) << "star";
    EXPECT_GT(image.CountDifferent({origin.x + 40, origin.y - 60, 40, 60}, Background, 0.2f), 150) << "arrow";
}

TEST_F(TextRenderingTest, TextAndImagesShareOneTextureAndBatch)
{
    // Six columns and ten rows, spaced 170 by 80 units for buttons of 150 by 60, so no button
    // overlaps another.
    for (int i = 0; i < 60; ++i)
    {
        Button& button = UiFactory::CreateButton(*m_root, "B", "ボタン " + std::to_string(i), {150, 60});
        RectNode::Of(button.GetObject())
            .SetAnchoredPosition(
                {-450.0f + static_cast<float>(i % 6) * 170, -800.0f + static_cast<float>(i / 6) * 80});
    }
    Render();
    EXPECT_EQ(m_ui.GetDrawCallCount(), 1);
    ASSERT_EQ(m_ui.GetLayers().size(), 1u);
    // The single batch uses the glyph atlas as its texture, so the button backgrounds have to be
    // drawn from that atlas along with the letters.
    EXPECT_EQ(m_ui.GetLayers()[0].drawList.commands[0].texture, UiResources::Get().GetAtlas().GetTexture());
    EXPECT_TRUE(m_ui.GetLayers()[0].drawList.commands[0].isAlphaMask);
}

// A long session fills the shared atlas with sizes and glyphs no screen shows any more; the
// atlas then lets them go, and a label on screen is drawn as it was, not from texels that now
// belong to other glyphs.
TEST_F(TextRenderingTest, ALabelOnScreenIsDrawnTheSameAfterTheAtlasLetsGoOfItsGlyphs)
{
    AddLabel("STAGE 1000 ステージ", {0, 0});
    const RasterImage before = Render();
    // Without this check two empty images would compare as equal and the test would pass.
    ASSERT_GT(before.CountDifferent({0, 0, 540, 960}, Background), 1000);
    GlyphAtlas& atlas = UiResources::Get().GetAtlas();
    const std::shared_ptr<Font> font = FontLibrary::Get().GetFont();
    ASSERT_NE(font, nullptr);
    // The atlas is shared with other tests, so the epoch is compared with its value here and not
    // with zero.
    const int epoch = atlas.GetGlyphEpoch();
    const std::u32string glyphs = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Sizes from 100 up are far from the label's 40 pixels, so the loop adds new entries instead
    // of reusing the label's. The epoch is checked between sizes, so the remaining letters of the
    // size that overflowed are still requested and can take over the space let go.
    for (int size = 100; atlas.GetGlyphEpoch() == epoch && size < 400; ++size)
    {
        for (const char32_t codepoint : glyphs)
        {
            atlas.GetGlyph(*font, font->GetGlyphIndex(codepoint), size);
        }
    }
    ASSERT_NE(atlas.GetGlyphEpoch(), epoch) << "the atlas never filled";
    const RasterImage after = Render();
    int changed = 0;
    for (int y = 0; y < after.GetHeight(); ++y)
    {
        for (int x = 0; x < after.GetWidth(); ++x)
        {
            // The comparison is exact, with no tolerance, so even a faint trace of another glyph
            // counts as a change.
            changed += after.At(x, y) == before.At(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(changed, 0);
}

// A line too long for its rectangle is drawn smaller to stay inside it, when the label asks.
TEST_F(TextRenderingTest, ALabelThatShrinksToFitStaysInsideItsRectangle)
{
    // The pass without shrinking comes first and must spill over, which proves that the text
    // really is too long for the 400 units and that the second pass tests something.
    for (const bool isShrinking : {false, true})
    {
        SCOPED_TRACE(isShrinking);
        Text& text = AddLabel("STAGE 1000", {0, 0});
        RectNode::Of(text.GetObject()).SetSizeDelta({400, 120});
        text.SetAlignment(Text::EnAlignment::MiddleCenter);
        text.SetIsShrinkingToFit(isShrinking);
        const RasterImage image = Render();
        // The rectangle is 200x60 pixels in the middle of the 540x960 screen.
        const int outside = image.CountDifferent({0, 440, 165, 80}, Background, 0.2f) +
                            image.CountDifferent({375, 440, 165, 80}, Background, 0.2f);
        const int inside = image.CountDifferent({170, 450, 200, 60}, Background, 0.2f);
        EXPECT_GT(inside, 500);
        EXPECT_EQ(outside > 0, !isShrinking) << outside;
        // The canvas lives on through both passes, so the first label, still spilling over, would
        // be counted in the second image if it stayed active.
        text.GetObject().SetActive(false);
    }
}

// Looks for an error line that names the font package; other errors and lower levels do not count.
bool IsMissingFontReported(const LogCapture& log)
{
    bool isReported = false;
    for (const LogCapture::Line& line : log.Lines())
    {
        isReported |= line.level == LogLevel::Error && line.text.find("fonts-mplus") != std::string::npos;
    }
    return isReported;
}

TEST_F(TextRenderingTest, AMissingFontIsReportedAndDrawsNothing)
{
    const std::vector<std::string> directories = FontLibrary::Get().GetSearchDirectories();
    LogCapture log;
    FontLibrary::Get().SetSearchDirectories({"/nonexistent/fonts"});
    Text& text = AddLabel("Hello", {0, 0});
    const RasterImage image = Render();
    // Measured while the directories are still wrong. The later call on the same label shows that
    // the empty result is not kept once the font can be found.
    const float width = text.GetPreferredWidth();
    FontLibrary::Get().SetSearchDirectories(directories);

    EXPECT_EQ(image.CountDifferent({0, 0, 540, 960}, Background), 0);
    EXPECT_EQ(width, 0.0f);
    EXPECT_GT(text.GetPreferredWidth(), 0.0f) << "the text shows once the font is back";
    EXPECT_TRUE(IsMissingFontReported(log));
}

// On the web the regular face comes after the title. Until it has, a label in it draws nothing
// and nothing is reported; it shows once the face has come (the parameter), and a face still
// missing when the last file has come is reported as missing.
class LateFaceTest : public TextRenderingTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(LateFaceTest, ShowsWhenItHasComeOrIsReportedWhenTheLastFileHasNotBroughtIt)
{
    const bool isFaceBrought = GetParam();
    const std::vector<std::string> directories = FontLibrary::Get().GetSearchDirectories();
    std::filesystem::path face;
    for (const std::string& directory : directories)
    {
        std::error_code error;
        // The first directory holding the face wins. With the error_code overload a directory that
        // does not exist gives false instead of throwing.
        if (face.empty() && std::filesystem::is_regular_file(directory + "/Mplus1-Regular.otf", error))
        {
            face = directory + "/Mplus1-Regular.otf";
        }
    }
    ASSERT_FALSE(face.empty()) << "the regular face is installed (fonts-mplus)";
    TempFolder folder;
    LogCapture log;
    ComingFiles coming;
    FontLibrary::Get().SetSearchDirectories({folder.Path().string()});
    AddLabel("Hello", {0, 0});
    const RasterImage before = Render();
    // Read before anything arrives, because the capture goes on collecting and a later look could
    // not tell when the line was written.
    const bool isReportedBefore = IsMissingFontReported(log);
    if (isFaceBrought)
    {
        // The file is in place before its arrival is announced, so a search set off by the
        // announcement can find it.
        std::filesystem::copy_file(face, folder.Path() / "Mplus1-Regular.otf");
        coming.OneArrived();
    }
    else
    {
        coming.LastArrived();
    }
    const RasterImage after = Render();
    FontLibrary::Get().SetSearchDirectories(directories);

    EXPECT_EQ(before.CountDifferent({0, 0, 540, 960}, Background), 0);
    EXPECT_FALSE(isReportedBefore);
    // One comparison covers both parameters: more than 500 pixels of ink if the face was brought,
    // no more than that if it was not.
    EXPECT_EQ(after.CountDifferent({0, 0, 540, 960}, Background, 0.2f) > 500, isFaceBrought);
    EXPECT_EQ(IsMissingFontReported(log), !isFaceBrought);
}

INSTANTIATE_TEST_SUITE_P(FaceBroughtOrNot, LateFaceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Brought" : "NeverBrought"; });

// Each byte that cannot be decoded becomes one U+FFFD, and decoding goes on with the next byte.
// The cut-short E3 82 therefore gives two, the surrogate ED A0 80 gives three, and in a, FF, z
// both letters survive.
TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters)
{
    struct Case
    {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Go!", U"Go!"},
        {"\xe3\x82\xb9\xe3\x83\x86", U"ステ"},
        {"\xf0\x9f\x9a\x97", U"\U0001F697"},
        {"a\xffz", U"a\uFFFDz"},
        {"\xe3\x82", U"\uFFFD\uFFFD"},           // cut short
        {"\xc0\xaf", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
    }
    EXPECT_EQ(EncodeUtf8(U"ステージ 1"), "ステージ 1");
}

} // namespace
} // namespace fr
