// The player skeleton drawn by our rasteriser: a sheet of poses (idle, the bow at three aims, the
// release, a flinch, no arrows left, a death) and a wardrobe of bow/hat/armor/arrow combinations at
// game size. Set QUIVERLINE_SCREENSHOT_DIR to keep the pictures there (docs/screenshots/
// player_poses.png and player_wardrobe.png are made this way). The game's test program does not
// link the desktop back ends, so a frame is drawn the way the off-screen renderer draws it: one
// frame of the director into the software rasteriser's buffer.
#include <functional>

#include "PictureSheet.h"
#include "PlayerSkeletonSupport.h"

namespace {

using PictureSheet::kMeadow;
using PictureSheet::kMeadowDark;
using PictureSheet::kOutline;
using PictureSheet::kSky;
using PictureSheet::near;
using PictureSheet::render;

const engine::Color4B kSkin(0xF2, 0xC7, 0xA5, 255);

class PlayerSkeletonPicturesTest : public playerart::PlayerSkeletonTestBase {
protected:
    // A meadow whose grass top is at `groundY` points.
    static engine::Scene* meadow(float groundY) {
        engine::Scene* scene = PictureSheet::skyScene();
        engine::LayerColor* grass = engine::LayerColor::create(kMeadow, 1280, groundY);
        scene->addChild(grass);
        engine::LayerColor* edge = engine::LayerColor::create(kMeadowDark, 1280, 4);
        edge->setPosition(0, groundY - 4);
        scene->addChild(edge);
        return scene;
    }

    static void caption(engine::Scene* scene, const std::string& text, float x, float y) {
        PictureSheet::caption(scene, text, x, y, 18);
    }

    // A player at (x, y), scaled, posed by `pose` and then held still while the frame draws.
    skeleton::SkeletonNode* place(engine::Scene* scene, float x, float y, float scale,
                                  const std::function<void(skeleton::SkeletonNode&)>& pose) {
        return PictureSheet::holdStill(scene, newPlayer(), {x, y}, [&](skeleton::SkeletonNode& player) {
            player.setScale(scale);
            pose(player);
        });
    }

    static void dress(skeleton::SkeletonNode& player, const std::string& armor, const std::string& bow,
                      const std::string& hat, const std::string& arrow) {
        EXPECT_TRUE(player.setSkin(armor)) << armor;
        EXPECT_TRUE(player.setAttachment("bow", bow)) << bow;
        EXPECT_TRUE(player.setAttachment("cord", "cord" + bow.substr(3))) << bow;
        EXPECT_TRUE(player.setAttachment("hat", hat)) << hat;
        EXPECT_TRUE(player.setAttachment("arrow", arrow)) << arrow;
    }
};

TEST_F(PlayerSkeletonPicturesTest, PosesSheet) {
    const float scale = 1.5f;
    const float grounds[] = {400, 50};  // two rows of four
    engine::Scene* scene = PictureSheet::skyScene();
    PictureSheet::addMeadows(scene, {grounds[0], grounds[1]}, 40);
    struct Pose {
        const char* label;
        std::function<void(skeleton::SkeletonNode&)> pose;
    };
    const Pose poses[] = {
        {"idle", [](skeleton::SkeletonNode& p) { playerart::poseAt(p, "idle", 0.5f, true); }},
        {"aim low", [](skeleton::SkeletonNode& p) { playerart::poseDrag(p, 0.3f); }},
        {"aim level", [](skeleton::SkeletonNode& p) { playerart::poseDrag(p, 0.5f); }},
        {"aim high", [](skeleton::SkeletonNode& p) { playerart::poseDrag(p, 0.8f); }},
        {"release",
         [](skeleton::SkeletonNode& p) {
             playerart::poseAt(p, "idle", 0.0f, true);
             p.setAnimation(1, "attack", false)->setTrackTime(0.05f);
             p.update(0.0f);
         }},
        {"hit",
         [](skeleton::SkeletonNode& p) {
             playerart::poseAt(p, "idle", 0.0f, true);
             p.setAnimation(1, "hit", false)->setTrackTime(0.05f);
             p.update(0.0f);
         }},
        {"no arrows", [](skeleton::SkeletonNode& p) { playerart::poseAt(p, "idle2", 0.7f, true); }},
        {"die", [](skeleton::SkeletonNode& p) { playerart::poseAt(p, "die", 2.0f); }},
    };
    const float step = 1280.0f / 4;
    auto spotX = [&](size_t i) { return step * (i % 4 + 0.5f) - 20 + (i == 7 ? 70.0f : 0.0f); };
    for (size_t i = 0; i < 8; ++i) {
        const float ground = grounds[i / 4];
        skeleton::SkeletonNode* player =
            place(scene, spotX(i), ground, scale, [&](skeleton::SkeletonNode& p) {
                dress(p, "armor_01", "bow_04", "hat_04", "arrow_01");
                poses[i].pose(p);
            });
        ASSERT_NE(player, nullptr);
        caption(scene, poses[i].label, step * (i % 4 + 0.5f), ground - 22);
    }
    const PictureSheet::Frame image = render(scene, "player_poses.png");
    // Faces of the standing poses: the cheek below the ear is skin, 100 points up the figure.
    for (size_t i : {0, 2, 6}) {
        const engine::Color4B face = image.at(spotX(i), grounds[i / 4] + 100 * scale);
        EXPECT_TRUE(near(face, kSkin, 40))
            << poses[i].label << " face " << int(face.r) << "," << int(face.g) << "," << int(face.b);
    }
}

// Every death's last pose with the two hit boxes outlined (head in gold, body in red), next to the
// standing pose: how the hit boxes the battle builds follow the animation down.
TEST_F(PlayerSkeletonPicturesTest, DeathsWithTheirHitBoxes) {
    const float scale = 1.2f;
    engine::Scene* scene = PictureSheet::skyScene();
    struct Spot {
        const char* name;
        float x, ground;
    };
    // Two rows of meadow; each death gets room on the side it falls to.
    const Spot spots[] = {{"idle", 110, 400}, {"die", 480, 400}, {"die2", 640, 400}, {"die3", 1180, 400},
                          {"die4", 220, 80},  {"die5", 520, 80}, {"die6", 1120, 80}};
    PictureSheet::addMeadows(scene, {400.0f, 80.0f}, 36);
    for (const Spot& spot : spots) {
        const bool standing = spot.name[0] == 'i';
        skeleton::SkeletonNode* player =
            place(scene, spot.x, spot.ground, scale, [&](skeleton::SkeletonNode& p) {
                dress(p, "armor_07", "bow_10", "hat_05", "arrow_04");
                playerart::poseAt(p, spot.name, standing ? 0.0f : 3.0f, standing);
            });
        ASSERT_NE(player, nullptr);
        engine::DrawNode* boxes = engine::DrawNode::create();
        for (const char* slot : {"head", "body"}) {
            const std::vector<engine::Vec2> points = player->getBoundingBoxVertices(*player->findSlot(slot));
            const engine::Color4B colour = slot[0] == 'h' ? engine::Color4B(0xFF, 0xD4, 0x00, 255)
                                                          : engine::Color4B(0xFF, 0x3B, 0x3B, 255);
            for (size_t k = 0; k < points.size(); ++k) {
                boxes->drawSegment(points[k], points[(k + 1) % points.size()], 1.0f, colour);
            }
        }
        player->addChild(boxes, 1);
        caption(scene, spot.name, spot.x, spot.ground - 20);
    }
    const PictureSheet::Frame image = render(scene, "player_deaths.png");
    // Each fallen figure lies on the meadow: some outline colour just above the grass near its spot.
    for (const Spot& spot : spots) {
        bool found = false;
        for (int dx = -200; dx < 200 && !found; ++dx) {
            for (int dy = 2; dy < 40 && !found; dy += 3) {
                const float x = std::min(std::max(spot.x + dx, 0.0f), 1279.0f);
                found = near(image.at(x, spot.ground + dy), kOutline, 30);
            }
        }
        EXPECT_TRUE(found) << spot.name;
    }
}

TEST_F(PlayerSkeletonPicturesTest, WardrobeAtGameSize) {
    engine::Scene* scene = meadow(0);
    struct Look {
        const char* armor;
        const char* bow;
        const char* hat;
        const char* arrow;
    };
    // Two rows, rarity rising from left to right: every bow, hat, armor and arrow appears.
    const Look looks[] = {
        {"armor_00", "bow_01", "hat_01", "arrow_01"}, {"armor_01", "bow_02", "hat_02", "arrow_02"},
        {"armor_02", "bow_03", "hat_03", "arrow_03"}, {"armor_03", "bow_04", "hat_04", "arrow_04"},
        {"armor_04", "bow_05", "hat_05", "arrow_05"}, {"armor_05", "bow_06", "hat_06", "arrow_06"},
        {"armor_06", "bow_07", "hat_07", "arrow_07"}, {"armor_07", "bow_08", "hat_08", "arrow_08"},
        {"armor_08", "bow_09", "hat_01", "arrow_03"}, {"armor_01", "bow_10", "hat_04", "arrow_04"},
        {"armor_03", "bow_11", "hat_06", "arrow_06"}, {"armor_05", "bow_12", "hat_05", "arrow_05"},
        {"armor_07", "bow_13", "hat_07", "arrow_07"}, {"armor_04", "bow_14", "hat_08", "arrow_08"},
    };
    const int perRow = 7;
    const float step = 1280.0f / perRow;
    for (size_t i = 0; i < 14; ++i) {
        const float x = step * (i % perRow + 0.45f), y = i < perRow ? 420.0f : 90.0f;
        const Look look = looks[i];
        // Alternate rest and aim so bows show both with the string at rest and drawn.
        skeleton::SkeletonNode* player = place(scene, x, y, 1.0f, [&](skeleton::SkeletonNode& p) {
            dress(p, look.armor, look.bow, look.hat, look.arrow);
            if (i % 2) {
                playerart::poseDrag(p, 0.56f);
            } else {
                playerart::poseAt(p, "idle", 0.4f, true);
            }
        });
        ASSERT_NE(player, nullptr);
        engine::LayerColor* ground = engine::LayerColor::create(kMeadow, 110, 8);
        ground->setPosition(x - 55, y - 8);
        scene->addChild(ground, 1);
        caption(scene, std::string(look.bow) + "  " + look.hat, x + 8, y - 30);
        caption(scene, std::string(look.armor) + "  " + look.arrow, x + 8, y - 52);
    }
    const PictureSheet::Frame image = render(scene, "player_wardrobe.png");
    // At game size the outline still frames the figure: somewhere across the first head there is
    // outline colour, and the sky shows between figures.
    bool outline = false;
    for (int x = 0; x < 90 && !outline; ++x)
        outline = near(image.at(step * 0.45f - 45 + x, 420 + 112), kOutline, 30);
    EXPECT_TRUE(outline);
    EXPECT_TRUE(near(image.at(step - 4, 620), kSky, 6));
}

}  // namespace
