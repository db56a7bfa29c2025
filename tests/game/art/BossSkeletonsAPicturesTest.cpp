// Bosses 1 to 10 at game size in two rows: breathing at rest above, in the middle of their attack
// below (bow drawn and aimed a little up; the salamander winding up its throw). Set
// QUIVERLINE_SCREENSHOT_DIR to keep the picture there (docs/screenshots/bosses_01_10.png is made
// this way). Drawn like the player's pictures: one director frame into the software rasteriser.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "PlayerSkeletonSupport.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"

namespace {

const engine::Color4B kSky(0xD9, 0xF1, 0xFF, 255), kMeadow(0x5D, 0xBB, 0x63, 255),
    kOutline(0x2B, 0x1D, 0x14, 255);

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Frame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4);

    engine::Color4B at(float x, float yFromBottom) const {
        const int row = kHeight - 1 - static_cast<int>(yFromBottom);
        const uint8_t* p = pixels.data() + (static_cast<size_t>(row) * kWidth + static_cast<int>(x)) * 4;
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    bool save(const std::string& path) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32,
                                                                  kWidth * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return false;
        const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }
};

bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class BossSkeletonsAPicturesTest : public playerart::PlayerSkeletonTestBase {
protected:
    static void caption(engine::Scene* scene, const std::string& text, float x, float y) {
        engine::Label* label = engine::Label::createWithTTF(text, "fonts/Lato-Bold.ttf", 16);
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->enableOutline(kOutline, 2);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(x, y);
        scene->addChild(label, 5);
    }

    static Frame render(engine::Scene* scene, const std::string& file) {
        Frame frame;
        engine::SoftwareRenderer renderer(frame.pixels.data(), kWidth, kHeight, kWidth);
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(scene);
        engine::Renderer* previous = director->getRenderer();
        director->setRenderer(&renderer);
        director->mainLoop();
        director->setRenderer(previous);
        if (const char* keep = std::getenv("QUIVERLINE_SCREENSHOT_DIR")) {
            EXPECT_TRUE(frame.save((std::filesystem::path(keep) / file).string()));
        }
        return frame;
    }
};

TEST_F(BossSkeletonsAPicturesTest, AllTenAtGameSizeAtRestAndMidAttack) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kSky, kWidth, kHeight));
    const float grounds[] = {395, 42};
    for (float ground : grounds) {
        engine::LayerColor* grass = engine::LayerColor::create(kMeadow, kWidth, 26);
        grass->setPosition(0, ground - 26);
        scene->addChild(grass);
    }
    const float step = kWidth / 10.0f;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 10; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "boss_%02d", i + 1);
            skeleton::SkeletonNode* boss = cache().newAnim(name, 1.0f);
            ASSERT_NE(boss, nullptr) << name;
            ASSERT_TRUE(boss->setSkin("default"));
            const float x = step * (i + 0.42f);
            boss->setPosition(x, grounds[row]);
            if (row == 0) {
                playerart::poseAt(*boss, "idle", 0.3f * i, true);
            } else if (i == 8) {
                playerart::poseAt(*boss, "attack", 0.16f);  // the salamander, arm back to throw
            } else {
                playerart::poseDrag(*boss, 0.58f, "idle", 0.7f);
            }
            boss->setTimeScale(0.0f);
            scene->addChild(boss, 2 + (i % 2));
            caption(scene, name, x, grounds[row] - 14);
        }
    }
    const Frame image = render(scene, "bosses_01_10.png");
    // Every boss shows at head height (220 points above its feet), and the sky shows above them.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 10; ++i) {
            bool drawn = false;
            for (int dx = -30; dx <= 40 && !drawn; dx += 2) {
                drawn = !near(image.at(step * (i + 0.42f) + dx, grounds[row] + 220), kSky, 12);
            }
            EXPECT_TRUE(drawn) << "boss " << i + 1 << " row " << row;
        }
    }
    EXPECT_TRUE(near(image.at(640, 712), kSky, 6));
}

}  // namespace
