// Images, textures and the texture cache: decoding, grayscale copies, renderer copies, caching by
// full path and asynchronous loads that complete on the main thread in request order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/Image.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/support/FileUtilsScope.h"
#include "platform/engine/support/LogCapture.h"
#include "platform/engine/support/TestPng.h"

namespace engine {
namespace {

// The cache, the task pool and the main thread queue are shared by the whole process, so the
// fixture puts them into a known state before each test and back afterwards. Tests run with a
// synchronous pool unless they switch it off, which lets a single drain finish the loads they
// asked for.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextureCache::getInstance()->removeAllTextures();
        AsyncTaskPool::getInstance()->setSynchronous(true);
        // Completions still queued by an earlier test would otherwise run in the middle of this
        // one.
        MainThreadQueue::getInstance().drain();
    }
    void TearDown() override {
        // The queue is drained before the cache is emptied, so that a texture brought in by a late
        // completion does not stay behind.
        MainThreadQueue::getInstance().drain();
        TextureCache::getInstance()->removeAllTextures();
        AsyncTaskPool::getInstance()->setSynchronous(false);
    }
    // A 3 x 2 test pattern under the assets folder; returns the full path.
    std::string png(const std::string& relative) {
        std::string full = files.scratch.path() + "assets/" + relative;
        files.asset(relative, "");  // makes the folders
        // An ASSERT needs a function that returns void, so a failed write is only recorded here
        // and the test goes on.
        EXPECT_TRUE(writeTestPng(full, 3, 2, testPattern(3, 2)));
        return full;
    }
    FileUtilsScope files;
};

TEST_F(TextureTest, ImageDecodesPngToRgbaRowsTopFirst) {
    png("pattern.png");
    Image image;
    ASSERT_TRUE(image.initWithImageFile("pattern.png"));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getData(), testPattern(3, 2));
}

TEST_F(TextureTest, EveryKindOfPngDecodesToTheSameRgba) {
    // Opaque colour, colour with alpha, a palette, and a palette with a transparent entry: each
    // file keeps its own kind, and all come out as the same straight RGBA.
    struct Case {
        const char* name;
        Uint32 format;
        bool transparentEntry;
    };
    // The five cases cover three and four bytes per pixel, two orders of the channels, and
    // palettes with and without transparency.
    const Case cases[] = {
        {"rgb.png", SDL_PIXELFORMAT_RGB24, false},         {"rgba.png", SDL_PIXELFORMAT_RGBA32, false},
        {"argb.png", SDL_PIXELFORMAT_ARGB8888, false},     {"palette.png", SDL_PIXELFORMAT_INDEX8, false},
        {"palette_key.png", SDL_PIXELFORMAT_INDEX8, true},
    };
    const int w = 4, h = 3;
    // Pixel (x, y) is palette entry x + y * w, with colour (x * 60, y * 80, 30 + x + y).
    auto colourOf = [](int x, int y) {
        // With x up to 3 and y up to 2 the largest values are 180, 160 and 35, so none is cut off
        // by the cast to a byte.
        return SDL_Color{static_cast<Uint8>(x * 60), static_cast<Uint8>(y * 80),
                         static_cast<Uint8>(30 + x + y), 255};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, c.format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        const bool alpha = SDL_ISPIXELFORMAT_ALPHA(c.format);
        if (SDL_ISPIXELFORMAT_INDEXED(c.format)) {
            SDL_Color colours[w * h];
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) colours[x + y * w] = colourOf(x, y);
            // Entry 5 is 1 + 1 * 4, used by that one pixel only, since each pixel has an entry of
            // its own.
            if (c.transparentEntry) colours[5].a = 0;  // pixel (1, 1)
            SDL_SetPaletteColors(surface->format->palette, colours, 0, w * h);
        }
        std::vector<uint8_t> expected(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const SDL_Color colour = colourOf(x, y);
                // Alpha runs 100, 140, 180, 220 across a row, so a decoder that drops alpha or
                // multiplies the colour by it is caught. Formats without alpha, the palettes among
                // them, must come out as 255.
                const Uint8 a = alpha ? static_cast<Uint8>(100 + x * 40) : 255;
                // Rows are found by the pitch, because SDL may pad a row beyond its pixels.
                auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
                if (SDL_ISPIXELFORMAT_INDEXED(c.format)) {
                    row[x] = static_cast<uint8_t>(x + y * w);
                } else {
                    const Uint32 value = SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, a);
                    // Only as many bytes as the format has per pixel are copied: three for RGB24,
                    // where a fourth would run into the next pixel, and past the buffer at the
                    // very end. This takes the low bytes of the value, which come first in memory
                    // on a little-endian machine.
                    std::memcpy(row + x * surface->format->BytesPerPixel, &value,
                                surface->format->BytesPerPixel);
                }
                uint8_t* out = &expected[static_cast<size_t>((y * w + x) * 4)];
                out[0] = colour.r;
                out[1] = colour.g;
                out[2] = colour.b;
                out[3] = a;
            }
        // The alpha of pixel (1, 1) is byte (4 + 1) * 4 + 3 = 23. The comparison below skips bytes
        // 20 to 22, its colour, but still checks this one.
        if (c.transparentEntry) expected[static_cast<size_t>((1 * w + 1) * 4) + 3] = 0;
        const std::string full = files.scratch.path() + "assets/" + c.name;
        files.asset(c.name, "");
        ASSERT_EQ(IMG_SavePNG(surface, full.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
        Image image;
        ASSERT_TRUE(image.initWithImageFile(c.name));
        EXPECT_EQ(image.getWidth(), w);
        EXPECT_EQ(image.getHeight(), h);
        const std::vector<uint8_t>& got = image.getData();
        // The loop indexes both buffers by one counter, so a difference in size has to end the
        // test here.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // A transparent pixel's colour is nobody's to see.
            if (c.transparentEntry && i / 4 == static_cast<size_t>(1 * w + 1) && i % 4 != 3) continue;
            EXPECT_EQ(got[i], expected[i]) << "byte " << i;
        }
    }
}

// The second count takes in every tag, so a failure is reported by the image alone and not once
// more by whatever read the file.
TEST_F(TextureTest, BadImagesFailWithOneLogLine) {
    files.asset("garbage.png", "this is not a picture");
    files.asset("empty.png", "");
    for (const char* name : {"garbage.png", "empty.png", "missing.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(name));
        EXPECT_EQ(log.count("IMAGE"), 1u);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(TextureTest, GrayscaleIsMadeOnceKeepsAlphaAndIsOwned) {
    // Four pixels, red, green, blue and gray, with alphas 10, 20, 30 and 40. In the gray copy they
    // start at bytes 0, 4, 8 and 12.
    std::vector<uint8_t> pixels = {255, 0, 0, 10, 0, 255, 0, 20, 0, 0, 255, 30, 200, 200, 200, 40};
    Texture2D* texture = Texture2D::createWithData(pixels, 2, 2);
    ASSERT_NE(texture, nullptr);
    Texture2D* gray = texture->getGrayscale();
    ASSERT_NE(gray, nullptr);
    // A second call gives the same texture: the copy is kept by its source, so callers may ask for
    // it each time they draw.
    EXPECT_EQ(texture->getGrayscale(), gray);
    EXPECT_NE(gray->getId(), texture->getId());
    const uint8_t* g = gray->getPixels();
    // Pure green is the brightest primary, blue the darkest; a gray pixel stays itself.
    EXPECT_GT(g[4], g[0]);
    EXPECT_GT(g[0], g[8]);
    // One step of tolerance leaves room for rounding in the weighted sum.
    EXPECT_NEAR(g[12], 200, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g[i * 4], g[i * 4 + 1]);
        EXPECT_EQ(g[i * 4 + 1], g[i * 4 + 2]);
        EXPECT_EQ(g[i * 4 + 3], pixels[static_cast<size_t>(i * 4 + 3)]);
    }
    EXPECT_EQ(texture->getContentSize(), Size(2, 2));
}

// The figures in numbers: big is 64 * 32 * 4 = 8192 bytes, its gray copy as many again, and small
// 8 * 8 * 4 = 256. The live total rises by 16640 and falls to 256 when big goes, while the peak
// stays at 16640.
TEST_F(TextureTest, LiveBytesFollowEveryTextureAndThePeakRemembersTheMost) {
    // Textures of earlier tests still waiting in the pool must go before the starting figure is
    // taken, or the clear further down would free them and upset the sums.
    AutoreleasePool::getInstance().clear();
    const size_t before = Texture2D::getLiveBytes();
    Texture2D::resetPeakBytes();
    Texture2D* big = Texture2D::createWithData(std::vector<uint8_t>(64 * 32 * 4), 64, 32);
    Texture2D* small = Texture2D::createWithData(std::vector<uint8_t>(8 * 8 * 4), 8, 8);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    // Both are held by hand, because the pool is cleared in the middle of the test and small must
    // outlive that.
    big->retain();
    small->retain();
    // A grayscale copy is a texture of its own and counts as one.
    ASSERT_NE(big->getGrayscale(), nullptr);
    EXPECT_EQ(Texture2D::getLiveBytes(), before + 2 * 64 * 32 * 4 + 8 * 8 * 4);
    size_t seen = 0;
    Texture2D::forEachLive([&](const Texture2D& texture) {
        // The walk visits all live textures, the gray copy and any from elsewhere included, so
        // only the two made here are added up.
        if (&texture == big || &texture == small) seen += texture.getPixelBytes();
    });
    EXPECT_EQ(seen, 64u * 32 * 4 + 8 * 8 * 4);
    big->release();  // its grayscale copy goes with it
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Texture2D::getLiveBytes(), before + 8 * 8 * 4);
    EXPECT_EQ(Texture2D::getPeakBytes(), before + 2 * 64 * 32 * 4 + 8 * 8 * 4);
    // A texture that fails to take its pixels adds nothing.
    EXPECT_EQ(Texture2D::createWithData(std::vector<uint8_t>(5), 2, 2), nullptr);
    // The pool has already let go of small, so this release is the last and frees it at once.
    small->release();
    EXPECT_EQ(Texture2D::getLiveBytes(), before);
    // A reset lowers the peak to what is live now, not to zero.
    Texture2D::resetPeakBytes();
    EXPECT_EQ(Texture2D::getPeakBytes(), before);
}

TEST_F(TextureTest, RendererCopyIsFreedWithTheTextureOrByItsOwner) {
    // The callback is a lambda without captures, and a static is the one kind of local it can
    // still reach. Since a static keeps its value between runs, it is set to zero by hand below.
    static int freed;
    freed = 0;
    int owner = 0;
    auto release = [](const void*, void*) { ++freed; };
    {
        Texture2D* texture = Texture2D::createWithData(std::vector<uint8_t>(4, 255), 1, 1);
        texture->retain();
        // One address serves as both owner and handle, as the test only compares them. The version
        // given along tells which state of the pixels the copy was made from.
        texture->setRendererCopy({&owner, &owner, texture->getVersion(), release});
        texture->releaseRendererCopy(nullptr);  // not the owner: nothing happens
        EXPECT_EQ(freed, 0);
        texture->releaseRendererCopy(&owner);
        EXPECT_EQ(freed, 1);
        // An owner that frees its copy also clears the handle, so the texture does not free it a
        // second time later.
        EXPECT_EQ(texture->getRendererCopy().handle, nullptr);
        texture->setRendererCopy({&owner, &owner, texture->getVersion(), release});
        // This undoes the retain above; the pool holds the last reference, and clearing it
        // destroys the texture, which frees the second copy.
        texture->release();
        AutoreleasePool::getInstance().clear();
    }
    EXPECT_EQ(freed, 2);
}

TEST_F(TextureTest, UpdatePixelsWritesTheBlockAndBumpsTheVersion) {
    Texture2D* texture = Texture2D::createWithData(std::vector<uint8_t>(4 * 4 * 4, 0), 4, 4);
    uint64_t before = texture->getVersion();
    std::vector<uint8_t> block(2 * 2 * 4, 9);
    texture->updatePixels(1, 2, 2, 2, block.data());
    EXPECT_GT(texture->getVersion(), before);
    const uint8_t* p = texture->getPixels();
    // The block starts at x = 1, y = 2 and covers columns 1 to 2 and rows 2 to 3. Checked are its
    // first byte (pixel 9), its last byte (pixel 14), the pixel above it (5) and the one to its
    // right (11).
    EXPECT_EQ(p[(2 * 4 + 1) * 4], 9);
    EXPECT_EQ(p[(3 * 4 + 2) * 4 + 3], 9);
    EXPECT_EQ(p[(1 * 4 + 1) * 4], 0);
    EXPECT_EQ(p[(2 * 4 + 3) * 4], 0);
}

TEST_F(TextureTest, CacheKeepsOneTexturePerFullPath) {
    std::string full = png("ui/icon.png");
    files.asset("ui/.keep", "");
    // With this folder searched, the bare name "icon.png" leads to the same file as "ui/icon.png"
    // and the full path, so all three must share one entry.
    FileUtils::getInstance()->addSearchPath("ui");
    auto* cache = TextureCache::getInstance();
    Texture2D* byName = cache->addImage("icon.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(cache->addImage(full), byName);
    EXPECT_EQ(cache->addImage("ui/icon.png"), byName);
    EXPECT_EQ(cache->getTextureForKey(full), byName);
    EXPECT_EQ(cache->getTextureForKey("icon.png"), byName);
    EXPECT_EQ(byName->getPath(), full);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    // Removal resolves the name as loading does: the short name drops the entry that is then
    // looked up by full path.
    cache->removeTextureForKey("icon.png");
    EXPECT_EQ(cache->getTextureForKey(full), nullptr);
}

TEST_F(TextureTest, CacheGivesNullAndOneLineForMissingOrBadFiles) {
    files.asset("bad.png", "nope");
    for (const char* name : {"bad.png", "none.png", ""}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

// A texture counts as unused when nobody but the cache holds it. Here "a.png" is retained and
// stays, while "b.png" was only loaded and goes.
TEST_F(TextureTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
    png("a.png");
    png("b.png");
    auto* cache = TextureCache::getInstance();
    Texture2D* held = cache->addImage("a.png");
    held->retain();
    cache->addImage("b.png");
    AutoreleasePool::getInstance().clear();  // as at the end of a frame
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), held);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    held->release();
}

TEST_F(TextureTest, AsyncLoadsCompleteOnTheQueueInRequestOrder) {
    png("a.png");
    png("b.png");
    auto* cache = TextureCache::getInstance();
    Texture2D* cached = cache->addImage("b.png");
    std::vector<std::string> order;
    LogCapture log;
    // The callbacks write to locals by reference, so the queue has to be drained inside this test;
    // left to TearDown, they would run after those locals are gone.
    cache->addImageAsync("a.png", [&](Texture2D* t) { order.push_back(t ? "a" : "a-null"); });
    cache->addImageAsync("missing.png", [&](Texture2D* t) { order.push_back(t ? "m" : "m-null"); });
    // A texture already in the cache still waits for its turn instead of calling back at once, so
    // callers see one order of events whether or not a picture was loaded before.
    cache->addImageAsync("b.png", [&](Texture2D* t) { order.push_back(t == cached ? "b-cached" : "b?"); });
    cache->addImageAsync("a.png", [&](Texture2D* t) { order.push_back(t ? "a-again" : "a-again-null"); });
    EXPECT_TRUE(order.empty());  // nothing completes before the main thread's next drain
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "m-null", "b-cached", "a-again"}));
    EXPECT_EQ(log.count("TEXTURE"), 1u);
    // The two requests for "a.png" end in one entry, and the missing file adds none.
    EXPECT_EQ(cache->getTextureCount(), 2u);
}

TEST_F(TextureTest, AsyncLoadsDecodeOnTheLoaderThread) {
    // This undoes the fixture's setting, so the loads go through the real loader thread; TearDown
    // needs no change for it.
    AsyncTaskPool::getInstance()->setSynchronous(false);
    for (int i = 0; i < 4; ++i) png("t" + std::to_string(i) + ".png");
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        TextureCache::getInstance()->addImageAsync("t" + std::to_string(i) + ".png",
                                                   [&order, i](Texture2D* t) {
                                                       // The index is captured by value, because the
                                                       // callback runs after the loop has moved on. A
                                                       // failed load leaves its number out, and the final
                                                       // comparison then shows which one is missing.
                                                       if (t) order.push_back(i);
                                                   });
    }
    // Waits at most about a second, 500 rounds of 2 ms, so a load that never completes fails the
    // test instead of hanging it. The callbacks run inside drain on this thread, so the list needs
    // no lock.
    for (int spins = 0; spins < 500 && order.size() < 4; ++spins) {
        MainThreadQueue::getInstance().drain();
        if (order.size() < 4) SDL_Delay(2);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace engine
