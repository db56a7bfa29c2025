// An outlined face draws through its plain twin's open font: each keeps its own look whichever
// rasterises a glyph first, and both share the twin's metrics and pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/FontAtlas.h"
#include "platform/engine/FontAtlasCache.h"

namespace engine {
namespace {

const std::string kFont = std::string(QUIVERLINE_SOURCE_DIR) + "/assets/fonts/Lato-Regular.ttf";

TEST(FontAtlasTest, OutlinedAndPlainTwinsKeepTheirOwnInkInEitherOrder) {
    struct Case {
        int size;
        int outline;
        bool outlinedFirst;
    };
    // Sizes no other test asks for, so each case meets the two atlases fresh.
    const Case cases[] = {{43, 3, true}, {47, 3, false}, {53, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        FontAtlasCache* cache = FontAtlasCache::getInstance();
        FontAtlas* outlined = cache->getAtlas(kFont, c.size, false, c.outline);
        FontAtlas* plain = cache->getAtlas(kFont, c.size, false, 0);
        ASSERT_NE(outlined, nullptr);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(outlined, plain);
        EXPECT_EQ(outlined->outline(), c.outline);
        EXPECT_EQ(plain->outline(), 0);
        EXPECT_FLOAT_EQ(outlined->ascent(), plain->ascent());
        EXPECT_FLOAT_EQ(outlined->lineSkip(), plain->lineSkip());
        for (uint32_t codepoint : {U'O', U'l', U'W'}) {
            FontAtlas::Glyph thick, thin;
            if (c.outlinedFirst) {
                thick = outlined->glyph(codepoint);
                thin = plain->glyph(codepoint);
            } else {
                thin = plain->glyph(codepoint);
                thick = outlined->glyph(codepoint);
            }
            ASSERT_GE(thick.page, 0);
            ASSERT_GE(thin.page, 0);
            EXPECT_EQ(outlined->page(thick.page), plain->page(thick.page));
            // The outline grows the ink by its width on every side (a pixel of rounding).
            EXPECT_NEAR(thick.pixels.size.width, thin.pixels.size.width + 2 * c.outline, 1.0f);
            EXPECT_NEAR(thick.pixels.size.height, thin.pixels.size.height + 2 * c.outline, 1.0f);
            EXPECT_FLOAT_EQ(thick.advance, thin.advance);
        }
        // A glyph the plain face draws after the outlined one is as thin as the first was.
        const FontAtlas::Glyph& later = plain->glyph(U'H');
        const FontAtlas::Glyph& laterOutlined = outlined->glyph(U'H');
        EXPECT_NEAR(laterOutlined.pixels.size.width, later.pixels.size.width + 2 * c.outline, 1.0f);
    }
}

}  // namespace
}  // namespace engine
