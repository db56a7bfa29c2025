// Hit boxes from skeleton slots: the box around a posed attachment, and its polygon as Box2D metres
// or as points, placed at an offset and mirrored by the node's x scale.
#include "game/app/SkeletonSlotUtils.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

// A 40 x 20 box whose centre sits 30 points along a bone turned 90 degrees clockwise.
const char* kRig = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 64, "rotation": 90}],
  "slots": [{"name": "box", "bone": "arm", "attachment": "box"}, {"name": "empty", "bone": "arm"}],
  "skins": {"default": {"box": {"box": {"type": "box", "points": [[10, -10], [50, -10], [50, 10], [10, 10]]}}}}
})";

class SkeletonSlotUtilsTest : public ::testing::Test {
protected:
    SkeletonSlotUtilsTest() : data(skeleton::SkeletonJson(nullptr).readJson(kRig, "rig.json")), body(*data) {}

    std::unique_ptr<skeleton::SkeletonData> data;
    skeleton::Skeleton body;
};

TEST_F(SkeletonSlotUtilsTest, BoxSurroundsThePosedAttachment) {
    engine::Rect rect(1, 2, 3, 4);
    Utils::getBoxForSlot(body.findSlot("box"), rect);
    // Turned clockwise the box hangs below the bone's origin: x -10..10, y 64-50..64-10.
    EXPECT_NEAR(rect.origin.x, -10.0f, 1e-4f);
    EXPECT_NEAR(rect.origin.y, 14.0f, 1e-4f);
    EXPECT_NEAR(rect.size.width, 20.0f, 1e-4f);
    EXPECT_NEAR(rect.size.height, 40.0f, 1e-4f);
    engine::Rect untouched(1, 2, 3, 4);
    Utils::getBoxForSlot(nullptr, untouched);
    Utils::getBoxForSlot(body.findSlot("empty"), untouched);
    EXPECT_EQ(untouched, engine::Rect(1, 2, 3, 4));
}

TEST_F(SkeletonSlotUtilsTest, PolygonInMetresAndPointsIsPlacedAndMirrored) {
    skeleton::Slot* slot = body.findSlot("box");
    const engine::Vec2 offset(320, 96);
    b2Vec2* metres = Utils::getPolygonBodyPoint(slot, slot->getAttachment(), offset, -1.0f);
    ASSERT_NE(metres, nullptr);
    // The first vertex (10, -10) of the bone lands at (-10, 54) in the skeleton, mirrored to x 10.
    EXPECT_FLOAT_EQ(metres[0].x, (320.0f + 10.0f) / 32.0f);
    EXPECT_FLOAT_EQ(metres[0].y, (54.0f + 96.0f) / 32.0f);
    EXPECT_FLOAT_EQ(metres[2].x, (320.0f - 10.0f) / 32.0f);
    EXPECT_FLOAT_EQ(metres[2].y, (14.0f + 96.0f) / 32.0f);
    delete[] metres;

    const engine::ValueVector points = Utils::getPolygonBody(slot, slot->getAttachment(), offset, 1.0f);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FLOAT_EQ(points[0].asValueVector()[0].asFloat(), 320.0f - 10.0f);
    EXPECT_FLOAT_EQ(points[0].asValueVector()[1].asFloat(), 96.0f + 54.0f);

    EXPECT_EQ(Utils::getPolygonBodyPoint(nullptr, slot->getAttachment(), offset, 1.0f), nullptr);
    EXPECT_EQ(Utils::getPolygonBodyPoint(slot, nullptr, offset, 1.0f), nullptr);
    EXPECT_TRUE(Utils::getPolygonBody(slot, nullptr, offset, 1.0f).empty());
}

}  // namespace
