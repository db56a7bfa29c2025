// A frame kept and drawn again: the same picture as drawing it directly, into any number of
// renderers from texture sets of their own, after its textures have gone; and the measure the
// renderer comparison uses for how far two pictures are apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/backend/software/PictureDifference.h"
#include "platform/engine/backend/software/RecordedFrame.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"

namespace engine {
namespace {

// Side of the square test picture in pixels. Buffers hold kSize * kSize * 4 bytes: four per pixel,
// with no padding between rows.
constexpr int kSize = 48;

// The scene is drawn through the Renderer interface, so the very same calls can go to a software
// renderer and to a frame that records them.
class RecordedFrameTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance().clear(); }

    // A 4 x 4 texture of distinct translucent and opaque texels.
    static Texture2D* pattern() {
        // Red climbs by 16 to 240 at the last texel, so no two texels match and a flipped or
        // shifted texture would show. Every third texel, from the first, has alpha 90.
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 16; ++i)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 9),
                                     static_cast<uint8_t>(i * 5), static_cast<uint8_t>(i % 3 ? 255 : 90)});
        return Texture2D::createWithData(rgba, 4, 4);
    }

    // A frame of turned textured quads, a plain one, an additive one and a clipped one.
    static void drawScene(Renderer& renderer, const Texture2D* texture) {
        const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
        auto corners = [](float x, float y, float size, float turn, const Color4B& color, Vertex(&out)[4]) {
            const Vec2 uv[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
            for (int k = 0; k < 4; ++k) {
                // The corners lie a quarter turn (half of pi) apart at distance size from the
                // centre, so size is half the diagonal: 12 gives sides of about 17.
                const float a = turn + static_cast<float>(k) * 1.5707964f;
                out[k] = {Vec2(x + size * std::cos(a), y + size * std::sin(a)), color, uv[k]};
            }
        };
        renderer.beginFrame(Size(kSize, kSize));
        Vertex v[4];
        corners(14, 30, 12, 0.3f, Color4B::WHITE, v);
        renderer.drawTriangles(texture, v, 4, quad, 6, BlendMode::ALPHA);
        corners(30, 20, 16, 1.1f, Color4B(90, 200, 255, 160), v);
        renderer.drawTriangles(nullptr, v, 4, quad, 6, BlendMode::ALPHA);
        corners(26, 28, 9, 0.0f, Color4B(255, 120, 40, 255), v);
        renderer.drawTriangles(texture, v, 4, quad, 6, BlendMode::ADDITIVE);
        // The next quad reaches to about x 31, past the clip's edge at 24, so the clip really cuts
        // it.
        renderer.pushClip(Rect(0, 0, 24, 24));
        corners(20, 14, 14, 0.7f, Color4B(255, 255, 255, 200), v);
        renderer.drawTriangles(texture, v, 4, quad, 6, BlendMode::ALPHA);
        renderer.popClip();
        renderer.endFrame();
    }
};

TEST_F(RecordedFrameTest, DrawsTheSamePictureAsTheFrameItselfIntoEachRendererAfterItsTexturesWent) {
    std::vector<uint8_t> direct(kSize * kSize * 4), first(kSize * kSize * 4), second(kSize * kSize * 4);
    RecordedFrame frame;
    {
        Texture2D* texture = pattern();
        texture->retain();
        SoftwareRenderer renderer(direct.data(), kSize, kSize, kSize, 1);
        drawScene(renderer, texture);
        drawScene(frame, texture);
        texture->release();
    }
    AutoreleasePool::getInstance().clear();  // the texture is gone; the frame kept its pixels
    // Four quads of two triangles each; the texture is used by three of them but kept once.
    EXPECT_EQ(frame.getDrawCount(), 4u);
    EXPECT_EQ(frame.getTriangleCount(), 8u);
    EXPECT_EQ(frame.getTextureCount(), 1u);

    SoftwareRenderer one(first.data(), kSize, kSize, kSize, 1);
    SoftwareRenderer other(second.data(), kSize, kSize, kSize, 3);
    // Each renderer has its own set number in drawInto. The second pass must reuse that set, so
    // the upload counts stay at 1. It also draws over the first pass's picture, and the blended
    // quads match only if the frame starts afresh.
    for (int pass = 0; pass < 2; ++pass) {  // in turn, each keeping its uploads
        ASSERT_TRUE(frame.drawInto(one, 0));
        ASSERT_TRUE(frame.drawInto(other, 1));
    }
    EXPECT_EQ(one.getUploadedTextureCount(), 1u);
    EXPECT_EQ(other.getUploadedTextureCount(), 1u);
    EXPECT_TRUE(first == direct);
    EXPECT_TRUE(second == direct);
}

TEST_F(RecordedFrameTest, AFrameNotYetEndedOrClearedDrawsNothing) {
    std::vector<uint8_t> pixels(kSize * kSize * 4, 7);
    SoftwareRenderer renderer(pixels.data(), kSize, kSize, kSize, 1);
    RecordedFrame frame;
    // A frame can be drawn only between endFrame and clear. An ended frame with no draws in it
    // still counts as drawable.
    EXPECT_FALSE(frame.drawInto(renderer, 0));
    frame.beginFrame(Size(kSize, kSize));
    EXPECT_FALSE(frame.drawInto(renderer, 0));
    frame.endFrame();
    EXPECT_TRUE(frame.drawInto(renderer, 0));
    frame.clear();
    EXPECT_FALSE(frame.drawInto(renderer, 0));
    EXPECT_FALSE(frame.drawInto(renderer, -1));
}

// A 12 x 4 picture: a grey field with a white stripe at columns [stripeX, stripeX + width), the
// column before it in `edge` (what a filtered edge leaves there).
std::vector<uint8_t> stripe(int stripeX, int width, uint8_t edge = 60) {
    std::vector<uint8_t> rgba(12 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) {
            // The stripe is tested before the edge. With width 0 and the default edge of 60 the
            // whole picture is plain grey.
            const uint8_t v = x >= stripeX && x < stripeX + width ? 255 : x == stripeX - 1 ? edge : 60;
            uint8_t* p = &rgba[static_cast<size_t>((y * 12 + x) * 4)];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return rgba;
}

TEST_F(RecordedFrameTest, PictureDifferenceLetsEdgesMoveWithinReachButNotShapesChange) {
    const std::vector<uint8_t> shown = stripe(3, 4);
    struct Case {
        const char* name;
        std::vector<uint8_t> other;
        int reach;
        // overTolerance counts pixels that differ by more than the tolerance; outsideRange counts
        // those among them that nearby pixels within reach do not explain.
        size_t overTolerance, outsideRange;
    };
    // The stripe covers columns 3 to 6, four rows high. Moved by two it covers 5 to 8, so columns
    // 3, 4, 7 and 8 differ: 16 pixels. With reach 1, column 3 fails only because the other picture
    // has no white near it, and column 4 only because the shown one has no grey near it. So both
    // pictures' neighbourhoods must be checked to count all 16.
    const Case cases[] = {
        {"the same", shown, 1, 0, 0},
        {"a filtered left edge", stripe(3, 4, 158), 1, 4, 0},
        {"a pixel further right", stripe(4, 4), 1, 8, 0},
        {"two pixels further, one in reach", stripe(5, 4), 1, 16, 16},
        {"two pixels further, two in reach", stripe(5, 4), 2, 16, 0},
        {"gone", stripe(3, 0), 2, 16, 16},
        {"another size", std::vector<uint8_t>(4 * 4 * 4), 2, 48, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureDifference d = PictureDifference::between(shown, c.other, 12, 4, 8, c.reach);
        EXPECT_EQ(d.pixels, 48u);
        EXPECT_EQ(d.overTolerance, c.overTolerance);
        EXPECT_EQ(d.outsideRange, c.outsideRange);
        // Pictures of unlike size count as wholly different, and the map is not asked for.
        if (c.other.size() != shown.size()) continue;
        const std::vector<uint8_t> map = PictureDifference::map(shown, c.other, 12, 4, 8, c.reach);
        size_t red = 0, grey = 0;
        for (size_t p = 0; p + 3 < map.size(); p += 4) {
            // In the map, red marks a pixel outside the range and grey one that is over tolerance
            // but explained by its neighbours, so the two together make overTolerance.
            red += map[p] > map[p + 1] ? 1 : 0;
            grey += map[p] > 0 && map[p] == map[p + 1] ? 1 : 0;
        }
        EXPECT_EQ(red, c.outsideRange);
        EXPECT_EQ(red + grey, c.overTolerance);
    }
}

}  // namespace
}  // namespace engine
