// A picture of the busy field mid-flight, drawn by the software rasteriser from the real assets:
// the player, a dummy, grounds, a log, a black hole and arrows in the air with their trails. Set
// QUIVERLINE_SCREENSHOT_DIR to keep it there (docs/screenshots/battle_core.png is made that way).
// The game's test program does not link the desktop back ends, so the frame is drawn here the way
// they draw it: one frame of the director into the rasteriser's buffer.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "BattleSceneHarness.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/MotionStreak.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"

namespace scenes {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class BattleScreenshot : public BattleScene {
protected:
    // One frame of the running scene as RGBA rows, top first.
    std::vector<uint8_t> drawFrame() {
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        engine::SoftwareRenderer renderer(pixels.data(), kWidth, kHeight, kWidth);
        engine::Renderer* previous = director->getRenderer();
        director->setRenderer(&renderer);
        director->mainLoop();
        director->setRenderer(previous);
        return pixels;
    }
    static bool savePng(std::vector<uint8_t>& pixels, const std::string& path) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32,
                                                                  kWidth * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return false;
        const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }
    static const uint8_t* pixel(const std::vector<uint8_t>& pixels, float x, float yFromBottom) {
        const int row = kHeight - 1 - static_cast<int>(yFromBottom);
        return pixels.data() + (static_cast<size_t>(row) * kWidth + static_cast<size_t>(x)) * 4;
    }
};

TEST_F(BattleScreenshot, TheBusyFieldMidFlight) {
    engine::DrawNode* sky = engine::DrawNode::create();
    sky->drawGradientRect(engine::Vec2(0, 0), engine::Vec2(kWidth, kHeight),
                          engine::Color4B(0xD9, 0xF1, 0xFF, 255), engine::Color4B(0x8F, 0xD3, 0xFF, 255));
    scene->addChild(sky, -2);
    Field field = makeField();
    // Three shots a few frames apart: at the black hole, the log and the dummy's head.
    for (int frame = 0; frame < 26; ++frame) {
        if (frame == 0) volley(field, 2);
        if (frame == 8) volley(field, 1);
        if (frame == 16) volley(field, 0);
        frames(1);
    }
    int trails = 0;
    for (PlayerBulletPhysics* arrow : arrows()) trails += arrow->getTail() != nullptr ? 1 : 0;
    EXPECT_GE(arrows().size(), 4u);
    EXPECT_GE(trails, 3) << "arrows in flight show trails";

    std::vector<uint8_t> image = drawFrame();
    // The black hole's well is dark at its centre; the player stands on its grass block.
    const engine::Vec2 hole = field.hole->getPosition();
    const uint8_t* well = pixel(image, hole.x, hole.y);
    EXPECT_LT(well[0] + well[1] + well[2], 200) << "black hole core";
    const uint8_t* archer = pixel(image, 150.0f, 200.0f);
    EXPECT_FALSE(archer[0] > 0x80 && archer[2] > 0xE0) << "the player is not drawn over the sky";

    if (const char* keep = std::getenv("QUIVERLINE_SCREENSHOT_DIR")) {
        EXPECT_TRUE(savePng(image, (std::filesystem::path(keep) / "battle_core.png").string()));
    }
}

}  // namespace
}  // namespace scenes
