// Labels measured and laid out with the real font, headless: sizes from the font's metrics, line
// breaks and wrapping, alignment, outline batches, glyph caching and the missing-font label.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/FontAtlas.h"
#include "platform/engine/FontAtlasCache.h"
#include "platform/engine/Label.h"
#include "platform/engine/Ref.h"
#include "platform/engine/support/LogCapture.h"
#include "platform/engine/support/RecordingRenderer.h"

namespace engine {
namespace {

// Built from the source folder, so the tests find the font whatever the working folder is.
const std::string kFont = std::string(QUIVERLINE_SOURCE_DIR) + "/assets/fonts/Lato-Regular.ttf";

class LabelTest : public ::testing::Test {
protected:
    // The labels are autoreleased and no director frame runs here, so the pool has to be emptied
    // by hand after each test.
    void TearDown() override { AutoreleasePool::getInstance().clear(); }
    // Draws the node as a frame of its own and returns the fixture's renderer by reference. The
    // next call records over it, so take what you need from one result before drawing again.
    const RecordingRenderer& drawn(Node* node) {
        renderer.beginFrame(Size(1280, 720));
        node->visit(renderer, AffineTransform::IDENTITY);
        return renderer;
    }
    // The left-most x of the fill quads (the last batches) of the recorded frame.
    static float inkLeft(const RecordingRenderer& r) {
        // Starts above any real coordinate, so a frame with no vertices returns 1e9. The minimum
        // runs over every batch, which on an outlined label would measure the outline.
        float left = 1e9f;
        for (const auto& call : r.calls)
            for (const auto& v : call.vertices) left = std::min(left, v.position.x);
        return left;
    }
    RecordingRenderer renderer;
};

// Height is one line from ascent to descent, plus one lineSkip for each further line. Extra
// spacing counts between lines, so 10 is added once for two lines, and an outline of 3 adds 6 to
// the width, 3 on each side.
TEST_F(LabelTest, SizeComesFromTheFontsMetrics) {
    FontAtlas* atlas = FontAtlasCache::getInstance()->getAtlas(kFont, 40, false, 0);
    ASSERT_NE(atlas, nullptr);
    Label* one = Label::createWithTTF("Quiverline", kFont, 40);
    Label* two = Label::createWithTTF("Quiverline\nQuiverline", kFont, 40);
    Label* longer = Label::createWithTTF("Quiverline Quiverline", kFont, 40);
    float lineHeight = atlas->ascent() - atlas->descent();
    EXPECT_FLOAT_EQ(one->getContentSize().height, lineHeight);
    EXPECT_GT(one->getContentSize().width, 150.0f);
    EXPECT_LT(one->getContentSize().width, 250.0f);
    EXPECT_FLOAT_EQ(two->getContentSize().width, one->getContentSize().width);
    EXPECT_FLOAT_EQ(two->getContentSize().height, lineHeight + atlas->lineSkip());
    // More than double because the space between the two words has a width too.
    EXPECT_GT(longer->getContentSize().width, 2 * one->getContentSize().width);
    EXPECT_EQ(two->getStringNumLines(), 2);
    two->setLineSpacing(10);
    EXPECT_FLOAT_EQ(two->getContentSize().height, lineHeight + atlas->lineSkip() + 10);
    Label* bigger = Label::createWithTTF("Quiverline", kFont, 80);
    EXPECT_GT(bigger->getContentSize().width, 1.8f * one->getContentSize().width);
    Label* outlined = Label::createWithTTF("Quiverline", kFont, 40);
    outlined->enableOutline(Color4B::BLACK, 3);
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, one->getContentSize().width + 6);
}

// Width 0 turns wrapping off. A single word wider than the box is split inside, as the 20 letters
// at width 60 are over 4 lines, and an empty text still counts as one line.
TEST_F(LabelTest, WrapsAtTheWidthBetweenWordsOrInsideALongWord) {
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    const Case cases[] = {
        {"one two three four five six", 0, 1},
        {"one two three four five six", 120, 3},
        {"one two\nthree", 1000, 2},
        {"Supercalifragilistic", 60, 4},
        {"", 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, kFont, 24, Size(c.width, 0));
        EXPECT_EQ(label->getStringNumLines(), c.lines);
        if (c.width > 0) {
            // A wrapped label reports the width it was given and not that of its longest line.
            EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
        }
        // Nothing is drawn past the wrap width.
        if (c.width > 0 && c.width < 1000) {
            for (const auto& call : drawn(label).calls) {
                for (const auto& v : call.vertices) EXPECT_LE(v.position.x, c.width + 2);
            }
        }
    }
}

// The text keeps its size and only shifts, so the centred ink must start halfway between the left
// and right positions: ink 30 wide in a box of 300 would start at 0, 135 and 270.
TEST_F(LabelTest, AlignmentMovesTheTextInsideItsBox) {
    Label* label = Label::createWithTTF("Hi", kFont, 30, Size(300, 100));
    // Puts the lower left corner of the box at the origin, so the vertex positions can be read as
    // positions inside the box.
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    float left = inkLeft(drawn(label));
    label->setAlignment(TextHAlignment::CENTER);
    float centre = inkLeft(drawn(label));
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    const auto& r = drawn(label);
    float right = inkLeft(r);
    EXPECT_LT(left, 5.0f);
    EXPECT_NEAR(centre - left, (right - left) / 2.0f, 1.5f);
    EXPECT_GT(right, 250.0f);
    float bottom = 1e9f;
    for (const auto& call : r.calls)
        for (const auto& v : call.vertices) bottom = std::min(bottom, v.position.y);
    EXPECT_LT(bottom, 10.0f);
    EXPECT_EQ(label->getContentSize(), Size(300, 100));
}

TEST_F(LabelTest, OutlineDrawsFirstInItsColourThenTheFillTinted) {
    Label* label = Label::createWithTTF("Bow", kFont, 40);
    label->setTextColor(Color4B(255, 200, 0, 255));
    label->enableOutline(Color4B(43, 29, 20, 255), 3);
    // Opacity goes into the alpha of both colours: 255 becomes 128, while red, green and blue stay
    // as they were set.
    label->setOpacity(128);
    const auto& r = drawn(label);
    // A batch per page the glyphs sit on (one, or two when earlier faces filled a page just
    // then): every outline batch before every fill batch, each in its own tint.
    const Color4B stroke(43, 29, 20, 128), fill(255, 200, 0, 128);
    size_t strokeVertices = 0, fillVertices = 0;
    float strokeWidths = 0, fillWidths = 0;
    for (const auto& call : r.calls) {
        ASSERT_FALSE(call.vertices.empty());
        const Color4B tint = call.vertices[0].color;
        ASSERT_TRUE(tint == stroke || tint == fill);
        if (tint == stroke) {
            EXPECT_EQ(fillVertices, 0u) << "an outline batch after a fill batch";
        }
        float widths = 0;
        // Each glyph is a quad of four vertices, and the first two differ in x by its width.
        for (size_t v = 0; v + 1 < call.vertices.size(); v += 4)
            widths += call.vertices[v + 1].position.x - call.vertices[v].position.x;
        (tint == stroke ? strokeVertices : fillVertices) += call.vertices.size();
        (tint == stroke ? strokeWidths : fillWidths) += widths;
    }
    EXPECT_EQ(strokeVertices, 12u);  // three glyph quads each
    EXPECT_EQ(fillVertices, 12u);
    // Each outline quad is the fill quad grown by the width on every side.
    EXPECT_NEAR(strokeWidths, fillWidths + 3 * 6, 3.0f);
}

TEST_F(LabelTest, SteadyFramesAndRepeatedGlyphsRasteriseNothing) {
    FontAtlas* atlas = FontAtlasCache::getInstance()->getAtlas(kFont, 33, false, 0);
    Label* label = Label::createWithTTF("Gold 123", kFont, 33);
    // Read after the label is made, so its own glyphs are already counted. The later strings only
    // reorder the same letters and digits, and neither they nor repeated draws may raise the
    // count.
    uint64_t afterFirst = atlas->rasterisedCount();
    for (int i = 0; i < 5; ++i) drawn(label);
    label->setString("Gold 321");
    Label::createWithTTF("Gold 213", kFont, 33);
    EXPECT_EQ(atlas->rasterisedCount(), afterFirst);
}

TEST_F(LabelTest, VietnameseGlyphsHaveInk) {
    FontAtlas* atlas = FontAtlasCache::getInstance()->getAtlas(kFont, 30, false, 0);
    Label* label = Label::createWithTTF("Tiếng Việt: cung tên", kFont, 30);
    size_t quads = 0;
    for (const auto& call : drawn(label).calls) quads += call.vertices.size() / 4;
    // The words give 5 + 4 + 4 + 3 letters, and the colon makes 17. An accented letter is one
    // quad, not a base letter and a mark.
    EXPECT_EQ(quads, 17u);  // every letter and the colon; not the three spaces
    for (uint32_t cp : {0x1EBFu, 0x1EC7u, 0xEAu}) EXPECT_GE(atlas->glyph(cp).page, 0) << std::hex << cp;
}

TEST_F(LabelTest, BadUtf8AndMissingFontsDoNotBreakTheLabel) {
    // 0xC3 announces a two-byte character but 0x28 does not continue it, and 0xFF never occurs in
    // UTF-8. The label must still measure the readable part.
    Label* bad = Label::createWithTTF(std::string("ok\xC3\x28\xFF", 5), kFont, 20);
    EXPECT_GT(bad->getContentSize().width, 0.0f);
    // A name of its own each run: the cache remembers a missing font for the whole process.
    static int runs = 0;
    const std::string none = "fonts/none-" + std::to_string(++runs) + ".ttf";
    LogCapture log;
    Label* missing = Label::createWithTTF("hello", none, 20);
    // A missing font still gives a label, with zero size and nothing to draw, so callers need no
    // null check for this case.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(log.count("FONT"), 1u);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    EXPECT_TRUE(drawn(missing).calls.empty());
    Label::createWithTTF("again", none, 20);
    EXPECT_EQ(log.count("FONT"), 1u);  // one line per missing font, not per label
}

}  // namespace
}  // namespace engine
