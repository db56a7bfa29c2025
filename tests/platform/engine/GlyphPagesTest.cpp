// The glyph pages all font faces share: blocks never overlap and stay inside their page, mixed
// heights share a page, and the faces of a whole screen fit a page or two between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FontAtlas.h"
#include "platform/engine/FontAtlasCache.h"
#include "platform/engine/GlyphPages.h"
#include "platform/engine/Label.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"

namespace engine {
namespace {

const std::string kFont = std::string(QUIVERLINE_SOURCE_DIR) + "/assets/fonts/BalooBhai-Regular.ttf";

struct Block {
    int page, x, y, w, h;
};

bool overlap(const Block& a, const Block& b) {
    const int pad = GlyphPages::kPadding;
    return a.page == b.page && a.x - pad < b.x + b.w + pad && b.x - pad < a.x + a.w + pad &&
           a.y - pad < b.y + b.h + pad && b.y - pad < a.y + a.h + pad;
}

TEST(GlyphPagesTest, BlocksOfMixedSizesNeverOverlapAndStayInsideTheirPage) {
    GlyphPages pages;
    std::vector<Block> placed;
    // Glyphs of faces from 20 to 60 pixels, outlined or not, in an order that mixes them.
    for (int i = 0; i < 600; ++i) {
        const int h = 14 + (i * 37) % 50, w = 6 + (i * 13) % 40;
        Block block{0, 0, 0, w, h};
        ASSERT_TRUE(pages.place(w, h, block.page, block.x, block.y)) << i;
        EXPECT_GE(block.x, GlyphPages::kPadding);
        EXPECT_GE(block.y, GlyphPages::kPadding);
        EXPECT_LE(block.x + w + GlyphPages::kPadding, GlyphPages::kPageSize);
        EXPECT_LE(block.y + h + GlyphPages::kPadding, GlyphPages::kPageSize);
        placed.push_back(block);
    }
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b)
            ASSERT_FALSE(overlap(placed[a], placed[b])) << a << " " << b;
    // 600 blocks of about 27 x 40 with their padding cover 2.6 pages: shelves of mixed heights
    // fill four (a page per face, or per height, would be dozens).
    EXPECT_LE(pages.pageCount(), 4u);
    EXPECT_EQ(pages.bytes(), pages.pageCount() * GlyphPages::kPageSize * GlyphPages::kPageSize * 4);
}

TEST(GlyphPagesTest, ABlockLargerThanAPageIsRefused) {
    GlyphPages pages;
    int page = -1, x = -1, y = -1;
    EXPECT_FALSE(pages.place(GlyphPages::kPageSize, 10, page, x, y));
    EXPECT_FALSE(pages.place(10, GlyphPages::kPageSize - 1, page, x, y));
    EXPECT_FALSE(pages.place(0, 10, page, x, y));
    EXPECT_EQ(pages.pageCount(), 0u);
}

TEST(GlyphPagesTest, TheFacesOfAScreenShareAPageOrTwo) {
    const size_t pagesBefore = FontAtlasCache::getInstance()->getPages().pageCount();
    const size_t bytesBefore = Texture2D::getLiveBytes();
    // Thirty faces (fifteen sizes, plain and outlined) as a menu uses them, each with its words:
    // about 300,000 pixels of glyphs, so two pages where they took thirty.
    for (int size = 21; size < 51; size += 2) {
        Label* plain = Label::createWithTTF("Armory 12345", kFont, static_cast<float>(size));
        Label* outlined = Label::createWithTTF("Shop 67890", kFont, static_cast<float>(size));
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(outlined, nullptr);
        outlined->enableOutline(Color4B::BLACK, 3);
    }
    AutoreleasePool::getInstance().clear();
    const size_t added = FontAtlasCache::getInstance()->getPages().pageCount() - pagesBefore;
    EXPECT_LE(added, 2u);
    EXPECT_LE(Texture2D::getLiveBytes() - bytesBefore,
              2 * static_cast<size_t>(GlyphPages::kPageSize) * GlyphPages::kPageSize * 4);
}

}  // namespace
}  // namespace engine
