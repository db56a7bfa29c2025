// Poses and parts of a skeleton instance: bone transforms down the chain, bounding boxes in skeleton
// and world space under turns and mirroring, skins falling back to the default, setup poses.
#include "platform/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "platform/engine/Director.h"
#include "platform/skeleton/PointAttachment.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

using engine::Vec2;

// Compares vertices by position in the list, so a polygon with the right corners in another order
// fails. The size check returns before the loop could index past the shorter list, but it leaves
// just this helper: the calling test goes on.
void expectPolygon(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected, const char* label) {
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(actual[i].fuzzyEquals(expected[i], 1e-3f))
            << label << " vertex " << i << ": (" << actual[i].x << ", " << actual[i].y << ") expected ("
            << expected[i].x << ", " << expected[i].y << ")";
    }
}

// Turns one joint after the other on the same instance, so the second pose builds on the first. At
// setup the box's local 90 to 110 is moved by the elbow's x of 100 to 190 to 210.
TEST(SkeletonPoseTest, BoundingBoxFollowsTheTurnsOfEveryBoneAboveIt) {
    auto data = skeletontest::read(skeletontest::kArm);
    skeleton::Skeleton arm(*data);
    skeleton::Slot& hand = *arm.findSlot("hand");
    expectPolygon(hand.computeWorldVertices(), {{190, -10}, {210, -10}, {210, 10}, {190, 10}}, "at setup");

    // The elbow turns 90 degrees clockwise: the forearm points down, +x of its space goes to -y.
    data->findAnimation("bend")->apply(arm, 1.0f);
    // The animation changes the bone's local rotation; the world transforms have to be recomputed
    // before the vertices are read.
    arm.updateWorldTransform();
    // A clockwise quarter turn takes (x, y) to (y, -x). The first corner (90, -10) becomes (-10,
    // -90), and adding the elbow at (100, 0) gives (90, -90).
    expectPolygon(hand.computeWorldVertices(), {{90, -90}, {90, -110}, {110, -110}, {110, -90}},
                  "elbow bent");
    // Positive angles turn clockwise although y points up, so the downward forearm reads +90 and
    // not -90.
    EXPECT_NEAR(arm.findBone("lower")->getWorldRotation(), 90.0f, 1e-3f);

    // The shoulder turns another 90: the whole arm now points to -x, the box hangs below the elbow.
    arm.findBone("upper")->rotation = 90.0f;
    arm.updateWorldTransform();
    // The same quarter turn is applied to the previous result about the shoulder at the origin:
    // (90, -90) becomes (-90, -90), and the elbow moves from (100, 0) to (0, -100).
    expectPolygon(hand.computeWorldVertices(), {{-90, -90}, {-110, -90}, {-110, -110}, {-90, -110}},
                  "shoulder and elbow bent");
    // The lower bone is now turned by 180 degrees, so its local (100, 0) points to -x from the
    // elbow at (0, -100). Converting the result back must give the starting point.
    const Vec2 grip = arm.findBone("lower")->localToWorld(Vec2(100, 0));
    EXPECT_TRUE(grip.fuzzyEquals(Vec2(-100, -100), 1e-3f));
    EXPECT_TRUE(arm.findBone("lower")->worldToLocal(grip).fuzzyEquals(Vec2(100, 0), 1e-3f));
}

TEST(SkeletonPoseTest, MirroredNodeMirrorsTheWorldBoxButNotTheSkeletonSpaceBox) {
    engine::Director::getInstance()->reset();
    auto data = skeletontest::read(skeletontest::kArm);
    skeletontest::NodesGoFirst nodesGoFirst;
    skeleton::SkeletonNode* node = skeleton::SkeletonNode::create(data.get());
    ASSERT_NE(node, nullptr);
    node->setPosition(640, 100);
    node->setScaleX(-1.0f);
    // The track time is placed by hand at the end of the one second animation, and the update with
    // a step of zero then poses the skeleton without moving time on.
    node->setAnimation(0, "bend", false)->setTrackTime(1.0f);
    node->update(0.0f);
    skeleton::Slot& hand = *node->findSlot("hand");
    // These vertices leave out the node's position and scale, so they match the bent elbow of the
    // plain skeleton. A caller who needs world space converts them, as the loop below does.
    const std::vector<Vec2> skeletonSpace = node->getBoundingBoxVertices(hand);
    expectPolygon(skeletonSpace, {{90, -90}, {90, -110}, {110, -110}, {110, -90}}, "skeleton space");
    std::vector<Vec2> world;
    for (const Vec2& v : skeletonSpace) world.push_back(node->convertToWorldSpace(v));
    // World x is 640 - x and world y is 100 + y: the corner (90, -90) lands at (550, 10).
    expectPolygon(world, {{550, 10}, {550, -10}, {530, -10}, {530, 10}}, "world, facing left");
    EXPECT_TRUE(node->getBoundingBoxVertices(*node->findSlot("upper")).empty()) << "a region is no box";
}

TEST(SkeletonPoseTest, NegativeBoneScaleMirrorsWhatHangsBelowIt) {
    auto data = skeletontest::read(skeletontest::kArm);
    skeleton::Skeleton arm(*data);
    // The scale acts on the space the lower bone hangs in. Its elbow moves from (100, 0) to (-100,
    // 0) and its own x axis flips too, so 190 becomes -190 while y stays as it was.
    arm.findBone("upper")->scaleX = -1.0f;
    arm.updateWorldTransform();
    expectPolygon(arm.findSlot("hand")->computeWorldVertices(),
                  {{-190, -10}, {-210, -10}, {-210, 10}, {-190, 10}}, "mirrored upper arm");
}

// Slot "body" exists only in the two named skins; "head" and "bow" only in the default skin, which
// the "red" skin overrides for "bow".
const char* kTwoSkins = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "head", "bone": "root", "attachment": "head"},
            {"name": "bow", "bone": "root", "attachment": "bow"}],
  "skins": {
    "default": {"head": {"head": {"width": 10, "height": 10}},
                "bow": {"bow": {"width": 4, "height": 40}, "bow_long": {"width": 4, "height": 60}}},
    "red": {"body": {"body": {"width": 30, "height": 50}}, "bow": {"bow": {"width": 6, "height": 40}}},
    "blue": {"body": {"body": {"width": 32, "height": 52}}}
  }
})";

// Width from the first two local corners, bottom left and bottom right, with 0 for an empty slot.
// It needs an attachment with at least two vertices. The skins above use different widths for the
// same slot, so the number tells which skin an attachment came from.
float widthOf(const skeleton::Slot& slot) {
    const skeleton::Attachment* attachment = slot.getAttachment();
    if (!attachment) return 0.0f;
    return attachment->getLocalVertices()[1].x - attachment->getLocalVertices()[0].x;
}

TEST(SkeletonPoseTest, SkinsShowTheirOwnAttachmentsAndFallBackToTheDefault) {
    auto data = skeletontest::read(kTwoSkins);
    skeleton::Skeleton body(*data);
    skeleton::Slot& torso = *body.findSlot("body");
    skeleton::Slot& head = *body.findSlot("head");
    skeleton::Slot& bow = *body.findSlot("bow");
    const struct {
        const char* skin;
        float torso, head, bow;
    } cases[] = {
        {"", 0, 10, 4},       // default only: no body at all
        {"red", 30, 10, 6},   // its own body and bow, the default head
        {"blue", 32, 10, 4},  // its own body, the default head and bow
        {"", 0, 10, 4},       // back again
    };
    // One instance goes through all the rows, so each row also checks that the skin before it has
    // let go: from red to blue the bow must drop from 6 back to 4.
    for (const auto& c : cases) {
        ASSERT_TRUE(body.setSkin(c.skin)) << c.skin;
        EXPECT_FLOAT_EQ(widthOf(torso), c.torso) << "skin '" << c.skin << "' body";
        EXPECT_FLOAT_EQ(widthOf(head), c.head) << "skin '" << c.skin << "' head";
        EXPECT_FLOAT_EQ(widthOf(bow), c.bow) << "skin '" << c.skin << "' bow";
    }
    // Red is chosen first so that the torso has a width of 30 that a failed change could lose.
    ASSERT_TRUE(body.setSkin("red"));
    EXPECT_FALSE(body.setSkin("green"));
    EXPECT_FLOAT_EQ(widthOf(torso), 30) << "an unknown skin changes nothing";
}

TEST(SkeletonPoseTest, AttachmentsChangeByNameAndReturnWithTheSetupPose) {
    auto data = skeletontest::read(kTwoSkins);
    skeleton::Skeleton body(*data);
    skeleton::Slot& bow = *body.findSlot("bow");
    EXPECT_TRUE(body.setAttachment("bow", "bow_long"));
    EXPECT_FLOAT_EQ(widthOf(bow), 4);
    // Both bows are 4 wide, so the height has to tell them apart: the top right corner of the 60
    // high one is at y 30, that of the 40 high one would be at 20.
    EXPECT_EQ(bow.getAttachment()->getLocalVertices()[2].y, 30.0f);
    // A name the slot does not have and a slot that does not exist are both refused with false.
    EXPECT_FALSE(body.setAttachment("bow", "bow_missing"));
    EXPECT_FALSE(body.setAttachment("quiver", "bow"));
    EXPECT_EQ(bow.getAttachmentKey(), "bow_long") << "failed changes leave the slot alone";
    EXPECT_TRUE(body.setAttachment("bow", ""));
    EXPECT_EQ(bow.getAttachment(), nullptr);
    // Colour and attachment are both away from their setup values here, so the reset has to
    // restore the two of them. The skeleton text gives this slot no colour, and its setup colour
    // is white.
    bow.color = engine::Color4B(1, 2, 3, 4);
    body.setSlotsToSetupPose();
    EXPECT_EQ(bow.getAttachmentKey(), "bow");
    EXPECT_EQ(bow.color, engine::Color4B::WHITE);
}

TEST(SkeletonPoseTest, PointAttachmentGivesAPositionAndDirection) {
    auto data = skeletontest::read(skeletontest::kArm);
    skeleton::Skeleton arm(*data);
    ASSERT_TRUE(arm.setAttachment("hand", "grip"));
    // The cast itself checks nothing; the kind is asserted before the point's own accessors are
    // used.
    const auto* grip = static_cast<const skeleton::PointAttachment*>(arm.findSlot("hand")->getAttachment());
    ASSERT_EQ(grip->getKind(), skeleton::Attachment::Kind::POINT);
    // Position and rotation are in the bone's space, as written in the skeleton text. The bone's
    // offset of 100 appears in the world vertices below, where a point gives a single vertex at
    // (200, 0).
    EXPECT_EQ(grip->getPosition(), Vec2(100, 0));
    EXPECT_FLOAT_EQ(grip->getRotation(), 90.0f);
    expectPolygon(arm.findSlot("hand")->computeWorldVertices(), {{200, 0}}, "grip");
}

}  // namespace
