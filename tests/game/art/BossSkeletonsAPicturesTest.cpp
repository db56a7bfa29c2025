// Bosses 1 to 10 at game size in two rows: breathing at rest above, in the middle of their attack
// below (bow drawn and aimed a little up; the salamander winding up its throw). Set
// QUIVERLINE_SCREENSHOT_DIR to keep the picture there (docs/screenshots/bosses_01_10.png is made
// this way). Drawn like the player's pictures: one director frame into the software rasteriser.
#include <cstdio>

#include "PictureSheet.h"
#include "PlayerSkeletonSupport.h"

namespace {

using PictureSheet::kSky;
using PictureSheet::kWidth;
using PictureSheet::near;

class BossSkeletonsAPicturesTest : public playerart::PlayerSkeletonTestBase {};

TEST_F(BossSkeletonsAPicturesTest, AllTenAtGameSizeAtRestAndMidAttack) {
    engine::Scene* scene = PictureSheet::skyScene();
    const float grounds[] = {395, 42};
    PictureSheet::addMeadows(scene, {grounds[0], grounds[1]}, 26);
    const float step = kWidth / 10.0f;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 10; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "boss_%02d", i + 1);
            skeleton::SkeletonNode* boss = cache().newAnim(name, 1.0f);
            ASSERT_NE(boss, nullptr) << name;
            ASSERT_TRUE(boss->setSkin("default"));
            const float x = step * (i + 0.42f);
            PictureSheet::holdStill(
                scene, boss, {x, grounds[row]},
                [row, i](skeleton::SkeletonNode& node) {
                    if (row == 0) {
                        playerart::poseAt(node, "idle", 0.3f * i, true);
                    } else if (i == 8) {
                        playerart::poseAt(node, "attack", 0.16f);  // the salamander, arm back to throw
                    } else {
                        playerart::poseDrag(node, 0.58f, "idle", 0.7f);
                    }
                },
                2 + (i % 2));
            PictureSheet::caption(scene, name, x, grounds[row] - 14, 16);
        }
    }
    const PictureSheet::Frame image = PictureSheet::render(scene, "bosses_01_10.png");
    // Every boss shows at head height (220 points above its feet), and the sky shows above them.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 10; ++i) {
            bool drawn = false;
            for (int dx = -30; dx <= 40 && !drawn; dx += 2) {
                drawn = !near(image.at(step * (i + 0.42f) + dx, grounds[row] + 220), kSky, 12);
            }
            EXPECT_TRUE(drawn) << "boss " << i + 1 << " row " << row;
        }
    }
    EXPECT_TRUE(near(image.at(640, 712), kSky, 6));
}

}  // namespace
