// A picture of the busy field mid-flight, drawn off screen by the software rasteriser from the
// real assets: the player, a dummy, grounds, a log, a black hole and arrows in the air with their
// trails. Set QUIVERLINE_SCREENSHOT_DIR to keep it there (docs/screenshots/battle_core.png is made
// that way).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "BattleSceneHarness.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/MotionStreak.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"

namespace scenes {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class BattleScreenshot : public BattleScene {
protected:
    // The RGBA of the pixel `yFromBottom` rows above the bottom of a picture.
    static SDL_Color pixel(SDL_Surface* picture, float x, float yFromBottom) {
        SDL_Color c{0, 0, 0, 0};
        const int row = picture->h - 1 - static_cast<int>(yFromBottom);
        const auto* p = static_cast<const uint8_t*>(picture->pixels) + row * picture->pitch +
                        static_cast<int>(x) * picture->format->BytesPerPixel;
        uint32_t value = 0;
        std::memcpy(&value, p, picture->format->BytesPerPixel);
        SDL_GetRGBA(value, picture->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

TEST_F(BattleScreenshot, TheBusyFieldMidFlight) {
    engine::DrawNode* sky = engine::DrawNode::create();
    sky->drawGradientRect(engine::Vec2(0, 0), engine::Vec2(kWidth, kHeight),
                          engine::Color4B(0xD9, 0xF1, 0xFF, 255), engine::Color4B(0x8F, 0xD3, 0xFF, 255));
    scene->addChild(sky, -2);
    Field field = makeField();
    field.player.config->updateHpBar();
    field.dummy.config->updateHpBar();
    // Three shots a few frames apart: at the black hole, the log and the dummy's head.
    for (int frame = 0; frame < 22; ++frame) {
        if (frame == 0) volley(field, 2);
        if (frame == 8) volley(field, 1);
        if (frame == 16) volley(field, 0);
        frames(1);
    }
    int trails = 0;
    for (PlayerBulletPhysics* arrow : arrows()) {
        trails += arrow->getTail() != nullptr && arrow->getTail()->getPointCount() >= 2 ? 1 : 0;
    }
    EXPECT_GE(arrows().size(), 4u);
    EXPECT_GE(trails, 3) << "arrows in flight show trails";

    const char* keep = std::getenv("QUIVERLINE_SCREENSHOT_DIR");
    const std::string path =
        (std::filesystem::path(keep != nullptr ? keep : folder()) / "battle_core.png").string();
    ASSERT_TRUE(engine::renderSceneToPng(scene, 1, path));
    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, kWidth);
    EXPECT_EQ(picture->h, kHeight);
    // The black hole's well is dark at its centre; the player stands on its grass block.
    const engine::Vec2 hole = field.hole->getPosition();
    const SDL_Color well = pixel(picture, hole.x, hole.y);
    EXPECT_LT(well.r + well.g + well.b, 200) << "black hole core";
    const SDL_Color archer = pixel(picture, 150.0f, 200.0f);
    EXPECT_FALSE(archer.r > 0x80 && archer.b > 0xE0) << "the player is not drawn over the sky";
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace scenes
