// Sprite sheets and sprites: the sheet format's frames, the quad a sprite submits (placement,
// trimming, turned frames, flips, tint) and the empty sprite a missing picture gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/support/FileUtilsScope.h"
#include "platform/engine/support/LogCapture.h"
#include "platform/engine/support/RecordingRenderer.h"
#include "platform/engine/support/TestPng.h"

namespace engine {
namespace {

// The sheet names no texture, so its picture is found beside it under the same base name,
// sheets/icons.png, which SetUp writes as 10 x 8 pixels. Three frames are good. "broken.png" has a
// width that is no number, and "outside.png" would reach x = 8 + 5 = 13 in a picture 10 wide.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<spritesheet>
  <frame name="whole.png" x="0" y="0" w="10" h="8"/>
  <frame name="trimmed.png" x="2" y="1" w="4" h="3" offsetX="1" offsetY="-1" sourceW="8" sourceH="6"/>
  <frame name="turned.png" x="0" y="0" w="6" h="4" rotated="true"/>
  <frame name="broken.png" x="0" y="0" w="abc" h="3"/>
  <frame name="outside.png" x="8" y="0" w="5" h="5"/>
</spritesheet>
)";

// Both caches are shared by the whole process, so each test empties them before and after itself;
// a frame or texture left over would spoil the frame counts and the checks for missing pictures.
// Each test starts with the picture and its sheet on disk but not yet loaded.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        // Putting a placeholder file makes the sheets folder, which has to exist before the
        // picture is written there by its full path.
        files.asset("sheets/.keep", "");
        ASSERT_TRUE(
            writeTestPng(files.scratch.path() + "assets/sheets/icons.png", 10, 8, testPattern(10, 8)));
        files.asset("sheets/icons.plist", kSheet);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        // Sprites and frames made in a test are not released by hand; clearing the pool lets go of
        // those still waiting in it, so they do not live on into the next test.
        AutoreleasePool::getInstance().clear();
    }
    // Draws `node` alone at the identity transform.
    const RecordingRenderer& drawn(Node* node) {
        // The result refers to the fixture's own renderer, so a later call to drawn changes what
        // an earlier result shows. Read one drawing before making the next.
        renderer.beginFrame(Size(1280, 720));
        node->visit(renderer, AffineTransform::IDENTITY);
        return renderer;
    }
    FileUtilsScope files;
    RecordingRenderer renderer;
};

// A bad frame costs only itself: the sheet still counts as loaded and its other three frames can
// be used.
TEST_F(SpriteTest, SheetAddsGoodFramesAndSkipsBadOnesWithALine) {
    auto* cache = SpriteFrameCache::getInstance();
    LogCapture log;
    cache->addSpriteFramesWithFile("sheets/icons.plist");
    EXPECT_EQ(log.count("SPRITE"), 2u);  // the broken and the outside frame
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/icons.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRect(), Rect(2, 1, 4, 3));
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -1));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(8, 6));
    EXPECT_EQ(trimmed->getTexture(), TextureCache::getInstance()->getTextureForKey("sheets/icons.png"));
    EXPECT_TRUE(cache->getSpriteFrameByName("turned.png")->isRotated());
    // A frame without sourceW and sourceH was not trimmed, so its original size is its own w and
    // h.
    EXPECT_EQ(cache->getSpriteFrameByName("whole.png")->getOriginalSize(), Size(10, 8));

    // Removing by file takes away the frames and the mark that the sheet is loaded. The frame
    // pointers fetched above were never retained here, so nothing uses them past this point.
    cache->removeSpriteFramesFromFile("sheets/icons.plist");
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheets/icons.plist"));
}

// Four ways for a whole sheet to fail: XML cut off in the middle, a root element of another kind,
// a texture that does not exist, and no sheet file at all. None may leave a frame behind.
TEST_F(SpriteTest, BadSheetsAddNothingAndLogOnce) {
    files.asset("sheets/notxml.plist", "<spritesheet><frame");
    files.asset("sheets/other.plist", "<atlas/>");
    files.asset("sheets/notexture.plist",
                "<spritesheet texture=\"none.png\"><frame name=\"a\" w=\"1\" h=\"1\"/></spritesheet>");
    for (const char* sheet :
         {"sheets/notxml.plist", "sheets/other.plist", "sheets/notexture.plist", "none.plist"}) {
        SCOPED_TRACE(sheet);
        LogCapture log;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        EXPECT_GE(log.lines.size(), 1u);
        EXPECT_LE(log.lines.size(), 2u);  // a missing texture names itself and the sheet
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    }
}

// A sheet may name only a texture inside the assets; one outside (a real picture here, which would
// otherwise load) is refused with one line naming the sheet.
TEST_F(SpriteTest, ATextureOutsideTheAssetsIsRefused) {
    files.scratch.put("outside/.keep", "");
    ASSERT_TRUE(writeTestPng(files.scratch.path() + "outside/evil.png", 10, 8, testPattern(10, 8)));
    // The frame gives no x or y and is still accepted in the last part of this test, so the
    // refusals before it come from the texture's path alone.
    const std::string frame = "<frame name=\"a\" w=\"1\" h=\"1\"/></spritesheet>";
    // The path is taken from the sheet's folder: one step up from assets/sheets is assets, the
    // second leaves it for the scratch folder, where outside/evil.png really exists.
    files.asset("sheets/evil.plist", "<spritesheet texture=\"../../outside/evil.png\">" + frame);
    files.asset("sheets/absolute.plist",
                "<spritesheet texture=\"" + files.scratch.path() + "outside/evil.png\">" + frame);
    for (const char* sheet : {"sheets/evil.plist", "sheets/absolute.plist"}) {
        SCOPED_TRACE(sheet);
        LogCapture log;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        // This must stop the test on failure, because the next checks read the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(std::string(sheet) + ": texture '"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("lies outside the assets folder; refused"), std::string::npos)
            << log.lines[0];
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    }
    // Climbing within the assets is fine.
    files.asset("pictures/.keep", "");
    ASSERT_TRUE(writeTestPng(files.scratch.path() + "assets/pictures/good.png", 10, 8, testPattern(10, 8)));
    // From assets/sheets this leads to assets/pictures. It contains a step up but ends inside the
    // assets, so the test for refusal has to look at where the path ends, not at whether it has
    // dots.
    files.asset("sheets/good.plist", "<spritesheet texture=\"../pictures/good.png\">" + frame);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/good.plist");
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 1u);
}

// Numbers that are no real place or size (a sheet written by hand, or damaged) skip their frame:
// a sprite of such a frame would sit at an endless place or turn inside out.
TEST_F(SpriteTest, FramesWithNumbersThatAreNotRealAreSkipped) {
    // Text that parses as a number may still be unusable: infinity, not-a-number, a negative size,
    // or 1e39, which is beyond the largest float (about 3.4e38). The last frame shows what stays
    // allowed: a negative offset, and a source width given without a height.
    files.asset("sheets/odd.plist",
                "<spritesheet texture=\"icons.png\">"
                "<frame name=\"far\" w=\"2\" h=\"2\" offsetX=\"inf\"/>"
                "<frame name=\"nan\" w=\"nan\" h=\"2\"/>"
                "<frame name=\"huge\" w=\"2\" h=\"2\" sourceH=\"1e39\"/>"
                "<frame name=\"inside_out\" w=\"2\" h=\"2\" sourceW=\"-4\"/>"
                "<frame name=\"fine\" w=\"2\" h=\"2\" sourceW=\"4\" offsetY=\"-1.5\"/></spritesheet>");
    LogCapture log;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/odd.plist");
    // One line for each of the four bad frames and none for the good one.
    EXPECT_EQ(log.count("SPRITE"), 4u);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 1u);
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("fine"), nullptr);
}

// The whole path from frame to draw call: the node's position and anchor place the quad, and
// colour, opacity and blend mode travel with it.
TEST_F(SpriteTest, QuadCoversTheContentAroundTheAnchorInWorldSpace) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/icons.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("whole.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 8));
    sprite->setPosition(100, 50);
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(128);
    sprite->setBlendMode(BlendMode::ADDITIVE);
    const auto& r = drawn(sprite);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& call = r.calls[0];
    EXPECT_EQ(call.blend, BlendMode::ADDITIVE);
    // Two triangles share the four corners, hence six indices.
    EXPECT_EQ(call.indices.size(), 6u);
    // The anchor is the middle, so the 10 x 8 picture at (100, 50) starts at 100 - 5 = 95 and 50 -
    // 4 = 46 and ends at 105 and 54.
    EXPECT_EQ(call.vertices[0].position, Vec2(95, 46));   // bottom left
    EXPECT_EQ(call.vertices[3].position, Vec2(105, 54));  // top right
    EXPECT_EQ(call.vertices[0].texCoord, Vec2(0, 1));     // texture origin is top left
    EXPECT_EQ(call.vertices[3].texCoord, Vec2(1, 0));
    // Opacity goes into alpha only. The colour is not multiplied by it, or the 10 would arrive as
    // about 5.
    EXPECT_EQ(call.vertices[2].color, Color4B(10, 20, 30, 128));
}

TEST_F(SpriteTest, TrimmedTurnedAndFlippedFramesMapTheirCorners) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/icons.plist");
    // Corner 0 of the quad is the bottom left and corner 3 the top right. For "trimmed.png" left
    // is (8 - 4) / 2 + 1 = 3 and bottom (6 - 3) / 2 - 1 = 0.5; its texture runs from 2 / 10 to 6 /
    // 10 across and 1 / 8 to 4 / 8 down. A flip swaps the texture coordinates on its axis and
    // leaves the positions alone.
    struct Case {
        const char* frame;
        bool flipX, flipY;
        Vec2 bottomLeftPos, bottomLeftTex, topRightTex;
    };
    // Texture is 10 x 8 pixels. Positions are in the sprite's space (its bottom left at 0,0).
    const Case cases[] = {
        // 4 x 3 trimmed inside 8 x 6, centred then moved by (1, -1): left 3, bottom 0.5.
        {"trimmed.png", false, false, {3, 0.5f}, {0.2f, 0.5f}, {0.6f, 0.125f}},
        {"trimmed.png", true, false, {3, 0.5f}, {0.6f, 0.5f}, {0.2f, 0.125f}},
        {"trimmed.png", false, true, {3, 0.5f}, {0.2f, 0.125f}, {0.6f, 0.5f}},
        // 6 x 4 stored turned clockwise in a 4 x 6 block: the bottom left is the block's top left.
        {"turned.png", false, false, {0, 0}, {0, 0}, {0.4f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        const Vertex* quad = sprite->getLocalQuad();
        EXPECT_TRUE(quad[0].position.fuzzyEquals(c.bottomLeftPos, 1e-5f));
        EXPECT_TRUE(quad[0].texCoord.fuzzyEquals(c.bottomLeftTex, 1e-5f));
        EXPECT_TRUE(quad[3].texCoord.fuzzyEquals(c.topRightTex, 1e-5f));
    }
    // The size is that of the upright picture, 6 x 4, not of the 4 x 6 block it fills in the
    // texture.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("turned.png")->getContentSize(), Size(6, 4));
}

TEST_F(SpriteTest, TextureAndRectangleSetTheContentSize) {
    Texture2D* texture = TextureCache::getInstance()->addImage("sheets/icons.png");
    ASSERT_NE(texture, nullptr);
    Sprite* part = Sprite::createWithTexture(texture, Rect(5, 0, 5, 4));
    EXPECT_EQ(part->getContentSize(), Size(5, 4));
    // The rectangle starts at x = 5 of 10 and its lower edge is at y = 0 + 4 of 8, so the bottom
    // left corner samples (0.5, 0.5).
    EXPECT_TRUE(part->getLocalQuad()[0].texCoord.fuzzyEquals(Vec2(0.5f, 0.5f), 1e-6f));
    part->setTextureRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(part->getContentSize(), Size(2, 2));
    Sprite* whole = Sprite::create("sheets/icons.png");
    // Loading by file name goes through the texture cache and so gives the very texture added
    // above, not a second copy.
    EXPECT_EQ(whole->getTexture(), texture);
    EXPECT_EQ(whole->getContentSize(), Size(10, 8));
    EXPECT_TRUE(whole->isFrameDisplayed(whole->getSpriteFrame()));
}

// Creation does not return null for a missing picture or a null frame, so callers can use the
// sprite without a check. It has no size, submits no draw call, and the three failures log three
// lines in all.
TEST_F(SpriteTest, MissingPicturesGiveEmptySpritesThatDrawNothing) {
    LogCapture log;
    Sprite* byName = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* byFile = Sprite::create("nothing.png");
    Sprite* byFrame = Sprite::createWithSpriteFrame(nullptr);
    EXPECT_EQ(log.lines.size(), 3u);
    for (Sprite* sprite : {byName, byFile, byFrame}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
        EXPECT_TRUE(drawn(sprite).calls.empty());
    }
}

}  // namespace
}  // namespace engine
