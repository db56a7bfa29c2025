// The SDL renderer drawn off screen: where points land in pixels (y up, letterboxed views), colour
// and blend, clipping, batching by texture, texture uploads freed with either side, and the
// scene-to-PNG entry point.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/ClippingRectangleNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/support/ScratchFolder.h"

namespace engine {
namespace {

// Draws small node trees into an in-memory target and checks the pixels read back, the draw call
// and upload counts, or a PNG written to disk. Most tests build a tree, pass it to `drawOnce` and
// sample the result with `pixel`, so the director supplies at most the view and design size; the
// last test goes through the director's own frames instead. The director and the autorelease pool
// are shared by the whole process, so each test starts from a reset director and ends by emptying
// both.
class OffscreenRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        director->reset();
        director->setDesignResolutionSize(200, 100, ResolutionPolicy::EXACT_FIT);
    }
    void TearDown() override {
        director->reset();
        AutoreleasePool::getInstance().clear();
    }
    // Draws `root` once into `target` (no director involved).
    static void drawOnce(OffscreenRenderer& target, Node* root, const Size& visible = Size(200, 100)) {
        // `visible` is the area in design points that fills the target: with the default 200 x 100
        // on a target of that size, one point is one pixel.
        target.getRenderer()->beginFrame(visible);
        root->visit(*target.getRenderer(), AffineTransform::IDENTITY);
        target.getRenderer()->endFrame();
    }
    static Color4B pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        // Four bytes per pixel, rows packed without padding and row 0 at the top, so point height
        // y lies in row height - 1 - y. Nothing checks the range; x and y must lie inside the
        // picture.
        const uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    static Texture2D* solid(const Color4B& c, int w = 4, int h = 4) {
        std::vector<uint8_t> rgba;
        // The buffer must end up with exactly w * h * 4 bytes, 64 for the default 4 x 4.
        for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        return Texture2D::createWithData(rgba, w, h);
    }
    Director* director = nullptr;
};

TEST_F(OffscreenRendererTest, PointsLandWithYUpAndColoursBlend) {
    OffscreenRenderer target(200, 100);
    ASSERT_TRUE(target.isValid());
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 200, 100));
    auto* red = LayerColor::create(Color4B(255, 0, 0, 255), 50, 20);  // bottom-left corner
    root->addChild(red);
    auto* half = LayerColor::create(Color4B(255, 255, 255, 128), 20, 20);
    // Covers x 150..170 and y 70..90, which is rows 10..30 from the top, so the sample at (160,
    // 20) sits in its middle. White at alpha 128 over blue gives red 255 * 128 / 255 = 128 and
    // leaves blue at 255.
    half->setPosition(150, 70);
    root->addChild(half);
    drawOnce(target, root);
    std::vector<uint8_t> px = target.readPixels();
    EXPECT_EQ(pixel(px, 200, 10, 95), Color4B(255, 0, 0, 255));  // rows count from the top
    EXPECT_EQ(pixel(px, 200, 10, 5), Color4B(0, 0, 255, 255));
    Color4B mixed = pixel(px, 200, 160, 20);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 255, 1);
}

TEST_F(OffscreenRendererTest, ClipsLimitDrawingAndNest) {
    OffscreenRenderer target(200, 100);
    Node* root = Node::create();
    auto* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    // Reaches x 150 by itself; only the intersection with the outer clip stops the green at x 100,
    // which the sample at x 125 checks.
    auto* inner = ClippingRectangleNode::create(Rect(50, 0, 100, 50));
    root->addChild(outer);
    outer->addChild(inner);
    inner->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 200, 100));
    drawOnce(target, root);
    std::vector<uint8_t> px = target.readPixels();
    EXPECT_EQ(pixel(px, 200, 75, 75).g, 255);  // inside both (x 50..100, y 0..50 from the bottom)
    EXPECT_EQ(pixel(px, 200, 125, 75).g, 0);   // outside the outer clip
    EXPECT_EQ(pixel(px, 200, 75, 25).g, 0);    // above the inner clip
    EXPECT_EQ(pixel(px, 200, 25, 75).g, 0);    // left of the inner clip
}

TEST_F(OffscreenRendererTest, BatchesRunsOfOneTextureAndBlend) {
    OffscreenRenderer target(200, 100);
    Texture2D* a = solid(Color4B(255, 0, 0, 255));
    Texture2D* b = solid(Color4B(0, 255, 0, 255));
    struct Case {
        const char* order;  // a, b: sprites of each texture; + an additive one of a
        size_t calls;
    };
    // Draw order is kept, so "abab" cannot be regrouped into two calls. In "aa+a" the texture
    // never changes, but the blend does twice: aa, +, a.
    const Case cases[] = {{"aaaa", 1}, {"aabb", 2}, {"abab", 4}, {"aa+a", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        Node* root = Node::create();
        for (const char* k = c.order; *k; ++k) {
            Sprite* s = Sprite::createWithTexture(*k == 'b' ? b : a);
            if (*k == '+') s->setBlendMode(BlendMode::ADDITIVE);
            root->addChild(s);
        }
        drawOnce(target, root);
        EXPECT_EQ(target.getRenderer()->getDrawCallCount(), c.calls);
    }
    // Both textures were drawn in several frames, yet each was uploaded once.
    EXPECT_EQ(target.getRenderer()->getUploadedTextureCount(), 2u);
}

TEST_F(OffscreenRendererTest, UploadsGoWithTheTextureOrWithTheRenderer) {
    Texture2D* kept = solid(Color4B::WHITE);
    // Keeps the texture alive through the pool clear below and beyond the renderer's scope; the
    // release at the end balances it.
    kept->retain();
    {
        OffscreenRenderer target(200, 100);
        Node* root = Node::create();
        root->addChild(Sprite::createWithTexture(kept));
        Texture2D* brief = solid(Color4B::BLACK);
        root->addChild(Sprite::createWithTexture(brief));
        drawOnce(target, root);
        EXPECT_EQ(target.getRenderer()->getUploadedTextureCount(), 2u);
        // The sprites hold their textures, so they have to go before the pool clear can free
        // `brief`. `root` is in the pool too and must not be used afterwards.
        root->removeAllChildren();
        AutoreleasePool::getInstance().clear();  // `brief` dies here
        EXPECT_EQ(target.getRenderer()->getUploadedTextureCount(), 1u);
        EXPECT_NE(kept->getRendererCopy().handle, nullptr);
    }
    EXPECT_EQ(kept->getRendererCopy().handle, nullptr);  // the renderer went first
    kept->release();
}

TEST_F(OffscreenRendererTest, ViewportLetterboxesTheDesign) {
    // A 200 x 200 frame showing a 200 x 100 design whole: bars above and below.
    director->setView(View::create("test", Size(200, 200)));
    // SHOW_ALL takes the smaller of 200 / 200 and 200 / 100, so the scale is 1 and the design
    // fills rows 50..149, leaving 50-row bars that hold the samples at rows 10 and 190.
    director->setDesignResolutionSize(200, 100, ResolutionPolicy::SHOW_ALL);
    OffscreenRenderer target(200, 200);
    // Comes after the view and design size are set, since it takes the viewport from them.
    target.fitToDirectorView();
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 400, 400));  // more than the design
    drawOnce(target, root, director->getVisibleSize());
    std::vector<uint8_t> px = target.readPixels();
    EXPECT_EQ(pixel(px, 200, 100, 100), Color4B::WHITE);
    EXPECT_EQ(pixel(px, 200, 100, 10), Color4B::BLACK);
    EXPECT_EQ(pixel(px, 200, 100, 190), Color4B::BLACK);
}

TEST_F(OffscreenRendererTest, SceneToPngWritesTheLastFrame) {
    director->setView(View::create("test", Size(320, 180)));
    // The scale is 180 / 720 = 0.25, and 320 / 0.25 = 1280, so the design fills the view exactly.
    director->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_HEIGHT);
    Scene* scene = Scene::create();
    auto* layer = LayerColor::create(Color4B(10, 200, 30, 255));
    scene->addChild(layer);
    ScratchFolder folder;  // side-by-side test programs must not share a file
    std::string path = folder.path() + "offscreen.png";
    ASSERT_TRUE(renderSceneToPng(scene, 3, path));
    // Counts from zero because `SetUp` reset the director.
    EXPECT_EQ(director->getTotalFrames(), 3u);
    EXPECT_EQ(director->getRenderer(), nullptr);
    SDL_Surface* read = IMG_Load(path.c_str());
    ASSERT_NE(read, nullptr);
    // The picture has the view's size in pixels, not the design's 1280 x 720.
    EXPECT_EQ(read->w, 320);
    EXPECT_EQ(read->h, 180);
    SDL_FreeSurface(read);
    std::filesystem::remove(path);
    // A path that cannot be written is reported through the return value.
    EXPECT_FALSE(renderSceneToPng(scene, 1, "/no/such/folder/shot.png"));
}

}  // namespace
}  // namespace engine
