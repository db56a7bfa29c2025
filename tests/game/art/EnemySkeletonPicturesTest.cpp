// The ordinary enemies and the two boss minions drawn by our rasteriser at game size: all twelve in
// a row standing idle, and again mid-release, on a sky with a strip of meadow. Set
// QUIVERLINE_SCREENSHOT_DIR to keep the picture there (docs/screenshots/enemies.png is made this
// way). Enemies are drawn facing left, as the battle shows them across from the player.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const engine::Color4B kSky(0xD9, 0xF1, 0xFF, 255), kMeadow(0x5D, 0xBB, 0x63, 255),
    kOutline(0x2B, 0x1D, 0x14, 255);

const char* const kNames[] = {"goblin",          "goblin_scout", "bandit", "mushroom",    "imp",
                              "frost_elf",       "orc",          "hunter", "twin_archer", "knight",
                              "boss_19_trooper", "boss_17_drone"};

struct Frame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4);

    engine::Color4B at(int x, int yFromBottom) const {
        const uint8_t* p = pixels.data() + (static_cast<size_t>(kHeight - 1 - yFromBottom) * kWidth + x) * 4;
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

void caption(engine::Scene* scene, const std::string& text, float x, float y) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/Lato-Bold.ttf", 15);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(kOutline, 2);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(x, y);
    scene->addChild(label, 5);
}

// Short enough to fit under one figure: the minions go by what they are.
std::string label(const std::string& name) {
    if (name == "boss_19_trooper") return "trooper";
    if (name == "boss_17_drone") return "drone";
    return name;
}

// The skeleton at (x, y) facing left, posed and then held still while the frame draws. The drone's
// origin is its centre: it hovers 60 points over its spot.
skeleton::SkeletonNode* place(engine::Scene* scene, const std::string& name, float x, float y,
                              bool releasing) {
    skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(name, 1.0f);
    if (!node) return nullptr;
    const bool drone = name == "boss_17_drone";
    node->setPosition(x, drone ? y + 60.0f : y);
    node->setScaleX(-1.0f);
    node->setSkin(drone || name.rfind("boss_", 0) == 0 ? "default" : "armor_00");
    node->setAnimation(0, "idle", true)->setTrackTime(0.6f);
    if (releasing) {
        skeleton::TrackEntry* shot = node->setAnimation(1, "attack", false);
        shot->setTrackTime(0.05f);
    }
    node->update(0.0f);
    node->setTimeScale(0.0f);
    scene->addChild(node, 2);
    return node;
}

TEST(EnemySkeletonPicturesTest, AllTwelveIdleAndMidRelease) {
    ArtAssets assets;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kSky, kWidth, kHeight));
    const float grounds[] = {420.0f, 70.0f};
    for (float ground : grounds) {
        engine::LayerColor* grass = engine::LayerColor::create(kMeadow, kWidth, 34);
        grass->setPosition(0, ground - 34);
        scene->addChild(grass);
    }
    const int count = static_cast<int>(std::size(kNames));
    const float step = static_cast<float>(kWidth) / count;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < count; ++i) {
            const float x = step * (i + 0.5f);
            ASSERT_NE(place(scene, kNames[i], x, grounds[row], row == 1), nullptr) << kNames[i];
            if (row == 0) caption(scene, label(kNames[i]), x, grounds[row] - 17);
        }
    }
    caption(scene, "idle", 40, 690);
    caption(scene, "mid-release", 60, 340);

    Frame frame;
    engine::SoftwareRenderer renderer(frame.pixels.data(), kWidth, kHeight, kWidth);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    engine::Renderer* previous = director->getRenderer();
    director->setRenderer(&renderer);
    director->mainLoop();
    director->setRenderer(previous);
    if (const char* keep = std::getenv("QUIVERLINE_SCREENSHOT_DIR")) {
        EXPECT_TRUE(frame.save((std::filesystem::path(keep) / "enemies.png").string()));
    }
    // Each figure stands on its spot: the column over it holds outline colour, and the sky shows
    // between the heads of neighbours, well above the shoulders.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(step * (i + 0.5f));
            bool outline = false;
            for (int dx = -12; dx <= 12 && !outline; dx += 2) {
                for (int y = 20; y < 140 && !outline; y += 2) {
                    outline = near(frame.at(x + dx, static_cast<int>(grounds[row]) + y), kOutline, 30);
                }
            }
            EXPECT_TRUE(outline) << kNames[i] << (row ? " releasing" : " idle");
        }
    }
    EXPECT_TRUE(near(frame.at(kWidth / 2, 700), kSky, 6));
}

}  // namespace
