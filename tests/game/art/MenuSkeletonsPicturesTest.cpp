// The menu's skeletons in one picture, drawn from the real assets by the software rasteriser over
// plain stand-ins of the buttons they play on (the buttons themselves are the screens' package):
// the menu's archer walking right as drawn and left turned by an x scale of -1, his level shot and
// his high draw; the castle's two flags waving; the press burst over a tile; the next button's
// glow and press; the free-gem badge ready and waiting; the upgrade button ready, short of money
// and at the top; the level-up glow; the skill screen's selection box; the armory's star burst; and
// the petals drifting across the meadow. With QUIVERLINE_SCREENSHOT_DIR set the frame is kept as
// menu_skeletons.png (docs/screenshots/menu_skeletons.png is made that way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/ParticleSystem.h"

namespace {

using engine::Color4B;
using engine::Vec2;

skeleton::SkeletonNode* posed(engine::Node* parent, const std::string& name, const char* animation,
                              float seconds, const Vec2& at, float scaleX = 1.0f,
                              const char* skin = nullptr) {
    skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
    PictureSheet::holdStill(parent, node, at, [&](skeleton::SkeletonNode& n) {
        if (skin) {
            EXPECT_TRUE(n.setSkin(skin)) << skin;
        }
        n.setToSetupPose();
        if (skin) {
            EXPECT_TRUE(n.setAttachment("hat", "hat_01"));
        }
        skeleton::TrackEntry* entry = n.setAnimation(0, animation, false);
        EXPECT_NE(entry, nullptr) << name << " " << animation;
        if (!entry) return;
        entry->setTimeScale(0.0f);
        entry->setTrackTime(seconds);
        n.update(0.0f);
    });
    if (node) node->setScaleX(scaleX);
    return node;
}

std::string seconds(float t) {
    std::string text = std::to_string(t);
    return text.substr(0, text.find('.') + 3) + " s";
}

const Color4B kOutline(0x2B, 0x1D, 0x14, 255), kWood(0xC9, 0x8B, 0x4F, 255), kGreen(0x5D, 0xBB, 0x63, 255),
    kBlue(0x3A, 0x7B, 0xD5, 255), kStone(0xC9, 0xD3, 0xDC, 255), kPath(0xE2, 0xC4, 0x8A, 255);

// A stand-in for a button the skeleton plays on: a w x h face with rounded corners, outlined.
void face(engine::Node* parent, const Vec2& centre, float w, float h, float r, const Color4B& fill) {
    engine::DrawNode* node = engine::DrawNode::create();
    for (const auto& [grow, colour] : {std::pair<float, Color4B>{3.0f, kOutline}, {0.0f, fill}}) {
        const float x = w / 2 + grow - r, y = h / 2 + grow - r, rr = r;
        node->drawSolidRect(Vec2(centre.x - x - rr, centre.y - y), Vec2(centre.x + x + rr, centre.y + y),
                            colour);
        node->drawSolidRect(Vec2(centre.x - x, centre.y - y - rr), Vec2(centre.x + x, centre.y + y + rr),
                            colour);
        for (float sx : {-x, x})
            for (float sy : {-y, y}) node->drawSolidCircle(Vec2(centre.x + sx, centre.y + sy), rr, colour);
    }
    parent->addChild(node, 1);
}

void disc(engine::Node* parent, const Vec2& centre, float r, const Color4B& fill) {
    engine::DrawNode* node = engine::DrawNode::create();
    node->drawSolidCircle(centre, r + 3, kOutline);
    node->drawSolidCircle(centre, r, fill);
    parent->addChild(node, 1);
}

// Where things stand, in points of the 1280 x 720 picture (y up).
constexpr float kArcherY = 548, kFlagY = 402, kBurstY = 396, kButtonY = 212, kBadgeY = 66;

// Where the walking archers stand: one as drawn and the same turned round, side by side.
constexpr float kAsDrawnX = 50, kTurnedX = 418;

void addArchers(engine::Scene* scene) {
    engine::LayerColor* path = engine::LayerColor::create(kPath, PictureSheet::kWidth, 40);
    path->setPosition(0, kArcherY - 20);
    scene->addChild(path);
    auto walker = [&](float x, float t, float facing, const char* skin, const std::string& label) {
        posed(scene, "Main_Screen", "move", t, Vec2(x, kArcherY), facing, skin);
        PictureSheet::caption(scene, label, x, kArcherY - 32, 13);
    };
    float x = kAsDrawnX;
    for (float t : {0.0f, 0.1f, 0.2f, 0.3f}) {
        walker(x, t, 1.0f, nullptr, "move " + seconds(t));
        x += 92;
    }
    walker(kTurnedX, 0.0f, -1.0f, nullptr, "turned 0.00 s");
    walker(kTurnedX + 92, 0.2f, -1.0f, nullptr, "turned 0.20 s");
    // Dressed as a new player starts: the blue cloak (armor_01) and the first hat.
    walker(kTurnedX + 184, 0.1f, 1.0f, "armor_01", "dressed");
    walker(kTurnedX + 276, 0.3f, -1.0f, "armor_01", "dressed, turned");
    x = kTurnedX + 368;
    for (float t : {0.3f, 0.8f, 1.0f}) {
        posed(scene, "Main_Screen", "drag", t, Vec2(x, kArcherY));
        PictureSheet::caption(scene, "drag " + seconds(t), x, kArcherY - 32, 13);
        x += 92;
    }
    for (float t : {0.55f, 1.25f}) {
        posed(scene, "Main_Screen", "drag2", t, Vec2(x, kArcherY));
        PictureSheet::caption(scene, "drag2 " + seconds(t), x, kArcherY - 32, 13);
        x += 92;
    }
}

void addFlagsAndBursts(engine::Scene* scene) {
    // Each flag on a spire's tip: a stone stub under it.
    float x = 40;
    for (const char* flag : {"flag_mainscreen", "buleFlag"}) {
        for (float t : {0.0f, 0.3f, 0.6f}) {
            engine::DrawNode* stub = engine::DrawNode::create();
            stub->drawSolidRect(Vec2(x - 14, kFlagY - 70), Vec2(x + 14, kFlagY - 10), kStone);
            stub->drawSegment(Vec2(x, kFlagY - 10), Vec2(x, kFlagY), 2.5f, kOutline);
            scene->addChild(stub, 1);
            posed(scene, flag, "animation", t, Vec2(x, kFlagY));
            PictureSheet::caption(scene, seconds(t), x + 20, kFlagY - 84, 13);
            x += 100;
        }
    }
    // The press burst over a main tile.
    x = 690;
    for (float t : {0.08f, 0.18f, 0.3f}) {
        face(scene, Vec2(x, kBurstY), 150, 150, 16, kWood);
        posed(scene, "button_main_menu", "animation", t, Vec2(x, kBurstY));
        PictureSheet::caption(scene, "press " + seconds(t), x, kBurstY - 100, 13);
        x += 200;
    }
}

void addButtons(engine::Scene* scene) {
    // The next button: its idle glow with the shine half way, and its press.
    face(scene, Vec2(170, kButtonY + 3), 292, 138, 26, kGreen);
    posed(scene, "button_next", "idle", 0.5f, Vec2(170, kButtonY));
    PictureSheet::caption(scene, "next idle", 170, kButtonY - 90, 13);
    face(scene, Vec2(500, kButtonY + 3), 292, 138, 26, kGreen);
    posed(scene, "button_next", "animation", 0.12f, Vec2(500, kButtonY));
    PictureSheet::caption(scene, "next press", 500, kButtonY - 90, 13);
    // The upgrade button ready and short of money (at the top, below).
    face(scene, Vec2(800, kButtonY - 3), 232, 112, 26, kBlue);
    posed(scene, "button_armory", "active", 0.45f, Vec2(800, kButtonY));
    PictureSheet::caption(scene, "upgrade active", 800, kButtonY - 76, 13);
    face(scene, Vec2(1070, kButtonY - 3), 232, 112, 26, kBlue);
    posed(scene, "button_armory", "case", 0.0f, Vec2(1070, kButtonY));
    PictureSheet::caption(scene, "upgrade case", 1070, kButtonY - 76, 13);
}

void addBadges(engine::Scene* scene) {
    const Vec2 free(70, kBadgeY), waiting(190, kBadgeY);
    disc(scene, free, 46, kWood);
    posed(scene, "free_gems", "actice", 0.6f, free);
    PictureSheet::caption(scene, "free gems", free.x, kBadgeY - 60, 13);
    disc(scene, waiting, 46, kWood);
    posed(scene, "free_gems", "inactive", 0.0f, waiting);
    PictureSheet::caption(scene, "waiting", waiting.x, kBadgeY - 60, 13);
    face(scene, Vec2(1070, kBadgeY - 3), 232, 112, 26, kBlue);
    posed(scene, "button_armory", "inactive", 0.0f, Vec2(1070, kBadgeY));
    PictureSheet::caption(scene, "upgrade inactive", 1070, kBadgeY - 60, 13);
    face(scene, Vec2(420, kBadgeY + 3), 232, 84, 23, kGreen);
    posed(scene, "button_skill", "animation", 0.4f, Vec2(420, kBadgeY));
    PictureSheet::caption(scene, "level up", 420, kBadgeY - 60, 13);
    const Vec2 node(640, kBadgeY);
    disc(scene, node, 47, Color4B(0xE2, 0x49, 0x3A, 255));
    posed(scene, "selected_box", "animation", 0.3f, node);
    PictureSheet::caption(scene, "selected", node.x, kBadgeY - 60, 13);
    float x = 766;
    for (float t : {0.1f, 0.25f, 0.5f}) {
        posed(scene, "upgrade_item", "animation", t, Vec2(x, kBadgeY));
        PictureSheet::caption(scene, seconds(t), x, kBadgeY - 60, 13);
        x += 74;
    }
}

engine::Scene* buildScene() {
    engine::Scene* scene = engine::Scene::create();
    PictureSheet::addGradientSky(scene);
    engine::LayerColor* meadow =
        engine::LayerColor::create(Color4B(0x5D, 0xBB, 0x63, 255), PictureSheet::kWidth, 470);
    scene->addChild(meadow);
    addArchers(scene);
    addFlagsAndBursts(scene);
    addButtons(scene);
    addBadges(scene);
    // The petals, blown in from the left edge near the bottom and carried across for a while.
    engine::ParticleSystem* petals = engine::ParticleSystem::create("particle/particle_texture.plist");
    petals->setPosition(-1, 0);
    scene->addChild(petals, 4);
    for (int frame = 0; frame < 60 * 14; ++frame) petals->update(1.0f / 60.0f);
    return scene;
}

bool isPath(const Color4B& c) {
    return PictureSheet::near(c, kPath, 6);
}

TEST(MenuSkeletonsPicturesTest, TheMenusArcherFlagsButtonsAndBursts) {
    ArtAssets assets;
    PictureSheet::Frame image = PictureSheet::render(buildScene(), "menu_skeletons.png");
    // Turned round, the archer is the mirror of himself as drawn: along a row through his legs the
    // path shows through at mirrored places.
    int same = 0, covered = 0;
    for (int dx = -30; dx <= 30; ++dx) {
        const bool drawn = !isPath(image.at(kAsDrawnX + dx, kArcherY + 8));
        const bool turned = !isPath(image.at(kTurnedX - dx, kArcherY + 8));
        same += drawn == turned;
        covered += drawn;
    }
    EXPECT_GT(covered, 10) << "no archer on the path";
    EXPECT_GE(same, 57);
    // The keep's banner is red; the upgrade button short of money is darker than when it glows;
    // at the top it is grey.
    const Color4B banner = image.at(40 + 50, kFlagY + 36);
    EXPECT_GT(banner.r, banner.g + 80) << "the banner is not red";
    const Color4B ready = image.at(800 + 70, kButtonY - 30), poor = image.at(1070 + 70, kButtonY - 30);
    EXPECT_GT(ready.b, poor.b + 40);
    const Color4B grey = image.at(1070 + 70, kBadgeY - 20);
    EXPECT_LT(std::abs(grey.r - grey.b), 16);
    EXPECT_GT(grey.r, 100);
}

}  // namespace
