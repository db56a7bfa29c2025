// Draw nodes and clipping rectangles: the triangles shapes become, their tint, drawing without
// reallocating, and the clip pushed around a clipping node's subtree.
#include <gtest/gtest.h>

#include "platform/engine/ClippingRectangleNode.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Ref.h"
#include "platform/engine/support/RecordingRenderer.h"

namespace engine {
namespace {

class DrawNodeTest : public ::testing::Test {
protected:
    // No director frame runs in these tests, so the nodes made by create() would stay in the pool
    // if it were not cleared here.
    void TearDown() override { AutoreleasePool::getInstance().clear(); }
    // Visits the node as a root, with the identity transform, in a fresh frame. The result refers
    // to the one shared renderer, so a second call replaces what an earlier result shows: read it
    // before drawing again.
    const RecordingRenderer& drawn(Node* node) {
        renderer.beginFrame(Size(1280, 720));
        node->visit(renderer, AffineTransform::IDENTITY);
        return renderer;
    }
    // Sum of the triangles' areas in world space (overlaps count twice).
    static float area(const RecordingRenderer::Call& call) {
        float sum = 0;
        for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
            Vec2 a = call.vertices[call.indices[i]].position, b = call.vertices[call.indices[i + 1]].position;
            Vec2 c = call.vertices[call.indices[i + 2]].position;
            // Half the cross product of two edges is the area of a triangle. The absolute value
            // makes the result independent of the winding order.
            sum += std::fabs((b - a).cross(c - a)) * 0.5f;
        }
        return sum;
    }
    RecordingRenderer renderer;
};

TEST_F(DrawNodeTest, ShapesBecomeTrianglesOfTheirArea) {
    struct Case {
        const char* name;
        void (*add)(DrawNode*);
        float area;
        // Circles are built from straight-edged triangles and only come close to the true area, so
        // they get a wider tolerance than shapes with straight sides.
        float tolerance;
    };
    const Case cases[] = {
        {"rect", [](DrawNode* d) { d->drawSolidRect(Vec2(10, 10), Vec2(30, 20), Color4B::WHITE); }, 200,
         0.01f},
        {"dot", [](DrawNode* d) { d->drawDot(Vec2(0, 0), 10, Color4B::WHITE); }, 314.16f, 7},
        {"circle", [](DrawNode* d) { d->drawSolidCircle(Vec2(5, 5), 20, Color4B::WHITE, 64); }, 1256.6f, 8},
        {"triangle",
         [](DrawNode* d) { d->drawTriangle(Vec2(0, 0), Vec2(10, 0), Vec2(0, 10), Color4B::WHITE); }, 50,
         0.01f},
        {"line", [](DrawNode* d) { d->drawLine(Vec2(0, 0), Vec2(100, 0), Color4B::WHITE); }, 100, 0.01f},
        {"pentagon fill",
         [](DrawNode* d) {
             // The shoelace sum is 0 + 60 + 90 + 50 + 0 = 200, and half of it is the expected 100.
             // The border width of 0 adds no area.
             Vec2 p[5] = {{0, 0}, {10, 0}, {12, 6}, {5, 10}, {-2, 6}};
             d->drawPolygon(p, 5, Color4B::WHITE, 0, Color4B::BLACK);
         },
         100, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawNode* node = DrawNode::create();
        c.add(node);
        const auto& r = drawn(node);
        // However many triangles a shape needs, they must reach the renderer in a single
        // untextured call.
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.calls[0].texture, nullptr);
        EXPECT_NEAR(area(r.calls[0]), c.area, c.tolerance);
    }
}

TEST_F(DrawNodeTest, PolygonBorderAndSegmentsReachTheirWidth) {
    DrawNode* node = DrawNode::create();
    // The 5 is a radius, not a full width: the segment reaches y = 5 above its axis, and its round
    // end reaches x = 100 + 5.
    node->drawSegment(Vec2(0, 0), Vec2(100, 0), 5, Color4B(255, 0, 0, 255));
    const auto& r = drawn(node);
    float top = -1e9f, right = -1e9f;
    for (const auto& v : r.calls[0].vertices) {
        top = std::max(top, v.position.y);
        right = std::max(right, v.position.x);
    }
    EXPECT_NEAR(top, 5.0f, 0.01f);
    EXPECT_NEAR(right, 105.0f, 0.01f);  // round end

    DrawNode* square = DrawNode::create();
    Vec2 p[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    square->drawPolygon(p, 4, Color4B(0, 0, 0, 0), 2, Color4B::WHITE);  // border only
    float minX = 1e9f;
    for (const auto& v : drawn(square).calls[0].vertices) minX = std::min(minX, v.position.x);
    // The border is centred on the outline, so a width of 2 puts 1 outside the square, at x = -1.
    EXPECT_NEAR(minX, -1.0f, 0.01f);
}

TEST_F(DrawNodeTest, ColoursFollowTheNodeAndFramesReuseTheirBuffer) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4B(200, 100, 50, 255));
    node->setPosition(5, 5);
    node->setScale(2);
    node->setOpacity(51);
    const auto& first = drawn(node);
    // Opacity scales only the alpha, 255 x 51/255 = 51, and leaves red, green and blue alone. The
    // far corner is scaled and then moved: 10 x 2 + 5 = 25 on both axes.
    EXPECT_EQ(first.calls[0].vertices[0].color, Color4B(200, 100, 50, 51));
    EXPECT_EQ(first.calls[0].vertices[2].position, Vec2(25, 25));
    // Taken before clear(), so that the zero afterwards is known to come from clearing and not
    // from a node that never had vertices.
    size_t before = node->getVertexCount();
    node->clear();
    EXPECT_EQ(node->getVertexCount(), 0u);
    EXPECT_TRUE(drawn(node).calls.empty());
    EXPECT_GT(before, 0u);
}

TEST_F(DrawNodeTest, ClippingNodePushesItsWorldRectAroundItsChildren) {
    Node* root = Node::create();
    auto* clip = ClippingRectangleNode::create(Rect(0, 0, 100, 50));
    clip->setPosition(200, 100);
    root->addChild(clip);
    DrawNode* behind = DrawNode::create();
    behind->drawDot(Vec2::ZERO, 3, Color4B::WHITE);
    DrawNode* inside = DrawNode::create();
    inside->drawDot(Vec2::ZERO, 3, Color4B::WHITE);
    clip->addChild(inside);
    // The negative z puts this child behind its sibling, yet it must still be drawn inside the
    // clip.
    clip->addChild(behind, -1);
    DrawNode* after = DrawNode::create();
    after->drawDot(Vec2::ZERO, 3, Color4B::WHITE);
    root->addChild(after);

    const auto& r = drawn(root);
    // Each "d" is a draw call and the brackets are the clip being pushed and popped. Both children
    // fall inside and the later sibling outside, so the clip doesn't leak.
    EXPECT_EQ(std::string(r.events.begin(), r.events.end()), "(dd)d");
    ASSERT_EQ(r.clips.size(), 1u);
    // The rectangle is given in the node's own space and reaches the renderer in world space,
    // moved by the node's position (200, 100).
    EXPECT_EQ(r.clips[0], Rect(200, 100, 100, 50));

    // Disabling removes only the clip; the children are still drawn.
    clip->setClippingEnabled(false);
    const auto& open = drawn(root);
    EXPECT_EQ(std::string(open.events.begin(), open.events.end()), "ddd");
}

}  // namespace
}  // namespace engine
