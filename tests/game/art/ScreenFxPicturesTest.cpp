// The screens' skeletons and the result particles in one picture, drawn from the real assets by
// the software rasteriser over a dimmed field like the one the popups open on: the win banner with
// its sun and confetti, the lose banner with its ash and feathers, the boss warning mid-sweep, the
// reward coin and gems, and the video badge offered and not. With QUIVERLINE_SCREENSHOT_DIR set the
// frame is kept as screen_fx.png (docs/screenshots/screen_fx.png is made that way).
#include <gtest/gtest.h>

#include <string>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "platform/engine/ClippingRectangleNode.h"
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

// Where the result popups put things, in points of the 1280 x 720 window (y up): the banner plays
// at the centre of the "board" holder, the particles start a quarter of the window's width left
// of the holder's origin (its bottom-left corner), the sun sits in its holder behind the crest,
// and the reward board ("screen") hangs below the banner.
const Vec2 kBanner(640, 478), kParticles(240 - 1280 / 4, 348), kSun(640, 590);
const engine::Rect kScreen(280, 20, 720, 450);

// One result popup drawn at full size into a node (clipped to the window), shown at half size.
engine::Node* addPopup(engine::Node* parent, bool won, const Vec2& at) {
    engine::ClippingRectangleNode* popup = engine::ClippingRectangleNode::create(
        engine::Rect(0, 0, PictureSheet::kWidth, PictureSheet::kHeight));
    popup->setPosition(at);
    popup->setScale(0.5f);
    parent->addChild(popup, 1);
    PictureSheet::addGradientSky(popup);
    PictureSheet::addMeadows(popup, {150}, 150, 16);
    // The popup dims the field it opens over.
    popup->addChild(engine::LayerColor::create(Color4B(0x1A, 0x12, 0x24, 170), PictureSheet::kWidth,
                                               PictureSheet::kHeight),
                    0);
    if (won) posed(popup, "Sun_animation", "animation", 1.0f, kSun, 1.0f, 1);
    // The reward board: wood with a parchment inset (the texts and buttons go there).
    engine::LayerColor* board = engine::LayerColor::create(Color4B(0x8A, 0x5A, 0x2B, 255), kScreen.size.width,
                                                           kScreen.size.height - 60);
    board->setPosition(kScreen.origin.x, kScreen.origin.y + 60);
    popup->addChild(board, 2);
    engine::LayerColor* inset = engine::LayerColor::create(Color4B(0xF3, 0xE2, 0xB8, 255), 640, 250);
    inset->setPosition(kScreen.origin.x + 40, kScreen.origin.y + 100);
    popup->addChild(inset, 2);
    addParticles(popup, won ? "win" : "lose", won ? 14 : 4, kParticles, won ? 3.0f : 6.0f);
    posed(popup, won ? "win" : "lose", "animation2", 0.4f, kBanner, 1.0f, 4);
    return popup;
}

engine::Scene* buildScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(0x3A, 0x2C, 0x48, 255), PictureSheet::kWidth,
                                               PictureSheet::kHeight));
    // The two result popups side by side across the top, half size.
    addPopup(scene, true, Vec2(0, 360));
    addPopup(scene, false, Vec2(640, 360));

    // The boss warning mid-sweep and the rewards, across the bottom.
    posed(scene, "warning_boss", "animation", 1.0f, Vec2(640, 250), 0.62f, 4);
    posed(scene, "coin", "animation", 0.8f, Vec2(140, 90), 1.0f, 4);
    posed(scene, "coin", "animation", 0.22f, Vec2(270, 90), 1.0f, 4);
    posed(scene, "gems", "animation", 0.8f, Vec2(400, 90), 1.0f, 4);
    posed(scene, "gems", "animation2", 0.2f, Vec2(510, 90), 1.0f, 4);
    posed(scene, "reward_button", "animation", 0.6f, Vec2(840, 90), 1.0f, 4);
    posed(scene, "reward_button", "animation2", 0.0f, Vec2(1040, 90), 1.0f, 4);
    PictureSheet::caption(scene, "offered", 840, 24, 18);
    PictureSheet::caption(scene, "not offered", 1040, 24, 18);
    PictureSheet::caption(scene, "coin  bounce   gems  fly", 330, 24, 18);
    return scene;
}

TEST(ScreenFxPicturesTest, TheScreensSkeletonsAndResultParticlesOverAPopup) {
    ArtAssets assets;
    PictureSheet::Frame image = PictureSheet::render(buildScene(), "screen_fx.png");
    // The warning band's red crosses the middle of the picture.
    const Color4B band = image.at(495, 240);
    EXPECT_GT(band.r, 150);
    EXPECT_LT(band.g, 90);
    // The coin at rest is gold at its centre.
    const Color4B coin = image.at(140 + 8, 90 - 8);
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 180);
    EXPECT_LT(coin.b, 90);
    // The offered badge is green, the unavailable one grey.
    const Color4B offered = image.at(840 - 20, 90 - 25), dim = image.at(1040 - 20, 90 - 25);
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
