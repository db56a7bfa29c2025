// Every battle effect skeleton caught mid-animation around stand-in actors, with the sheet's
// sprites, drawn by the software rasteriser from the real assets. Set QUIVERLINE_SCREENSHOT_DIR to
// keep the picture there (docs/screenshots/effects.png is made that way). The game's test program
// does not link the desktop back ends (where renderSceneToPng lives), so the frame is drawn here the
// same way: one frame of the director into the software rasteriser's buffer.
#include <gtest/gtest.h>

#include <string>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "platform/engine/Sprite.h"

namespace {

using engine::Color4B;
using engine::Vec2;

using PictureSheet::kOutline;

// The actor the effects are drawn around, standing on `feet`: the player's skeleton when it is
// there (dressed with the first items of each kind), else a flat archer-shaped figure as tall.
void addStandIn(engine::Node* parent, const Vec2& feet) {
    if (engine::FileUtils::getInstance()->isFileExist("anims/player.json")) {
        if (skeleton::SkeletonNode* player = ArtAssets::spine().newAnim("player", 1.0f)) {
            player->setSkin("armor_01");
            player->setAttachment("bow", "bow_01");
            player->setAttachment("cord", "cord_01");
            player->setAttachment("hat", "hat_01");
            if (skeleton::TrackEntry* idle = player->setAnimation(0, "idle", true)) idle->setTimeScale(0.0f);
            player->update(0.0f);
            player->setPosition(feet);
            parent->addChild(player);
            return;
        }
    }
    engine::DrawNode* figure = engine::DrawNode::create();
    const Color4B cloak(0x3A, 0x7B, 0xD5, 255), skin(0xF2, 0xC7, 0xA5, 255), boots(0x6E, 0x44, 0x25, 255);
    const Vec2 legs[] = {{-20, 0}, {20, 0}, {16, 46}, {-16, 46}};
    figure->drawPolygon(legs, 4, boots, 3, kOutline);
    const Vec2 body[] = {{-30, 36}, {30, 36}, {22, 108}, {-22, 108}};
    figure->drawPolygon(body, 4, cloak, 3, kOutline);
    figure->drawSolidCircle(Vec2(0, 132), 31, kOutline);
    figure->drawSolidCircle(Vec2(0, 132), 28, skin);
    figure->drawSegment(Vec2(30, 40), Vec2(40, 108), 3, Color4B(0x8A, 0x5A, 0x2B, 255));  // the bow
    figure->setPosition(feet);
    parent->addChild(figure);
}

// The skeleton posed `seconds` into `animation`, its play head held there.
skeleton::SkeletonNode* addEffect(engine::Node* parent, const char* name, const char* animation,
                                  float seconds, const Vec2& at, float scale = 1.0f) {
    skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(name, 1.0f);
    EXPECT_NE(node, nullptr) << name;
    if (!node) return nullptr;
    skeleton::TrackEntry* entry = node->setAnimation(0, animation, false);
    EXPECT_NE(entry, nullptr) << name << " " << animation;
    if (entry) {
        entry->setTimeScale(0.0f);
        entry->setTrackTime(seconds);
    }
    node->update(0.0f);
    node->setPosition(at);
    node->setScale(scale);
    parent->addChild(node, 4);
    return node;
}

engine::Sprite* addFrame(engine::Node* parent, const char* frame, const Vec2& at, float scale = 1.0f) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    EXPECT_NE(sprite, nullptr) << frame;
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite, 1);
    return sprite;
}

engine::Scene* buildScene() {
    engine::Scene* scene = engine::Scene::create();
    PictureSheet::addGradientSky(scene);

    // The floor and the upper row's platforms.
    for (int i = 0; i < 5; ++i)
        addFrame(scene, i == 2 ? "ground_stone.png" : "ground_grass.png", Vec2(128.0f + 256.0f * i, 32),
                 1.0f);
    const float upperFeet = 380;
    const float upperX[] = {110, 320, 530, 745, 955, 1165};
    for (float x : upperX) addFrame(scene, "platform_wood.png", Vec2(x, upperFeet - 18));

    // Upper row: the effects that sit on an actor's feet.
    for (float x : upperX) addStandIn(scene, Vec2(x, upperFeet));
    addEffect(scene, "character_ice", "open_ice", 0.45f, Vec2(upperX[0], upperFeet));
    addEffect(scene, "character_ice", "close_ice", 0.12f, Vec2(upperX[1], upperFeet));
    addEffect(scene, "character_ice", "slow_down", 0.35f, Vec2(upperX[2], upperFeet));
    addEffect(scene, "character_fire", "fire", 0.2f, Vec2(upperX[3], upperFeet));
    addEffect(scene, "character_heal", "effect_heal", 0.5f, Vec2(upperX[4], upperFeet));
    addEffect(scene, "character_revive", "animation", 0.55f, Vec2(upperX[5], upperFeet + 50));

    // Lower row: charge, shield, black hole, logs, labels.
    const float floor = 58;
    addStandIn(scene, Vec2(90, floor));
    addEffect(scene, "character_charge", "charge", 0.38f, Vec2(90, floor));
    addStandIn(scene, Vec2(300, floor));
    addEffect(scene, "character_shield", "effect_shield", 0.3f, Vec2(300, floor + 85));
    addEffect(scene, "black_hole", "animation", 0.6f, Vec2(590, 210), 0.72f);
    addEffect(scene, "wood_log", "idle", 1.0f, Vec2(800, floor + 100));
    addEffect(scene, "break_wood_log", "idle", 0.0f, Vec2(875, floor + 100));
    addEffect(scene, "wood_log", "break", 0.16f, Vec2(960, floor + 100));
    addFrame(scene, "crystal.png", Vec2(1045, floor + 44));
    addEffect(scene, "headshot_left", "effect", 0.3f, Vec2(1150, 235));
    addEffect(scene, "critical_hit", "effect", 0.3f, Vec2(1150, 150));

    // Across the top: the eight arrows (twice their size), the bar, the guide dots, a bolt.
    for (int i = 0; i < 8; ++i) {
        const std::string id = "arrow_0" + std::to_string(i + 1);
        addFrame(scene, id.c_str(), Vec2(80.0f + 150.0f * i, 690), 2.0f);
    }
    addFrame(scene, "hp_bar_bg.png", Vec2(90, 640));
    engine::Sprite* fill = addFrame(scene, "hp_bar.png", Vec2(40, 640));
    if (fill) {  // seven tenths of the hit points left
        fill->setLocalZOrder(2);
        fill->setAnchorPoint(Vec2(0, 0.5f));
        fill->setScaleX(0.7f);
    }
    for (int i = 0; i < 8; ++i) addFrame(scene, "dot.png", Vec2(190.0f + 26.0f * i, 640 + 3.0f * i));
    engine::Sprite* bolt = addFrame(scene, "lightingSeg.png", Vec2(520, 640));
    if (bolt) {
        bolt->setScaleX(4.0f);
        bolt->setBlendMode(engine::BlendMode::ADDITIVE);
    }
    return scene;
}

TEST(EffectScreenshotTest, EveryEffectMidAnimationWithTheSheetsSprites) {
    ArtAssets assets;
    PictureSheet::Frame image = PictureSheet::draw(buildScene());
    // The black hole's well is near black-violet at its centre.
    const uint8_t* well = image.pixel(590, 210);
    EXPECT_LT(well[0] + well[1] + well[2], 160) << "black hole core";
    EXPECT_GT(well[2], well[1]) << "black hole core is violet";
    // The head-shot label's yellow shows left of its centre (the shading is in the lower half).
    bool yellow = false;
    for (int x = 1080; x < 1220 && !yellow; ++x) {
        const uint8_t* p = image.pixel(x, 245);
        yellow = p[0] > 220 && p[1] > 180 && p[2] < 90;
    }
    EXPECT_TRUE(yellow) << "head-shot label";
    // The frozen actor's head is seen through the ice, which tints it blue (skin and hair are warm).
    const uint8_t* frozen = image.pixel(110, 380 + 132);
    EXPECT_GT(frozen[2], frozen[0]) << "ice over the head";

    PictureSheet::keep(image, "effects.png");
}

}  // namespace
