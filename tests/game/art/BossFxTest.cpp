// The bosses' effects and arrows fit the code that uses them: the fire balls sit on their bullets'
// hit circles at the size the bullets are made for and stream their flames behind them, the
// right-hand head-shot label is the left one mirrored with its text still readable, and every boss
// arrow points right along the middle of its frame (its bullet shape is centred on it), boss 12's
// beam brightest at its core. A picture of them all is drawn at game size; set
// QUIVERLINE_SCREENSHOT_DIR to keep it there (docs/screenshots/boss_fx.png is made that way).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"

namespace {

using engine::Color4B;
using engine::Vec2;

std::string bossArrow(int boss) {
    return (boss < 10 ? "arrow_boss_0" : "arrow_boss_") + std::to_string(boss);
}

engine::Rect extent(const std::vector<Vec2>& points) {
    float x0 = points.at(0).x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Holds `animation` at `seconds` and returns the picture of `slot` in skeleton space.
engine::Rect slotAt(skeleton::SkeletonNode& node, const char* animation, float seconds, const char* slot) {
    node.setToSetupPose();
    skeleton::TrackEntry* entry = node.setAnimation(0, animation, false);
    entry->setTimeScale(0.0f);
    entry->setTrackTime(seconds);
    node.update(0.0f);
    return extent(node.findSlot(slot)->computeWorldVertices());
}

// Twice the signed area of the picture's quad: its sign flips when a picture is drawn mirrored.
float winding(const std::vector<Vec2>& quad) {
    float twice = 0;
    for (size_t i = 0; i < quad.size(); ++i) {
        const Vec2& a = quad[i];
        const Vec2& b = quad[(i + 1) % quad.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice;
}

class BossFxTest : public ::testing::Test {
protected:
    ArtAssets assets;
};

TEST_F(BossFxTest, FireBallsSitOnTheirHitCirclesAndTrailFlamesBehind) {
    const struct {
        const char* skeleton;
        const char* animation;
        const char* ball;
        float across;  // points
        Vec2 placed;   // where the code puts the skeleton inside the bullet's node
    } balls[] = {
        {"fire_ball", "idle", "ball", 40, Vec2(0, 0)},
        {"fire_ball_02", "effect", "ball", 50, Vec2(-7, 3)},
    };
    for (const auto& b : balls) {
        SCOPED_TRACE(b.skeleton);
        skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(b.skeleton, 1.0f);
        ASSERT_NE(node, nullptr);
        const float duration = node->findAnimation(b.animation)->getDuration();
        // All through the loop the ball stays on the bullet's origin, where its circle is.
        for (float t = 0; t < duration; t += duration / 7) {
            SCOPED_TRACE(t);
            const engine::Rect ball = slotAt(*node, b.animation, t, b.ball);
            // The picture turns, so its size is its quad's side, not the box round it.
            const std::vector<Vec2>& quad = node->findSlot(b.ball)->computeWorldVertices();
            EXPECT_NEAR(quad[0].distance(quad[1]), b.across, b.across * 0.15f);
            EXPECT_NEAR(ball.getMidX() + b.placed.x, 0, 2.5f);
            EXPECT_NEAR(ball.getMidY() + b.placed.y, 0, 2.5f);
            // Flying right, the flames stream out to the left and never ahead of the ball.
            const engine::Rect tail = slotAt(*node, b.animation, t, "tail");
            EXPECT_LT(tail.getMinX(), ball.getMinX() - b.across / 2);
            EXPECT_LT(tail.getMaxX(), ball.getMaxX());
        }
    }
}

TEST_F(BossFxTest, RightHeadshotIsTheLeftOneMirroredWithReadableText) {
    skeleton::SkeletonNode* left = ArtAssets::spine().newAnim("headshot_left", 1.0f);
    skeleton::SkeletonNode* right = ArtAssets::spine().newAnim("headshot_right", 1.0f);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(right->findAnimation("effect")->getDuration(),
                    left->findAnimation("effect")->getDuration());
    for (float t : {0.03f, 0.08f, 0.16f, 0.3f, 0.6f}) {
        SCOPED_TRACE(t);
        for (const char* slot : {"label", "burst"}) {
            SCOPED_TRACE(slot);
            const engine::Rect l = slotAt(*left, "effect", t, slot);
            const std::vector<Vec2> leftQuad = left->findSlot(slot)->computeWorldVertices();
            const int leftAlpha = left->findSlot(slot)->color.a;
            const engine::Rect r = slotAt(*right, "effect", t, slot);
            const std::vector<Vec2> rightQuad = right->findSlot(slot)->computeWorldVertices();
            // The same size and height, the other side, the same fade.
            EXPECT_NEAR(r.size.width, l.size.width, 0.5f);
            EXPECT_NEAR(r.size.height, l.size.height, 0.5f);
            EXPECT_NEAR(r.getMidX(), -l.getMidX(), 0.5f);
            EXPECT_NEAR(r.getMidY(), l.getMidY(), 0.5f);
            EXPECT_EQ(right->findSlot(slot)->color.a, leftAlpha);
            // Mirrored placement, but the picture itself is not flipped: the words read left to right.
            EXPECT_GT(winding(rightQuad) * winding(leftQuad), 0.0f);
        }
    }
}

TEST_F(BossFxTest, BossArrowsPointRightAlongTheMiddleOfTheirFrames) {
    engine::Image page;
    ASSERT_TRUE(page.initWithImageFile("images/ingame.png"));
    auto rgba = [&page](int x, int y) {
        return page.getData().data() + (static_cast<size_t>(y) * page.getWidth() + x) * 4;
    };
    for (int boss = 1; boss <= 20; ++boss) {
        const std::string name = bossArrow(boss);
        SCOPED_TRACE(name);
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        const engine::Rect r = frame->getRect();
        const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
        const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
        // The shaft: the middle row is solid from near the back end to the tip.
        const int middle = y0 + h / 2;
        int first = -1, last = -1;
        for (int x = x0; x < x0 + w; ++x) {
            if (rgba(x, middle)[3] > 128 || rgba(x, middle - 1)[3] > 128) {
                if (first < 0) first = x - x0;
                last = x - x0;
            }
        }
        // The laser's back end fades out (light moving right); an arrow is solid to its nock.
        EXPECT_LE(first, boss == 12 ? w / 4 : 8) << "the back end";
        EXPECT_GE(last, w - 3) << "the tip is on the right edge";
        // The rightmost solid column is the point, on the middle row: it points right.
        int column = -1;
        for (int x = x0 + w - 1; x >= x0 && column < 0; --x) {
            for (int y = y0; y < y0 + h; ++y) column = rgba(x, y)[3] > 128 ? x : column;
        }
        ASSERT_GE(column, 0);
        int top = y0 + h, bottom = -1;
        for (int y = y0; y < y0 + h; ++y) {
            if (rgba(column, y)[3] > 128) top = std::min(top, y), bottom = std::max(bottom, y);
        }
        EXPECT_NEAR((top + bottom) / 2.0f, y0 + (h - 1) / 2.0f, 1.5f);
    }
    // The laser: a white-hot core on the middle row, red above and below it.
    const engine::Rect laser =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("arrow_boss_12")->getRect();
    const int x = static_cast<int>(laser.origin.x + laser.size.width * 0.75f);
    const int mid = static_cast<int>(laser.origin.y + laser.size.height / 2);
    const uint8_t* core = rgba(x, mid);
    EXPECT_GT(std::min({core[0], core[1], core[2]}), 220) << "white core";
    for (int dy : {-4, 3}) {
        const uint8_t* band = rgba(x, mid + dy);
        EXPECT_GT(band[0], 180) << dy;
        EXPECT_GT(band[0] - band[1], 100) << dy << " red band";
    }
}

// ---- The picture ---------------------------------------------------------------------------------

skeleton::SkeletonNode* addEffect(engine::Node* parent, const char* name, const char* animation,
                                  float seconds) {
    skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(name, 1.0f);
    EXPECT_NE(node, nullptr) << name;
    if (!node) return nullptr;
    skeleton::TrackEntry* entry = node->setAnimation(0, animation, true);
    entry->setTimeScale(0.0f);
    entry->setTrackTime(seconds);
    node->update(0.0f);
    parent->addChild(node);
    return node;
}

// A bullet's node as the bosses' code makes it: turned to its flight (degrees clockwise), upside
// down when it flies left, holding the fire ball's skeleton at `placed`.
void addBall(engine::Node* parent, const char* name, const char* animation, float seconds, const Vec2& at,
             float flightDegrees, const Vec2& placed) {
    engine::Node* bullet = engine::Node::create();
    bullet->setPosition(at);
    bullet->setRotation(flightDegrees);
    const bool leftward = flightDegrees > 90 || flightDegrees < -90;
    if (leftward) bullet->setScaleY(-1);
    if (skeleton::SkeletonNode* ball = addEffect(bullet, name, animation, seconds)) ball->setPosition(placed);
    parent->addChild(bullet, 3);
}

void caption(engine::Node* parent, const std::string& text, float x, float y) {
    PictureSheet::caption(parent, text, x, y, 16);
}

engine::Scene* buildScene() {
    engine::Scene* scene = engine::Scene::create();
    PictureSheet::addGradientSky(scene);

    // The twenty arrows at game size, four rows of five, each under its boss's number.
    for (int boss = 1; boss <= 20; ++boss) {
        const int i = boss - 1;
        const float x = 110.0f + 150.0f * (i % 5), y = 660.0f - 70.0f * (i / 5);
        if (boss == 12) {
            caption(scene, "12: laser", x, y + 20);
            continue;  // drawn in flight below
        }
        engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(bossArrow(boss));
        EXPECT_NE(arrow, nullptr) << boss;
        if (!arrow) continue;
        arrow->setPosition(x, y);
        scene->addChild(arrow, 2);
        caption(scene, std::to_string(boss), x, y + 20);
    }
    // Boss 12's lasers in flight, level, one each way, from the muzzle height of a boss on the arena.
    for (const float x : {870.0f, 1110.0f}) {
        engine::Sprite* beam = engine::Sprite::createWithSpriteFrameName("arrow_boss_12");
        if (!beam) continue;
        beam->setPosition(x, 590);
        if (x > 1000) beam->setScaleX(-1);
        scene->addChild(beam, 2);
    }
    // The same beam drawn larger, to show its core.
    if (engine::Sprite* beam = engine::Sprite::createWithSpriteFrameName("arrow_boss_12")) {
        beam->setPosition(990, 650);
        beam->setScale(2.0f);
        scene->addChild(beam, 2);
    }

    // Boss 9's fire balls at five moments of their loop, flying on different headings (as after a
    // bounce), and boss 19's meteors falling along an arc, one thrown leftward.
    const float headings9[] = {0, -30, 25, 180, 150};
    for (int i = 0; i < 5; ++i) {
        addBall(scene, "fire_ball", "idle", 0.12f * i, Vec2(120.0f + 150.0f * i, 300), headings9[i],
                Vec2(0, 0));
    }
    caption(scene, "boss 9: fire_ball", 420, 360);
    const float headings19[] = {-10, 10, 35, 200, 165};
    for (int i = 0; i < 5; ++i) {
        addBall(scene, "fire_ball_02", "effect", 0.2f * i, Vec2(120.0f + 150.0f * i, 150), headings19[i],
                Vec2(-7, 3));
    }
    caption(scene, "boss 19: fire_ball_02", 420, 215);
    // Their hit circles' centres, for comparison: a dot where each bullet's node is.
    engine::DrawNode* centres = engine::DrawNode::create();
    for (int i = 0; i < 5; ++i) {
        centres->drawDot(Vec2(120.0f + 150.0f * i, 300), 2, Color4B(0, 255, 0, 255));
        centres->drawDot(Vec2(120.0f + 150.0f * i, 150), 2, Color4B(0, 255, 0, 255));
    }
    scene->addChild(centres, 6);

    // The labels: left-hand (the player's) and right-hand (an enemy's), mid-pop.
    if (skeleton::SkeletonNode* left = addEffect(scene, "headshot_left", "effect", 0.3f))
        left->setPosition(1010, 300);
    if (skeleton::SkeletonNode* right = addEffect(scene, "headshot_right", "effect", 0.3f))
        right->setPosition(1010, 200);
    caption(scene, "headshot_left", 1010, 360);
    caption(scene, "headshot_right", 1010, 150);
    return scene;
}

TEST(BossFxPictureTest, ArrowsLaserFireBallsAndLabelAtGameSize) {
    ArtAssets assets;
    PictureSheet::Frame image = PictureSheet::draw(buildScene());
    // Boss 9's ball has a hot yellow-white heart at its bullet's origin (just beside the dot);
    // boss 19's a red-orange fire there, not the sky.
    const uint8_t* heart = image.pixel(124, 300);
    EXPECT_GT(heart[0], 200);
    EXPECT_GT(heart[1], 140);
    EXPECT_LT(heart[2], heart[1]);
    const uint8_t* fire = image.pixel(124, 150);
    EXPECT_GT(fire[0], fire[2] + 60);
    // The big laser's core is white, its band red.
    const uint8_t* core = image.pixel(1040, 650);
    EXPECT_GT(std::min({core[0], core[1], core[2]}), 220);
    const uint8_t* band = image.pixel(1040, 656);
    EXPECT_GT(band[0] - band[1], 100);

    PictureSheet::keep(image, "boss_fx.png");
}

}  // namespace
