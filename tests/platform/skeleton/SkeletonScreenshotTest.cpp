// The generated scout skeleton drawn by the software renderer in three poses of its bow-drawing
// animation (aiming low, level, high), the middle one in its red skin. Set QUIVERLINE_SCREENSHOT_DIR to
// also keep the picture there (docs/screenshots/skeleton_poses.png is made that way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SkeletonTestSupport.h"
#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"
#include "platform/engine/support/ScratchFolder.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

const std::string kFixtures = std::string(QUIVERLINE_FIXTURES_DIR) + "/skeleton/";

struct Pose {
    float x;          // points
    float dragShare;  // 0 aims straight down, 0.5 level, 1 straight up
    const char* skin;
    engine::Color4B body;
};

void expectColourNear(const engine::Image& image, int x, int yFromBottom, engine::Color4B expected,
                      const char* label) {
    const int row = image.getHeight() - 1 - yFromBottom;
    const uint8_t* p = image.getData().data() + (static_cast<size_t>(row) * image.getWidth() + x) * 4;
    const uint8_t want[3] = {expected.r, expected.g, expected.b};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(p[c], want[c], 8)
            << label << " channel " << c << " at (" << x << ", " << yFromBottom << ")";
    }
}

TEST(SkeletonScreenshotTest, ScoutInThreePosesOfDrawingTheBow) {
    engine::Director::getInstance()->reset();
    auto atlas = skeleton::Atlas::loadFile(kFixtures + "scout.atlas");
    ASSERT_TRUE(atlas);
    atlas->loadTextures(
        [](const std::string& path) { return engine::TextureCache::getInstance()->addImage(path); });
    ASSERT_NE(atlas->getPages()[0].texture, nullptr);
    skeleton::SkeletonJson reader(atlas.get());
    auto data = reader.readJsonFile(kFixtures + "scout.json");
    ASSERT_TRUE(data) << reader.getError();

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(0xD9, 0xF1, 0xFF, 255), 1280, 720));
    const engine::Color4B blue(0x3A, 0x7B, 0xD5, 255), red(0xC0, 0x39, 0x2B, 255),
        skin(0xF2, 0xC7, 0xA5, 255);
    const Pose poses[] = {{260, 0.2f, "blue", blue}, {640, 0.5f, "red", red}, {1020, 0.8f, "blue", blue}};
    for (const Pose& pose : poses) {
        skeleton::SkeletonNode* scout = skeleton::SkeletonNode::create(data.get());
        ASSERT_TRUE(scout->setSkin(pose.skin));
        scout->setPosition(pose.x, 150);
        scout->setScale(2.0f);
        scout->setAnimation(0, "idle", true);
        // The bow pose is scrubbed, never played: a still play head placed by hand.
        skeleton::TrackEntry* drag = scout->setAnimation(1, "drag", false);
        drag->setTimeScale(0.0f);
        drag->setTrackTime(pose.dragShare * drag->getAnimation().getDuration());
        scene->addChild(scout);
    }

    // A folder of this run's own: test programs run side by side and must not share a file.
    ScratchFolder folder;
    const std::string png = folder.path() + "skeleton_poses.png";
    ASSERT_TRUE(engine::renderSceneToPng(scene, 1, png));
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(png));
    ASSERT_EQ(image.getWidth(), 1280);
    for (const Pose& pose : poses) {
        const int x = static_cast<int>(pose.x);
        // Head centre: feet at 150, body bone 40 up, head bone 80 above it, the head 28 above that.
        expectColourNear(image, x, 150 + 2 * 148, skin, pose.skin);
        // Torso: 38 above the body bone, in the skin's colour.
        expectColourNear(image, x - 20, 150 + 2 * 78, pose.body, pose.skin);
    }
    if (const char* keep = std::getenv("QUIVERLINE_SCREENSHOT_DIR")) {
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "skeleton_poses.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    engine::Director::getInstance()->reset();
    engine::TextureCache::getInstance()->removeAllTextures();
}

}  // namespace
