// Damage numbers over a light-furred boss, drawn off screen from the real assets: boss 5's white
// fur is where a pale number would be lost, so every number must carry a dark ring around its
// white digits. Set QUIVERLINE_SCREENSHOT_DIR to keep the picture (damage_numbers_on_light_fur.png).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/battle/effect/FloatingNumbers.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"
#include "tests/game/enemies/arena/ArenaHarness.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class ArenaDamageNumbers : public arena::ArenaTest {};

int luma(const uint8_t* p) {
    return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
}

TEST_F(ArenaDamageNumbers, NumbersOverWhiteFurCarryADarkRing) {
    engine::OffscreenRenderer offscreen(kWidth, kHeight);
    ASSERT_TRUE(offscreen.isValid());
    engine::DrawNode* sky = engine::DrawNode::create();
    sky->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(kWidth, kHeight),
                       engine::Color4B(0xD9, 0xF1, 0xFF, 255));
    scene->addChild(sky, -2);
    makeArenaPlayer();
    arena::Enemy boss = makeEnemy("boss_05", kEnemyX, kActorY,
                                  {{"delay", engine::Value(1000.0f)}, {"hp", engine::Value(100000)}});
    ASSERT_NE(boss.config, nullptr);
    run(0.5f);
    // An arrow's hit and, once its flash has passed, a burn's tick: both numbers stand over the
    // boss's white fur.
    HitInfo hit;
    hit.damage = 127;
    boss.config->onTakeDamage(false, hit);
    frames(18);
    boss.config->takeDamage(8, false);
    frames(5);

    director->setRenderer(offscreen.getRenderer());
    offscreen.fitToDirectorView();
    frames(1);
    director->setRenderer(nullptr);
    const std::vector<uint8_t> pixels = offscreen.readPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));

    auto* numbers = dynamic_cast<FloatingNumbers*>(worldNode->getChildByTag(FloatingNumbers::kTag));
    ASSERT_NE(numbers, nullptr);
    ASSERT_EQ(numbers->getShowingCount(), 2u);
    for (engine::Node* child : numbers->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label == nullptr || !label->isVisible()) continue;
        // The label's box on the picture (pixels, rows from the top).
        const engine::Vec2 low = label->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = label->convertToWorldSpace(
            engine::Vec2(label->getContentSize().width, label->getContentSize().height));
        const int x0 = std::max(0, static_cast<int>(low.x)), x1 = std::min(kWidth, static_cast<int>(high.x));
        const int y0 = std::max(0, kHeight - static_cast<int>(high.y));
        const int y1 = std::min(kHeight, kHeight - static_cast<int>(low.y));
        ASSERT_GT(x1 - x0, 10) << label->getString();
        int white = 0, dark = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const int l = luma(&pixels[static_cast<size_t>((y * kWidth + x) * 4)]);
                white += l > 235 ? 1 : 0;
                dark += l < 40 ? 1 : 0;  // as dark as the outline brown (32); the fur's lines are thin
            }
        }
        // White digits, and at least as much dark ring as digit: the number stands apart from the fur.
        // (A thin dark-red ring of 2 pixels had a sixth of that.)
        EXPECT_GT(white, 40) << label->getString();
        EXPECT_GE(dark, white) << label->getString();
    }

    if (const char* dir = std::getenv("QUIVERLINE_SCREENSHOT_DIR")) {
        const std::string path = (std::filesystem::path(dir) / "damage_numbers_on_light_fur.png").string();
        EXPECT_TRUE(offscreen.savePng(path)) << path;
    }
}

}  // namespace
