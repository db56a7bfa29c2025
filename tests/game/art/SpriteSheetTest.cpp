// The battle sheet (images/ingame.plist) and the trail streaks hold what the battle code asks for:
// every frame by name at its size, a frame for every arrow of the catalogue that its body fits in,
// pictures where the sheet says they are, streaks that fade toward their old end; and the files are
// what their sources give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "ArtAssets.h"
#include "GeneratorCheck.h"
#include "game/app/JSONParser.h"
#include "game/app/Utils.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"

namespace {

class SpriteSheetTest : public ::testing::Test {
protected:
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    static const engine::ValueMap& arrows() {
        static const engine::Value catalogue = JSONParser::valueFromFile("configs/arrows.json");
        return catalogue.asValueMap();
    }
    ArtAssets assets;
};

TEST_F(SpriteSheetTest, EveryNamedFrameIsThereAtItsSize) {
    const struct {
        const char* name;
        float width, height;  // points
    } frames[] = {
        {"hp_bar.png", 100, 12},
        {"hp_bar_bg.png", 104, 16},
        {"dot.png", 10, 10},
        {"lightingSeg.png", 64, 32},
        {"ground_grass.png", 256, 64},
        {"ground_stone.png", 256, 64},
        {"platform_wood.png", 200, 40},
        {"crystal.png", 64, 96},
        {"player_platform.png", 120, 14},
        // The bosses' arrows (tools/art/sprites/README.md lists them for their bullet shapes);
        // boss 12's is its laser beam.
        {"arrow_boss_01", 64, 12},
        {"arrow_boss_02", 68, 14},
        {"arrow_boss_03", 68, 12},
        {"arrow_boss_04", 72, 14},
        {"arrow_boss_05", 68, 14},
        {"arrow_boss_06", 68, 14},
        {"arrow_boss_07", 68, 14},
        {"arrow_boss_08", 70, 16},
        {"arrow_boss_09", 68, 12},
        {"arrow_boss_10", 68, 14},
        {"arrow_boss_11", 68, 14},
        {"arrow_boss_12", 160, 16},
        {"arrow_boss_13", 64, 12},
        {"arrow_boss_14", 72, 14},
        {"arrow_boss_15", 68, 14},
        {"arrow_boss_16", 68, 14},
        {"arrow_boss_17", 68, 14},
        {"arrow_boss_18", 72, 16},
        {"arrow_boss_19", 68, 14},
        {"arrow_boss_20", 72, 14},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        engine::SpriteFrame* found = frame(f.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getOriginalSize().width, f.width);
        EXPECT_EQ(found->getOriginalSize().height, f.height);
    }
    // The bar's fill sits inside its frame with the same border on every side.
    const engine::Size fill = frame("hp_bar.png")->getOriginalSize();
    const engine::Size back = frame("hp_bar_bg.png")->getOriginalSize();
    EXPECT_EQ(back.width - fill.width, back.height - fill.height);
}

TEST_F(SpriteSheetTest, EveryCatalogueArrowHasAFrameItsBodyFitsIn) {
    const engine::ValueMap& defaults = arrows().at("default").asValueMap();
    const engine::ValueMap& config = arrows().at("config").asValueMap();
    ASSERT_FALSE(config.empty());
    for (const auto& [id, entry] : config) {
        SCOPED_TRACE(id);
        engine::SpriteFrame* found = frame(id);
        ASSERT_NE(found, nullptr);
        // The sprite is centred on the arrow's node, so its body reaches half the frame each way.
        const engine::Size size = found->getOriginalSize();
        const engine::ValueMap& own = entry.asValueMap();
        const engine::ValueMap& shapeFrom = own.count("bullet_shape") ? own : defaults;
        float minX = 0, maxX = 0, maxY = 0;
        for (const engine::Value& point : shapeFrom.at("bullet_shape").asValueVector()) {
            const engine::ValueVector& xy = point.asValueVector();
            minX = std::min(minX, xy[0].asFloat());
            maxX = std::max(maxX, xy[0].asFloat());
            maxY = std::max(maxY, std::abs(xy[1].asFloat()));
        }
        // The tip of the shape is the tip of the picture, which points right.
        EXPECT_NEAR(maxX, size.width / 2, 2.0f);
        EXPECT_GE(-minX, size.width / 2 - 6);
        EXPECT_LE(maxY, size.height / 2);
        EXPECT_LE(Utils::getFloat(own, "bullet_radius"), size.height / 2);
    }
}

TEST_F(SpriteSheetTest, FramesShowTheirPictureAndNothingSpillsBetweenThem) {
    engine::Image page;
    ASSERT_TRUE(page.initWithImageFile("images/ingame.png"));
    auto alpha = [&page](int x, int y) {
        if (x < 0 || y < 0 || x >= page.getWidth() || y >= page.getHeight()) return 0;
        return static_cast<int>(page.getData()[(static_cast<size_t>(y) * page.getWidth() + x) * 4 + 3]);
    };
    std::set<std::string> names = {"hp_bar.png",      "hp_bar_bg.png",     "dot.png",
                                   "lightingSeg.png", "ground_grass.png",  "ground_stone.png",
                                   "crystal.png",     "platform_wood.png", "player_platform.png"};
    for (const auto& [id, entry] : arrows().at("config").asValueMap()) names.insert(id);
    for (int boss = 1; boss <= 20; ++boss)
        names.insert((boss < 10 ? "arrow_boss_0" : "arrow_boss_") + std::to_string(boss));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::SpriteFrame* found = frame(name);
        ASSERT_NE(found, nullptr);
        ASSERT_FALSE(found->isRotated());
        const engine::Rect r = found->getRect();
        const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
        const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
        int solid = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) solid += alpha(x, y) > 128;
        }
        EXPECT_GT(solid, w * h / 20) << "the frame is mostly empty";
        // The ring of pixels just outside the frame is clear: a neighbour never bleeds in.
        int spilled = 0;
        for (int x = x0 - 1; x <= x0 + w; ++x) spilled += (alpha(x, y0 - 1) > 0) + (alpha(x, y0 + h) > 0);
        for (int y = y0; y < y0 + h; ++y) spilled += (alpha(x0 - 1, y) > 0) + (alpha(x0 + w, y) > 0);
        EXPECT_EQ(spilled, 0);
    }
}

TEST_F(SpriteSheetTest, EveryTrailOfTheCatalogueDecodesAndFadesTowardItsOldEnd) {
    std::set<std::string> tails;
    for (const auto& [id, entry] : arrows().at("config").asValueMap()) {
        const std::string tail = Utils::getString(entry.asValueMap(), "tail_image");
        if (!tail.empty()) tails.insert(tail);
    }
    EXPECT_GE(tails.size(), 6u);
    for (const std::string& tail : tails) {
        SCOPED_TRACE(tail);
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile("images/" + tail + ".png"));
        ASSERT_GT(image.getWidth(), 1);
        // The streak's texture runs from its oldest point (left) to the arrow (right).
        auto columnAlpha = [&image](int x) {
            int sum = 0;
            for (int y = 0; y < image.getHeight(); ++y) {
                sum += image.getData()[(static_cast<size_t>(y) * image.getWidth() + x) * 4 + 3];
            }
            return sum;
        };
        EXPECT_LT(columnAlpha(0) * 4, columnAlpha(image.getWidth() - 1));
    }
}

TEST_F(SpriteSheetTest, SheetTextIsWhatItsSourcesGive) {
    GeneratorCheck::run("tools/art/sprites/make_sheet.py --check", {"python3"});
}

}  // namespace
