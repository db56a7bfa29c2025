// The ordinary enemies and the two boss minions drawn by our rasteriser at game size: all twelve in
// a row standing idle, and again mid-release, on a sky with a strip of meadow. Set
// QUIVERLINE_SCREENSHOT_DIR to keep the picture there (docs/screenshots/enemies.png is made this
// way). Enemies are drawn facing left, as the battle shows them across from the player.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "ArtAssets.h"
#include "PictureSheet.h"

namespace {

using PictureSheet::kOutline;
using PictureSheet::kSky;
using PictureSheet::kWidth;
using PictureSheet::near;

const char* const kNames[] = {"goblin",          "goblin_scout", "bandit", "mushroom",    "imp",
                              "frost_elf",       "orc",          "hunter", "twin_archer", "knight",
                              "boss_19_trooper", "boss_17_drone"};

void caption(engine::Scene* scene, const std::string& text, float x, float y) {
    PictureSheet::caption(scene, text, x, y, 15);
}

// Short enough to fit under one figure: the minions go by what they are.
std::string label(const std::string& name) {
    if (name == "boss_19_trooper") return "trooper";
    if (name == "boss_17_drone") return "drone";
    return name;
}

// The skeleton at (x, y) facing left, posed and then held still while the frame draws. The drone's
// origin is its centre: it hovers 60 points over its spot.
skeleton::SkeletonNode* place(engine::Scene* scene, const std::string& name, float x, float y,
                              bool releasing) {
    const bool drone = name == "boss_17_drone";
    return PictureSheet::holdStill(
        scene, ArtAssets::spine().newAnim(name, 1.0f), {x, drone ? y + 60.0f : y},
        [&](skeleton::SkeletonNode& node) {
            node.setScaleX(-1.0f);
            node.setSkin(drone || name.rfind("boss_", 0) == 0 ? "default" : "armor_00");
            node.setAnimation(0, "idle", true)->setTrackTime(0.6f);
            if (releasing) {
                skeleton::TrackEntry* shot = node.setAnimation(1, "attack", false);
                shot->setTrackTime(0.05f);
            }
            node.update(0.0f);
        });
}

TEST(EnemySkeletonPicturesTest, AllTwelveIdleAndMidRelease) {
    ArtAssets assets;
    engine::Scene* scene = PictureSheet::skyScene();
    const float grounds[] = {420.0f, 70.0f};
    PictureSheet::addMeadows(scene, {grounds[0], grounds[1]}, 34);
    const int count = static_cast<int>(std::size(kNames));
    const float step = static_cast<float>(kWidth) / count;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < count; ++i) {
            const float x = step * (i + 0.5f);
            ASSERT_NE(place(scene, kNames[i], x, grounds[row], row == 1), nullptr) << kNames[i];
            if (row == 0) caption(scene, label(kNames[i]), x, grounds[row] - 17);
        }
    }
    caption(scene, "idle", 40, 690);
    caption(scene, "mid-release", 60, 340);

    const PictureSheet::Frame frame = PictureSheet::render(scene, "enemies.png");
    // Each figure stands on its spot: the column over it holds outline colour, and the sky shows
    // between the heads of neighbours, well above the shoulders.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(step * (i + 0.5f));
            bool outline = false;
            for (int dx = -12; dx <= 12 && !outline; dx += 2) {
                for (int y = 20; y < 140 && !outline; y += 2) {
                    outline = near(frame.at(x + dx, static_cast<int>(grounds[row]) + y), kOutline, 30);
                }
            }
            EXPECT_TRUE(outline) << kNames[i] << (row ? " releasing" : " idle");
        }
    }
    EXPECT_TRUE(near(frame.at(kWidth / 2, 700), kSky, 6));
}

}  // namespace
