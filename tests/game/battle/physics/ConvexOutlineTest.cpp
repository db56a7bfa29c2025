#include "game/battle/physics/ConvexOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

b2Vec2 fromBits(uint32_t x, uint32_t y) {
    b2Vec2 v;
    std::memcpy(&v.x, &x, sizeof x);
    std::memcpy(&v.y, &y, sizeof y);
    return v;
}

// The player's body box as an arena frame posed it (metres, exact bits): a quad with a point halfway
// up each long side, the three left points in a line to within a rounding step.
std::vector<b2Vec2> posedBodyBox() {
    return {fromBits(0x3fd843bb, 0xbb2dec00), fromBits(0xbff04b42, 0xbb2dec00),
            fromBits(0xbfd04139, 0x40284f70), fromBits(0xbfb03730, 0x40a8652e),
            fromBits(0x3fa0322c, 0x40a8652e), fromBits(0x3fb839b2, 0x40284f70)};
}

// Box2D's hull wrap as a build that fuses a*b+c computes it: the side of a point comes from one
// fused multiply-add, which may round its product away from the other. Returns whether the wrap
// closes within Box2D's vertex limit (it asserts, or overruns its array, when it does not).
bool fusedWrapCloses(const std::vector<b2Vec2>& ps, bool fuseFirstProduct) {
    const int n = static_cast<int>(ps.size());
    int i0 = 0;
    for (int i = 1; i < n; ++i) {
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
    }
    int ih = i0;
    for (int m = 0; m < b2_maxPolygonVertices; ++m) {
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[ih];
            const b2Vec2 v = ps[j] - ps[ih];
            const float c =
                fuseFirstProduct ? std::fma(r.x, v.y, -(r.y * v.x)) : std::fma(-r.y, v.x, r.x * v.y);
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ih = ie;
        if (ie == i0) return true;
    }
    return false;
}

std::vector<b2Vec2> outlineOf(const std::vector<b2Vec2>& points) {
    b2Vec2 corners[b2_maxPolygonVertices];
    const int count = convexOutline(points.data(), static_cast<int>(points.size()), corners);
    return std::vector<b2Vec2>(corners, corners + count);
}

float signedArea(const std::vector<b2Vec2>& ring) {
    float twice = 0.0f;
    for (size_t i = 0; i < ring.size(); ++i) twice += b2Cross(ring[i], ring[(i + 1) % ring.size()]);
    return 0.5f * twice;
}

}  // namespace

TEST(ConvexOutline, ABoxWithPointsOnItsSidesGivesAFusedHullWrapOnlyClearCorners) {
    const std::vector<b2Vec2> box = posedBodyBox();
    // The fault the outline exists for: handed the raw points, a fused wrap circles.
    EXPECT_FALSE(fusedWrapCloses(box, true) && fusedWrapCloses(box, false));

    const std::vector<b2Vec2> corners = outlineOf(box);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_TRUE(fusedWrapCloses(corners, true));
    EXPECT_TRUE(fusedWrapCloses(corners, false));
    b2PolygonShape shape;
    ASSERT_TRUE(setConvexOutline(shape, box.data(), static_cast<int>(box.size())));
    EXPECT_EQ(shape.m_count, 4);
    EXPECT_TRUE(shape.Validate());
}

TEST(ConvexOutline, KeepsTheCornersCounterClockwiseAndDropsWhatIsNotACorner) {
    struct Case {
        const char* name;
        std::vector<b2Vec2> points;
        size_t corners;
    };
    const std::vector<Case> cases = {
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 4},
        {"square with its centre", {{0, 0}, {1, 0}, {0.5f, 0.5f}, {1, 1}, {0, 1}}, 4},
        {"square with a point twice", {{0, 0}, {1, 0}, {1, 0.0001f}, {1, 1}, {0, 1}}, 4},
        {"a hair off a side", {{0, 0}, {1, 0}, {2, 0.001f}, {2, 1}, {0, 1}}, 4},
        {"a real corner", {{0, 0}, {1, -0.05f}, {2, 0}, {2, 1}, {0, 1}}, 5},
        {"triangle", {{0, 0}, {2, 0}, {1, 1}}, 3},
        {"points on a line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0},
        {"a sliver thinner than the slop", {{0, 0}, {3, 0}, {3, 0.002f}, {0, 0.002f}}, 0},
        {"all one point", {{1, 1}, {1, 1}, {1.001f, 1}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<b2Vec2> corners = outlineOf(c.points);
        EXPECT_EQ(corners.size(), c.corners) << c.name;
        if (corners.size() >= 3) {
            EXPECT_GT(signedArea(corners), 0.0f) << c.name;
        }
    }
}

TEST(ConvexOutline, RefusesWhatBox2DCannotTakeAndLeavesTheShapeAlone) {
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    const b2Vec2 line[] = {{0, 0}, {1, 0}, {2, 0}};
    EXPECT_FALSE(setConvexOutline(shape, line, 3));
    EXPECT_FALSE(setConvexOutline(shape, nullptr, 3));
    std::vector<b2Vec2> many(b2_maxPolygonVertices + 1);
    for (size_t i = 0; i < many.size(); ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(many.size());
        many[i].Set(std::cos(angle), std::sin(angle));
    }
    EXPECT_FALSE(setConvexOutline(shape, many.data(), static_cast<int>(many.size())));
    EXPECT_EQ(shape.m_count, 4);
    EXPECT_FLOAT_EQ(shape.m_vertices[0].x, -0.5f);
}
