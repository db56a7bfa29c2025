// The screens' skeletons and the result particles in one picture, drawn from the real assets by
// the software rasteriser over a dimmed field like the one the popups open on: the win banner with
// its sun and confetti, the lose banner with its ash and feathers, the boss warning mid-sweep, the
// reward coin and gems, and the video badge offered and not. With QUIVERLINE_SCREENSHOT_DIR set the
// frame is kept as screen_fx.png (docs/screenshots/screen_fx.png is made that way).
#include <gtest/gtest.h>

#include <string>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/ParticleSystem.h"

namespace {

using engine::Color4B;
using engine::Vec2;

skeleton::SkeletonNode* posed(engine::Node* parent, const char* name, const char* animation, float seconds,
                              const Vec2& at, float scale, int z = 2) {
    skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
    PictureSheet::holdStill(
        parent, node, at,
        [&](skeleton::SkeletonNode& n) {
            skeleton::TrackEntry* entry = n.setAnimation(0, animation, false);
            EXPECT_NE(entry, nullptr) << name << " " << animation;
            if (!entry) return;
            entry->setTimeScale(0.0f);
            entry->setTrackTime(seconds);
            n.update(0.0f);
        },
        z);
    if (node) node->setScale(scale);
    return node;
}

// A popup's particle systems, run for `seconds` from their point, as the popup leaves them playing.
void addParticles(engine::Node* parent, const char* stem, int count, const Vec2& at, float seconds) {
    for (int i = 1; i <= count; ++i) {
        engine::ParticleSystem* system =
            engine::ParticleSystem::create("particle/" + std::string(stem) + std::to_string(i) + ".plist");
        system->setSeed(static_cast<uint32_t>(i));
        system->resetSystem();
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) system->update(1.0f / 60.0f);
        system->setPosition(at);
        parent->addChild(system, 3);
    }
}

engine::Scene* buildScene() {
    engine::Scene* scene = engine::Scene::create();
    PictureSheet::addGradientSky(scene);
    PictureSheet::addMeadows(scene, {110}, 110, 14);
    // The popups dim the field they open over.
    scene->addChild(engine::LayerColor::create(Color4B(0x1A, 0x12, 0x24, 170), PictureSheet::kWidth,
                                               PictureSheet::kHeight),
                    0);
    // Two wooden boards, like the result popups' (the parchment is where their texts go).
    for (float x : {20.0f, 660.0f}) {
        engine::LayerColor* board = engine::LayerColor::create(Color4B(0x8A, 0x5A, 0x2B, 255), 600, 330);
        board->setPosition(x, 300);
        scene->addChild(board, 1);
        engine::LayerColor* inset = engine::LayerColor::create(Color4B(0xF3, 0xE2, 0xB8, 255), 560, 150);
        inset->setPosition(x + 20, 320);
        scene->addChild(inset, 1);
    }

    // The win board: the sun turning behind, confetti thrown from a point left of the banner.
    posed(scene, "Sun_animation", "animation", 1.0f, Vec2(320, 560), 1.0f, 1);
    addParticles(scene, "win", 14, Vec2(160, 500), 2.5f);
    posed(scene, "win", "animation2", 0.4f, Vec2(320, 540), 0.7f, 4);
    // The lose board: ash, embers, feathers and dust round the broken bow.
    addParticles(scene, "lose", 4, Vec2(800, 500), 4.0f);
    posed(scene, "lose", "animation2", 0.5f, Vec2(960, 540), 0.7f, 4);

    // The boss warning mid-sweep and the rewards, across the bottom.
    posed(scene, "warning_boss", "animation", 1.0f, Vec2(640, 215), 0.62f, 4);
    posed(scene, "coin", "animation", 0.8f, Vec2(140, 80), 1.0f, 4);
    posed(scene, "coin", "animation", 0.22f, Vec2(270, 80), 1.0f, 4);
    posed(scene, "gems", "animation", 0.8f, Vec2(400, 80), 1.0f, 4);
    posed(scene, "gems", "animation2", 0.2f, Vec2(510, 80), 1.0f, 4);
    posed(scene, "reward_button", "animation", 0.6f, Vec2(840, 80), 1.0f, 4);
    posed(scene, "reward_button", "animation2", 0.0f, Vec2(1040, 80), 1.0f, 4);
    PictureSheet::caption(scene, "offered", 840, 18, 18);
    PictureSheet::caption(scene, "not offered", 1040, 18, 18);
    PictureSheet::caption(scene, "coin  bounce   gems  fly", 330, 18, 18);
    return scene;
}

TEST(ScreenFxPicturesTest, TheScreensSkeletonsAndResultParticlesOverAPopup) {
    ArtAssets assets;
    PictureSheet::Frame image = PictureSheet::render(buildScene(), "screen_fx.png");
    // The warning band's red crosses the middle of the picture.
    const Color4B band = image.at(495, 205);
    EXPECT_GT(band.r, 150);
    EXPECT_LT(band.g, 90);
    // The coin at rest is gold at its centre.
    const Color4B coin = image.at(140 + 8, 80 - 8);
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 180);
    EXPECT_LT(coin.b, 90);
    // The offered badge is green, the unavailable one grey.
    const Color4B offered = image.at(840 - 20, 80 - 25), dim = image.at(1040 - 20, 80 - 25);
    EXPECT_GT(offered.g, offered.r + 40);
    EXPECT_LT(std::abs(dim.g - dim.r), 20);
}

TEST(ScreenFxPicturesTest, TheBannersOpeningsFrameByFrame) {
    // Rows of the win and lose openings (animation1 every 0.15 s, then animation2) and the boss
    // warning's sweep, at half size; kept as screen_fx_frames.png. The banner is there by the event
    // (0.3 s), when the popup starts scaling its buttons in.
    ArtAssets assets;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(0x3A, 0x2C, 0x48, 255), PictureSheet::kWidth,
                                               PictureSheet::kHeight));
    const float times[] = {0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 1.2f};
    for (int i = 0; i < 8; ++i) {
        const float x = 80.0f + 160.0f * i;
        posed(scene, "win", "animation1", times[i], Vec2(x, 560), 0.25f);
        posed(scene, "lose", "animation1", times[i], Vec2(x, 380), 0.25f);
        posed(scene, "warning_boss", "animation", 0.25f * static_cast<float>(i + 1) * 0.95f, Vec2(x, 180),
              0.15f);
        PictureSheet::caption(scene, std::to_string(times[i]).substr(0, 4) + " s", x, 470, 16);
    }
    PictureSheet::Frame image = PictureSheet::render(scene, "screen_fx_frames.png");
    // At the start the win banner has not appeared; at the event its red ribbon is there.
    auto redRibbonAt = [&](float x) {
        for (float dx = -60; dx <= 60; dx += 2)
            for (float dy = -16; dy <= 16; dy += 2) {
                const Color4B p = image.at(x + dx, 560 + dy);
                if (p.r > 150 && p.g < 90 && p.b < 90) return true;
            }
        return false;
    };
    EXPECT_FALSE(redRibbonAt(80));
    EXPECT_TRUE(redRibbonAt(400));
}

}  // namespace
