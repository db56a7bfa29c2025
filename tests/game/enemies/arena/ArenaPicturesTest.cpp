// The twenty bosses mid-attack in the arena, drawn off screen from the real assets: each fight runs
// until the boss's shot is in the air (or its attack animation plays), then the boss's half of the
// field goes into one contact sheet at half size. Set QUIVERLINE_SCREENSHOT_DIR to keep it there
// (docs/screenshots/bosses_mid_attack.png is made that way).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/app/GameFonts.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"
#include "tests/game/enemies/arena/ArenaHarness.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The boss's half of the field (pixels, rows from the top) and the sheet's layout.
constexpr int kCropX = 520;
constexpr int kCropY = 60;
constexpr int kCropWidth = 760;
constexpr int kCropHeight = 560;
constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kTileWidth = kCropWidth / 2;
constexpr int kTileHeight = kCropHeight / 2;

class ArenaPictures : public arena::ArenaTest {};

}  // namespace

TEST_F(ArenaPictures, EveryBossMidAttack) {
    engine::OffscreenRenderer offscreen(kWidth, kHeight);
    ASSERT_TRUE(offscreen.isValid());
    engine::DrawNode* sky = engine::DrawNode::create();
    sky->drawGradientRect(engine::Vec2(0, 0), engine::Vec2(kWidth, kHeight),
                          engine::Color4B(0xD9, 0xF1, 0xFF, 255), engine::Color4B(0x8F, 0xD3, 0xFF, 255));
    sky->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(kWidth, 90), engine::Color4B(0x5D, 0xBB, 0x63, 255));
    scene->addChild(sky, -2);
    engine::Label* title = engine::Label::createWithTTF("", GameFonts::kDisplay, 44);
    title->setTextColor(engine::Color4B(0xF3, 0xE2, 0xB8, 255));
    title->enableOutline(engine::Color4B(0x2B, 0x1D, 0x14, 255), 4);
    title->setPosition(900, kHeight - kCropY - 40);
    scene->addChild(title, 5);

    std::vector<uint8_t> sheet(static_cast<size_t>(kTileWidth * kColumns * kTileHeight * kRows) * 4, 0);
    const int sheetPitch = kTileWidth * kColumns * 4;
    scenes::Actor player = makeArenaPlayer();
    for (int boss = 1; boss <= 20; ++boss) {
        char name[16];
        std::snprintf(name, sizeof name, "boss_%02d", boss);
        title->setString(name);
        arena::Enemy enemy = makeEnemy(name);
        ASSERT_NE(enemy.node, nullptr) << name;
        // Mid-attack: the shot has flown a quarter of a second, or the attack animation is half way.
        int flying = 0;
        const bool attacked = runUntil(
            [&] {
                flying = !inWorld<EnemyBulletPhysics>().empty() ? flying + 1 : 0;
                return flying >= 15;
            },
            10.0f);
        EXPECT_TRUE(attacked) << name << " did not shoot within 10 s";

        director->setRenderer(offscreen.getRenderer());
        offscreen.fitToDirectorView();
        frames(1);
        director->setRenderer(nullptr);
        const std::vector<uint8_t> pixels = offscreen.readPixels();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
        const int tileX = ((boss - 1) % kColumns) * kTileWidth;
        const int tileY = ((boss - 1) / kColumns) * kTileHeight;
        for (int y = 0; y < kTileHeight; ++y) {
            for (int x = 0; x < kTileWidth; ++x) {
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) {
                            const int sx = kCropX + 2 * x + dx;
                            const int sy = kCropY + 2 * y + dy;
                            sum += pixels[static_cast<size_t>((sy * kWidth + sx) * 4 + c)];
                        }
                    }
                    sheet[static_cast<size_t>((tileY + y) * sheetPitch + (tileX + x) * 4 + c)] =
                        static_cast<uint8_t>(sum / 4);
                }
            }
        }
        // Clear the field for the next boss: its minions, walls, logs and shots go with it.
        for (engine::Node* child : std::vector<engine::Node*>(worldNode->getChildren())) {
            if (child != player.node && child != player.node->getGroundNode()) child->removeFromParent();
        }
        frames(1);
    }

    const char* dir = std::getenv("QUIVERLINE_SCREENSHOT_DIR");
    if (dir == nullptr) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        sheet.data(), kTileWidth * kColumns, kTileHeight * kRows, 32, sheetPitch, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const std::string path = (std::filesystem::path(dir) / "bosses_mid_attack.png").string();
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
}
