// What a skeleton node submits: one quad per shown region in draw order, coloured by slot and node,
// mirrored by a negative scale, batched while texture and blend stay the same.
#include "platform/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "platform/engine/Director.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/support/RecordingRenderer.h"
#include "platform/skeleton/Atlas.h"

namespace {

using engine::Vec2;

// Every test starts from a reset Director, and TearDown empties the autorelease pool so that nodes
// made by one test do not live on into the next.
class SkeletonNodeDrawTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

    // Visits the node directly, with no scene around it and no update first, so the pose is the
    // one the node was created with plus what the test changed. The parent transform is the
    // identity, so recorded vertices are skeleton space moved by the node's own position and
    // scale.
    void draw(skeleton::SkeletonNode* node) {
        renderer.beginFrame(engine::Size(1280, 720));
        node->visit(renderer, engine::AffineTransform::IDENTITY);
    }

    RecordingRenderer renderer;
};

TEST_F(SkeletonNodeDrawTest, RegionsBecomeColouredQuadsWhereTheNodeStands) {
    auto data = skeletontest::read(skeletontest::kArm);
    skeletontest::NodesGoFirst nodesGoFirst;
    skeleton::SkeletonNode* node = skeleton::SkeletonNode::create(data.get());
    node->setPosition(100, 50);
    node->setColor(engine::Color3B(255, 128, 255));
    node->setOpacity(128);
    draw(node);
    ASSERT_EQ(renderer.calls.size(), 1u) << "two untextured regions, one call; the box is not drawn";
    const RecordingRenderer::Call& call = renderer.calls[0];
    ASSERT_EQ(call.vertices.size(), 8u);
    // Two triangles for each quad. The second quad repeats the pattern shifted by 4 because both
    // quads share one vertex list.
    EXPECT_EQ(call.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Corners run bottom left, bottom right, top right, top left. The upper region is 100 x 20
    // centred at x 50, so it spans 0 to 100 by -10 to 10, and the node at (100, 50) moves that to
    // 100 to 200 by 40 to 60. The lower bone starts 100 further along x.
    const Vec2 upper[4] = {{100, 40}, {200, 40}, {200, 60}, {100, 60}};
    const Vec2 lower[4] = {{200, 40}, {300, 40}, {300, 60}, {200, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(call.vertices[i].position.fuzzyEquals(upper[i], 1e-3f)) << "upper corner " << i;
        EXPECT_TRUE(call.vertices[4 + i].position.fuzzyEquals(lower[i], 1e-3f)) << "lower corner " << i;
    }
    EXPECT_EQ(call.vertices[0].color, engine::Color4B(255, 128, 255, 128)) << "white slot times the node";
    // The slot's alpha 0x80 is 128, and 128 * 128 / 255 gives 64. Red stays at 255, so the colour
    // is not premultiplied by its alpha.
    EXPECT_EQ(call.vertices[4].color, engine::Color4B(255, 0, 0, 64)) << "red half-clear slot times the node";
    // v grows downwards: the bottom left corner has v 1 and the top right has v 0. A region
    // without a texture still gets the full 0 to 1 range.
    EXPECT_EQ(call.vertices[0].texCoord, Vec2(0, 1));
    EXPECT_EQ(call.vertices[2].texCoord, Vec2(1, 0));
}

TEST_F(SkeletonNodeDrawTest, NegativeScaleMirrorsTheQuadsAndClearSlotsAreSkipped) {
    auto data = skeletontest::read(skeletontest::kArm);
    skeletontest::NodesGoFirst nodesGoFirst;
    skeleton::SkeletonNode* node = skeleton::SkeletonNode::create(data.get());
    node->setPosition(640, 0);
    node->setScaleX(-1.0f);
    // A slot with zero alpha must add no vertices at all, rather than an invisible quad.
    node->findSlot("lower")->color.a = 0;
    draw(node);
    ASSERT_EQ(renderer.calls.size(), 1u);
    ASSERT_EQ(renderer.calls[0].vertices.size(), 4u) << "only the upper arm shows";
    // Vertex 1 is still the region's own bottom right, (100, -10), which lands at 640 - 100 = 540.
    // Mirroring moves the corners but does not reorder them.
    EXPECT_TRUE(renderer.calls[0].vertices[1].position.fuzzyEquals(Vec2(540, -10), 1e-3f));
}

TEST_F(SkeletonNodeDrawTest, CallsBreakWhereTextureOrBlendChangesAndKeepDrawOrder) {
    std::string error;
    auto atlas = skeleton::Atlas::parse(R"({"pages": [
        {"image": "one.png", "size": [8, 8], "regions": {"a": [0, 0, 4, 4], "b": [4, 4, 4, 4]}},
        {"image": "two.png", "size": [8, 8], "regions": {"c": [0, 0, 8, 8]}}]})",
                                        "test.atlas", "", &error);
    ASSERT_TRUE(atlas) << error;
    std::vector<std::string> asked;
    // The loader is asked once per page, in page order, even though page one holds two regions.
    atlas->loadTextures([&asked](const std::string& path) {
        asked.push_back(path);
        return engine::Texture2D::createWithData(std::vector<uint8_t>(8 * 8 * 4, 255), 8, 8);
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"one.png", "two.png"}));
    engine::AutoreleasePool::getInstance().clear();  // the atlas holds its own references
    // s1 and s2 share page one, s3 is on page two, s4 and s5 are back on page one but additive.
    // That makes three calls of 8, 4 and 8 vertices; the last may not join the first, since s3 is
    // drawn between them.
    const char* json = R"({"bones": [{"name": "root"}],
      "slots": [{"name": "s1", "bone": "root", "attachment": "a"}, {"name": "s2", "bone": "root", "attachment": "b"},
                {"name": "s3", "bone": "root", "attachment": "c"},
                {"name": "s4", "bone": "root", "attachment": "a", "blend": "additive"},
                {"name": "s5", "bone": "root", "attachment": "a", "blend": "additive"}],
      "skins": {"default": {"s1": {"a": {}}, "s2": {"b": {}}, "s3": {"c": {}}, "s4": {"a": {}}, "s5": {"a": {}}}}})";
    skeleton::SkeletonJson reader(atlas.get());
    auto data = reader.readJson(json, "test.json");
    skeletontest::NodesGoFirst nodesGoFirst;
    ASSERT_TRUE(data) << reader.getError();
    skeleton::SkeletonNode* node = skeleton::SkeletonNode::create(data.get());
    draw(node);
    const engine::Texture2D* one = atlas->getPages()[0].texture;
    const engine::Texture2D* two = atlas->getPages()[1].texture;
    ASSERT_EQ(renderer.calls.size(), 3u);
    EXPECT_EQ(renderer.calls[0].texture, one);
    EXPECT_EQ(renderer.calls[0].vertices.size(), 8u);
    EXPECT_EQ(renderer.calls[1].texture, two);
    EXPECT_EQ(renderer.calls[1].vertices.size(), 4u);
    EXPECT_EQ(renderer.calls[2].texture, one);
    EXPECT_EQ(renderer.calls[2].blend, engine::BlendMode::ADDITIVE);
    EXPECT_EQ(renderer.calls[2].vertices.size(), 8u);
    // Vertex 4 is the first corner of the second quad. Region b starts at (4, 4) and is 4 x 4 on
    // an 8 x 8 page, so its left edge is 4 / 8 = 0.5 and its bottom edge is 8 / 8 = 1.
    EXPECT_EQ(renderer.calls[0].vertices[4].texCoord, Vec2(0.5f, 1.0f)) << "region b's bottom left";
}

}  // namespace
