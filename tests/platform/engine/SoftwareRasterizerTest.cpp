// Our off-screen rasteriser, pixel by pixel: coverage under the top-left rule (no cracks, no doubly
// blended seams), textures turned by right angles, clips, blend and vertex-colour maths, and the
// same picture for any band height and thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/backend/software/RasterTexture.h"
#include "platform/engine/backend/software/Rasterizer.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"

namespace engine {
namespace {

// A small target with its own pixel buffer and rasteriser. The rasteriser draws into the buffer by
// pointer, so pixels must not be resized after construction. Tests read the pixels only after
// finish().
struct Canvas {
    int width, height;
    std::vector<uint8_t> pixels;
    Rasterizer raster;
    Canvas(int w, int h, int threads = 1)
        : width(w), height(h), pixels(static_cast<size_t>(w * h * 4)), raster(threads) {
        raster.setTarget(pixels.data(), w, h, w);
    }
    Color4B at(int x, int y) const {
        // Pixels are four bytes each, red first, in rows from the top with no padding. In a canvas
        // 12 wide, pixel (1, 2) starts at byte (2 * 12 + 1) * 4 = 100.
        const uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    // Corners a, b, c, d in order, as the two triangles (a, b, c) and (a, c, d).
    void quad(const PixelVertex (&corners)[4], const RasterTexture* texture = nullptr,
              BlendMode blend = BlendMode::ALPHA, PixelRect clip = {0, 0, 1 << 20, 1 << 20}) {
        // Both triangles share the edge from a to c. That inner edge is where a crack or a doubly
        // blended seam would appear. The default clip is far larger than any canvas here, so it
        // cuts nothing.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        raster.addTriangles(texture, corners, 4, indices, 6, blend, clip);
    }
};

// Builds a vertex in pixel coordinates, with y pointing down. Texture coordinates may be left out
// for quads without a texture.
PixelVertex at(float x, float y, Color4B c = Color4B::WHITE, float u = 0, float v = 0) {
    return {x, y, c, u, v};
}

// For failure messages. std::to_string widens the channels to int, so they print as numbers and
// not as characters.
std::string text(const Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

class SoftwareRasterizerTest : public ::testing::Test {
protected:
    // No frame loop runs here to drain the pool, so each test's pooled objects are let go by hand.
    void TearDown() override { AutoreleasePool::getInstance().clear(); }
    // Takes w * h texels, row by row, and flattens them to RGBA bytes.
    static RasterTexture texture(int w, int h, const std::vector<Color4B>& texels) {
        std::vector<uint8_t> rgba;
        for (const Color4B& c : texels) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        RasterTexture copy;
        copy.copyFrom(*Texture2D::createWithData(rgba, w, h));
        return copy;
    }
};

TEST_F(SoftwareRasterizerTest, QuadsCoverEachPixelCentreOnceWithoutCracksOrSeams) {
    // Half-transparent white over black: a pixel blended twice would read 191, a crack 0.
    const Color4B half(255, 255, 255, 128);
    struct Case {
        const char* name;
        PixelVertex corners[4];
    };
    // The second case is a square whose shared diagonal passes exactly through the centres (0.5,
    // 0.5), (1.5, 1.5) and so on, where both triangles could claim a pixel. The last has its outer
    // edges on pixel centres and winds the other way.
    const Case cases[] = {
        {"pixel-aligned", {at(1, 1, half), at(5, 1, half), at(5, 4, half), at(1, 4, half)}},
        {"diagonal through centres", {at(0, 0, half), at(8, 0, half), at(8, 8, half), at(0, 8, half)}},
        {"turned and fractional",
         {at(6.3f, 0.7f, half), at(11.6f, 6.1f, half), at(5.9f, 11.4f, half), at(0.4f, 5.8f, half)}},
        {"clockwise",
         {at(2.5f, 2.5f, half), at(2.5f, 9.5f, half), at(9.5f, 9.5f, half), at(9.5f, 2.5f, half)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(12, 12);
        canvas.raster.clear(Color4B::BLACK);
        canvas.quad(c.corners);
        canvas.raster.finish();
        // Inside test for the convex quad at pixel centres, away from its outer edges.
        int covered = 0, expectedMin = 0, expectedMax = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                Color4B p = canvas.at(x, y);
                // Only untouched black and a single blend are allowed, so this rules out double
                // blending for every pixel, even those the count below leaves open.
                ASSERT_TRUE(p == Color4B(0, 0, 0, 255) || p == Color4B(128, 128, 128, 255))
                    << x << "," << y << " " << text(p);
                covered += p.r == 128;
                float px = x + 0.5f, py = y + 0.5f, minSide = 1e9f;
                bool inside = true;
                for (int e = 0; e < 4; ++e) {
                    const PixelVertex &a = c.corners[e], &b = c.corners[(e + 1) % 4];
                    // The sign of this cross product tells on which side of the edge the pixel
                    // centre lies. Divided by the edge's length, it becomes a distance in pixels.
                    float side = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
                    float length = std::hypot(b.x - a.x, b.y - a.y);
                    minSide = std::min(minSide, std::fabs(side) / length);
                    // The case is told apart by the first letter of its name: 'c' stands for the
                    // one with the opposite winding. Another case whose name starts with c would
                    // be tested with the signs reversed.
                    if ((c.name[0] == 'c') ? side > 0 : side < 0) inside = false;
                }
                expectedMax += inside || minSide < 1e-3f;  // on an outer edge: either way
                // Counts only centres clearly inside, which must be covered. For the quad from 2.5
                // to 9.5 those are the centres 3.5 to 8.5 both ways, so at least 36 pixels.
                expectedMin += inside && minSide >= 1e-3f;
            }
        EXPECT_GE(covered, expectedMin);
        EXPECT_LE(covered, expectedMax);
    }
    // The bounds above compare counts; this quad checks which pixels are filled: columns 1 to 4
    // and rows 1 to 3.
    Canvas exact(8, 8);
    exact.raster.clear(Color4B::BLACK);
    exact.quad({at(1, 1, half), at(5, 1, half), at(5, 4, half), at(1, 4, half)});
    exact.raster.finish();
    EXPECT_EQ(exact.at(1, 1).r, 128);  // top-left corner pixel is in
    EXPECT_EQ(exact.at(4, 3).r, 128);  // pixel centres 4.5, 3.5: in
    EXPECT_EQ(exact.at(5, 3).r, 0);    // right edge at 5: out
    EXPECT_EQ(exact.at(4, 4).r, 0);    // bottom edge at 4: out
}

TEST_F(SoftwareRasterizerTest, TexturesTurnedByRightAnglesLandTexelForTexel) {
    // A 3 x 2 texture drawn one texel per pixel into a 2-wide, 3-high box, turned either way, and
    // unturned into a 3 x 2 box: texel centres fall on pixel centres, so filtering changes nothing.
    const Color4B k[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                          {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    RasterTexture tex = texture(3, 2, {k[0], k[1], k[2], k[3], k[4], k[5]});
    // Texels are numbered 0 to 5 by rows, three to a row. For the clockwise turn, u grows down the
    // box and v falls from left to right. The centre of the top left pixel gets u = 1/6 and v =
    // 3/4, which is the first column of the second row: texel 3.
    struct Case {
        const char* name;
        float w, h;
        float uv[4][2];      // at the box's top left, top right, bottom right, bottom left
        int expected[3][3];  // texel index per pixel, rows top first (-1: none)
    };
    const Case cases[] = {
        {"unturned", 3, 2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 1, 2}, {3, 4, 5}, {-1, -1, -1}}},
        {"turned clockwise", 2, 3, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, {{3, 0, -1}, {4, 1, -1}, {5, 2, -1}}},
        {"turned anticlockwise",
         2,
         3,
         {{1, 0}, {1, 1}, {0, 1}, {0, 0}},
         {{2, 5, -1}, {1, 4, -1}, {0, 3, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool reversed : {false, true}) {  // either winding
            SCOPED_TRACE(reversed ? "reversed" : "in order");
            PixelVertex corners[4] = {at(0, 0, Color4B::WHITE, c.uv[0][0], c.uv[0][1]),
                                      at(c.w, 0, Color4B::WHITE, c.uv[1][0], c.uv[1][1]),
                                      at(c.w, c.h, Color4B::WHITE, c.uv[2][0], c.uv[2][1]),
                                      at(0, c.h, Color4B::WHITE, c.uv[3][0], c.uv[3][1])};
            // The texture coordinates travel with their corners, so only the winding and the
            // diagonal change and the picture must stay the same.
            if (reversed) std::swap(corners[1], corners[3]);
            // Larger than either box, so the pixels marked -1 also show that nothing is drawn
            // outside it.
            Canvas canvas(3, 3);
            canvas.raster.clear(Color4B::BLACK);
            canvas.quad(corners, &tex);
            canvas.raster.finish();
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) {
                    int i = c.expected[y][x];
                    EXPECT_EQ(canvas.at(x, y), i < 0 ? Color4B::BLACK : k[i]) << x << "," << y;
                }
        }
    }
}

TEST_F(SoftwareRasterizerTest, BlendsAndVertexColoursFollowStraightAlphaMaths) {
    RasterTexture tex = texture(1, 1, {Color4B(200, 100, 50, 255)});
    // Alpha blending gives source * a + destination * (1 - a), with a as alpha / 255: red 255 at
    // alpha 128 over blue gives 128 red and 127 blue. Additive blending adds source * a to the
    // colour, stops at 255 and leaves the destination's alpha alone, so 200 stays 200.
    struct Case {
        const char* name;
        Color4B dst, vertex;
        bool textured;
        BlendMode blend;
        Color4B expected;
    };
    // With a texture, the source is texel times vertex colour, divided by 255 and rounded: 200 *
    // 128 / 255 gives 100, and 50 * 64 / 255 = 12.5 gives 13. Vertex alpha 51 is one fifth, which
    // takes 200, 100, 50 over black to 40, 20, 10.
    const Case cases[] = {
        {"half red over blue",
         {0, 0, 255, 255},
         {255, 0, 0, 128},
         false,
         BlendMode::ALPHA,
         {128, 0, 127, 255}},
        {"opaque replaces", {9, 9, 9, 255}, {10, 20, 30, 255}, false, BlendMode::ALPHA, {10, 20, 30, 255}},
        {"invisible keeps", {9, 9, 9, 255}, {255, 255, 255, 0}, false, BlendMode::ALPHA, {9, 9, 9, 255}},
        {"additive adds and keeps alpha",
         {10, 20, 30, 200},
         {100, 50, 20, 255},
         false,
         BlendMode::ADDITIVE,
         {110, 70, 50, 200}},
        {"additive saturates",
         {143, 211, 255, 255},
         {255, 212, 0, 128},
         false,
         BlendMode::ADDITIVE,
         {255, 255, 255, 255}},
        {"texture times colour",
         {0, 0, 0, 255},
         {128, 255, 64, 255},
         true,
         BlendMode::ALPHA,
         {100, 100, 13, 255}},
        {"texture faded", {0, 0, 0, 255}, {255, 255, 255, 51}, true, BlendMode::ALPHA, {40, 20, 10, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(4, 4);
        canvas.raster.clear(c.dst);
        canvas.quad({at(0, 0, c.vertex), at(4, 0, c.vertex), at(4, 4, c.vertex), at(0, 4, c.vertex)},
                    c.textured ? &tex : nullptr, c.blend);
        canvas.raster.finish();
        // The quad fills the canvas with one flat colour, so one pixel stands for all.
        EXPECT_EQ(canvas.at(1, 2), c.expected) << text(canvas.at(1, 2));
    }

    // Colours between corners: red rises 25 per pixel from the left edge, sampled at centres.
    Canvas ramp(10, 2);
    ramp.raster.clear(Color4B::BLACK);
    Color4B left(0, 0, 0, 255), right(250, 0, 0, 255);
    ramp.quad({at(0, 0, left), at(10, 0, right), at(10, 2, right), at(0, 2, left)});
    ramp.raster.finish();
    // Column 3 has its centre at 3.5 and so expects 87.5; the tolerance of 1 admits rounding
    // either way.
    for (int x = 0; x < 10; ++x) EXPECT_NEAR(ramp.at(x, 1).r, 25 * x + 12.5, 1.0) << x;
}

TEST_F(SoftwareRasterizerTest, ClipsNestAndPopThroughTheRenderer) {
    std::vector<uint8_t> pixels(16 * 16 * 4);
    SoftwareRenderer renderer(pixels.data(), 16, 16, 16, 1);
    const Vertex square[4] = {{Vec2(0, 0), Color4B::WHITE, Vec2()},
                              {Vec2(16, 0), Color4B::WHITE, Vec2()},
                              {Vec2(16, 16), Color4B::WHITE, Vec2()},
                              {Vec2(0, 16), Color4B::WHITE, Vec2()}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    // The frame is as large as the target, so one unit is one pixel. The renderer's y points up
    // while the buffer's rows run down from the top.
    renderer.beginFrame(Size(16, 16));
    renderer.pushClip(Rect(0, 0, 8, 8));      // bottom-left quarter: pixel rows 8..15
    // Its size reaches beyond the target, but a nested clip can only shrink the outer one. In y, 4
    // to 8 from the bottom become rows 8 to 11 from the top.
    renderer.pushClip(Rect(4, 4, 100, 100));  // meets the outer one in x 4..8, y 4..8
    renderer.drawTriangles(nullptr, square, 4, indices, 6, BlendMode::ALPHA);
    renderer.popClip();
    renderer.popClip();
    // If either earlier clip were still in force, it would share no pixel with this corner and the
    // second square would vanish.
    renderer.pushClip(Rect(14, 14, 2, 2));  // top-right corner, after both went
    renderer.drawTriangles(nullptr, square, 4, indices, 6, BlendMode::ALPHA);
    renderer.popClip();
    renderer.endFrame();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Upper bounds are exclusive: a 4 x 4 block from the nested clips and a 2 x 2 block in
            // the corner.
            bool lit = (x >= 4 && x < 8 && y >= 8 && y < 12) || (x >= 14 && y < 2);
            EXPECT_EQ(pixels[static_cast<size_t>((y * 16 + x) * 4)], lit ? 255 : 0) << x << "," << y;
        }
}

TEST_F(SoftwareRasterizerTest, PictureIsTheSameForAnyBandHeightAndThreadCount) {
    // Turned, scaled, translucent and additive quads crossing band edges and the target's edges.
    std::vector<Color4B> texels;
    for (int i = 0; i < 64; ++i)
        texels.push_back(Color4B(static_cast<uint8_t>(i * 4), static_cast<uint8_t>(255 - i * 3),
                                 static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i % 5 ? 255 : i * 2)));
    RasterTexture tex = texture(8, 8, texels);
    // Draws one fixed scene with the given thread count and band height. Everything else depends
    // only on the loop index, so any difference between two results comes from how the work was
    // split.
    auto draw = [&](int threads, int bandHeight) {
        Canvas canvas(97, 61, threads);
        canvas.raster.setBandHeight(bandHeight);
        canvas.raster.clear(Color4B(30, 40, 50, 255));
        for (int i = 0; i < 40; ++i) {
            // Centres run from -6 to 103 across and from -4 to 65 down, so some lie beyond each
            // edge of the 97 x 61 target.
            float cx = static_cast<float>((i * 37) % 110) - 6, cy = static_cast<float>((i * 23) % 70) - 4;
            float r = 4.0f + static_cast<float>(i % 9) * 3.1f, turn = static_cast<float>(i) * 0.37f;
            Color4B col(static_cast<uint8_t>(255 - i * 5), static_cast<uint8_t>(100 + i * 3), 200,
                        static_cast<uint8_t>(i % 3 ? 255 : 140));
            Color4B other(col.b, col.r, col.g, col.a);
            PixelVertex q[4];
            for (int k = 0; k < 4; ++k) {
                // The corners sit a quarter turn apart on a circle of radius r, which makes a
                // square turned by the angle in turn.
                float a = turn + static_cast<float>(k) * 1.5707964f;
                q[k] = at(cx + r * std::cos(a), cy + r * std::sin(a), k % 2 ? other : col,
                          k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f);
            }
            // Every fourth quad has no texture, and every seventh, from the fourth on, is
            // additive. The clip's first two values shift with i, so its edges do not always fall
            // in the same place.
            canvas.quad(q, i % 4 ? &tex : nullptr, i % 7 == 3 ? BlendMode::ADDITIVE : BlendMode::ALPHA,
                        {i % 5, i % 3, 90, 57});
        }
        canvas.raster.finish();
        return canvas.pixels;
    };
    // A single thread and one band as high as the target: nothing is split, so this is the
    // reference.
    const std::vector<uint8_t> one = draw(1, 61);
    struct Case {
        int threads, bandHeight;
    };
    // Bands of one row put a boundary between all neighbouring rows. Since 61 is prime, the other
    // heights leave a shorter last band.
    for (const Case& c : {Case{1, 1}, Case{1, 7}, Case{2, 16}, Case{5, 3}, Case{8, 1}}) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, bands of " << c.bandHeight);
        // Compared inside EXPECT_TRUE, so that a failure does not print two buffers of 23,668
        // bytes.
        EXPECT_TRUE(draw(c.threads, c.bandHeight) == one);
    }
}

TEST_F(SoftwareRasterizerTest, ClearShowsWhereverTheFirstOpaqueQuadsLeaveAGap) {
    // Rows an opaque layer paints edge to edge skip their clear, so the last frame must never show
    // through: the picture may not depend on what the target held before.
    const Color4B clear(10, 20, 30, 255), layer(200, 150, 100, 255);
    struct Case {
        const char* name;
        PixelVertex corners[4];
        Color4B color;
        PixelRect clip;
        int gapX, gapY;  // a pixel that shows the clear colour, or -1
    };
    const PixelRect all{0, 0, 64, 64};
    // Each case but the first gives a reason not to skip the clear. An edge at 11.4 misses the
    // centres at 11.5, so column 11 stays uncovered; one at 0.6 misses column 0 in the same way.
    // The tilted bottom edge passes at about 9.1 near the left side, above the centre at 9.5. The
    // clip stops before row 5. The translucent layer covers everything but needs the clear colour
    // beneath it.
    const Case cases[] = {
        {"whole target", {at(0, 0), at(12, 0), at(12, 10), at(0, 10)}, layer, all, -1, -1},
        {"last column short", {at(0, 0), at(11.4f, 0), at(11.4f, 10), at(0, 10)}, layer, all, 11, 4},
        {"first column short", {at(0.6f, 0), at(12, 0), at(12, 10), at(0.6f, 10)}, layer, all, 0, 7},
        {"tilted edge", {at(0, 0), at(12, 0), at(13, 10), at(-1, 9)}, layer, all, 0, 9},
        {"clipped", {at(0, 0), at(12, 0), at(12, 10), at(0, 10)}, layer, {0, 0, 12, 5}, 3, 5},
        {"translucent",
         {at(0, 0), at(12, 0), at(12, 10), at(0, 10)},
         Color4B(200, 150, 100, 128),
         all,
         -1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> pictures[2];
        // Draws the same picture over a buffer of zeros and over one filled with 0xAB. A pixel
        // that was neither cleared nor painted keeps its old value and makes the two differ.
        for (int before = 0; before < 2; ++before) {
            Canvas canvas(12, 10);
            // Ten rows in bands of 4, 4 and 2, so the clip that ends at row 5 cuts through the
            // middle of a band.
            canvas.raster.setBandHeight(4);
            std::fill(canvas.pixels.begin(), canvas.pixels.end(), static_cast<uint8_t>(before ? 0xAB : 0));
            canvas.raster.clear(clear);
            PixelVertex q[4];
            // The corners in the table are white by default; the case's own colour is put in here.
            for (int k = 0; k < 4; ++k) q[k] = c.corners[k], q[k].color = c.color;
            canvas.quad(q, nullptr, BlendMode::ALPHA, c.clip);
            canvas.raster.finish();
            if (c.gapX >= 0) {
                EXPECT_EQ(canvas.at(c.gapX, c.gapY), clear);
            }
            pictures[before] = canvas.pixels;
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
    }
}

TEST_F(SoftwareRasterizerTest, DegenerateAndFarAwayTrianglesDrawNothing) {
    Canvas canvas(8, 8);
    canvas.raster.clear(Color4B::BLACK);
    const float nan = std::nanf("");
    canvas.quad({at(1, 1), at(1, 1), at(5, 5), at(5, 5)});                // no area
    // The bad value is in the first corner, which both triangles use, so neither may be kept.
    canvas.quad({at(nan, 0), at(5, 0), at(5, 5), at(0, 5)});              // not a number (in both halves)
    canvas.quad({at(-3e7f, 0), at(3e7f, 0), at(3e7f, 5), at(-3e7f, 5)});  // too far to place
    canvas.quad({at(20, 20), at(30, 20), at(30, 30), at(20, 30)});        // off the target
    // Asked before finish(), which shows that such triangles are turned away when they are added,
    // not merely drawn without effect.
    EXPECT_EQ(canvas.raster.getRecordedTriangleCount(), 0u);
    canvas.raster.finish();
    // The clear must still have filled the whole target, although no triangle was recorded.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.at(x, y), Color4B::BLACK) << x << "," << y;
}

}  // namespace
}  // namespace engine
