// The shop's skeletons in one picture, drawn from the real assets by the software rasteriser over a
// dimmed field like the one the reward popup opens on: a bronze bow chest opening frame by frame and
// then glowing open in its loop, every chest closed, and each promo pack's card in the shop, its
// badge for the menu and its sold-out look. With QUIVERLINE_SCREENSHOT_DIR set the frame is kept as
// shop_skeletons.png (docs/screenshots/shop_skeletons.png is made that way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "platform/engine/LayerColor.h"

namespace {

using engine::Color4B;
using engine::Vec2;

skeleton::SkeletonNode* posed(engine::Node* parent, const std::string& name, const std::string& skin,
                              const char* animation, float seconds, const Vec2& at, float scale) {
    skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
    PictureSheet::holdStill(parent, node, at, [&](skeleton::SkeletonNode& n) {
        EXPECT_TRUE(n.setSkin(skin)) << name << " " << skin;
        n.setToSetupPose();
        skeleton::TrackEntry* entry = n.setAnimation(0, animation, false);
        EXPECT_NE(entry, nullptr) << name << " " << animation;
        if (!entry) return;
        entry->setTimeScale(0.0f);
        entry->setTrackTime(seconds);
        n.update(0.0f);
    });
    if (node) node->setScale(scale);
    return node;
}

const char* const kChests[] = {
    "bow_bronze_chest", "bow_silver_chest",   "bow_gold_chest",     "hat_bronze_chest",
    "hat_silver_chest", "hat_gold_chest",     "armor_bronze_chest", "armor_silver_chest",
    "armor_gold_chest", "arrow_bronze_chest", "arrow_silver_chest", "arrow_gold_chest",
};
const char* const kPacks[] = {"starter_pack", "daily_pack", "hero_pack", "legend_pack", "supply_pack"};

// Where things stand, in points of the 1280 x 720 picture (y up).
constexpr float kOpeningY = 610, kChestsY = 455, kCardsY = 285, kBadgesY = 95;

engine::Scene* buildScene() {
    engine::Scene* scene = engine::Scene::create();
    // The dimmed field the popups open over, lighter behind the cards as the shop's parchment is.
    scene->addChild(engine::LayerColor::create(Color4B(0x3A, 0x2C, 0x48, 255), PictureSheet::kWidth,
                                               PictureSheet::kHeight));
    engine::LayerColor* shop =
        engine::LayerColor::create(Color4B(0x8A, 0x5A, 0x2B, 255), PictureSheet::kWidth, 390);
    scene->addChild(shop, 1);

    // The opening, one frame a column, then the loop the popup switches to (skin "default").
    const float times[] = {0.16f, 0.27f, 0.31f, 0.56f, 0.66f, 0.79f, 0.9f, 1.2f};
    for (int i = 0; i < 8; ++i) {
        const float x = 70.0f + 132.0f * i;
        posed(scene, "Chest", "bow_bronze_chest", "effect", times[i], Vec2(x, kOpeningY - 20), 0.3f);
        PictureSheet::caption(scene, std::to_string(times[i]).substr(0, 4) + " s", x, kOpeningY - 80, 14);
    }
    posed(scene, "Chest", "default", "effect", 0.0f, Vec2(1130, kOpeningY - 20), 0.3f);
    posed(scene, "Chest", "default", "effect", 0.6f, Vec2(1230, kOpeningY - 20), 0.3f);
    PictureSheet::caption(scene, "loop 0 s", 1130, kOpeningY - 80, 14);
    PictureSheet::caption(scene, "0.6 s", 1230, kOpeningY - 80, 14);

    // Every chest, landed and closed.
    for (int i = 0; i < 12; ++i)
        posed(scene, "Chest", kChests[i], "effect", 0.45f, Vec2(60.0f + 105.0f * i, kChestsY), 0.4f);

    // Each pack: its card in the shop, and under it the menu's badge and the sold-out card.
    for (int i = 0; i < 5; ++i) {
        const std::string name = std::string(kPacks[i]) + "_shop";
        const float x = 128.0f + 256.0f * i;
        posed(scene, name, "shop", "animation", 0.0f, Vec2(x, kCardsY), 0.44f);
        posed(scene, name, "mainmenu", "animation", 0.0f, Vec2(x - 62, kBadgesY), 0.36f);
        posed(scene, name, "shop", "inactive", 0.0f, Vec2(x + 62, kBadgesY), 0.22f);
    }
    return scene;
}

TEST(ShopSkeletonsPicturesTest, ChestsOpeningAndThePromoCardsOverThePopupsField) {
    ArtAssets assets;
    PictureSheet::Frame image = PictureSheet::render(buildScene(), "shop_skeletons.png");
    // A closed chest's wood shows at its middle; the light of the open one is bright and warm.
    const Color4B wood = image.at(60, kChestsY - 22);
    EXPECT_GT(wood.r, wood.b + 40) << "wood, not the field";
    const Color4B light = image.at(1130, kOpeningY + 15);
    EXPECT_GT(light.r, 200);
    EXPECT_GT(light.g, 170);
    // The starter pack's ribbon is its green; the sold-out card's wooden rim has lost its colour.
    const Color4B ribbon = image.at(128 + 0.44f * 190, kCardsY + 0.44f * 150);
    EXPECT_GT(ribbon.g, ribbon.r + 40);
    const Color4B rim = image.at(128 + 62 + 0.22f * 250, kBadgesY);
    EXPECT_LT(std::abs(rim.r - rim.g), 14);
    EXPECT_LT(std::abs(rim.g - rim.b), 14);
}

}  // namespace
