// The shipped player skeleton against what the battle code asks of it: every animation name, the
// hit boxes named by the character config, an attachment for every catalogue item, a skin for every
// body armor, the bow pose that turns with the aim and starts arrows where the shot does, deaths
// that take the hit boxes down, and the generated files kept current with their rig.

#include <cmath>
#include <cstdlib>

#include "GeneratorCheck.h"
#include "PlayerSkeletonSupport.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Slot.h"

namespace {

using playerart::boundsOf;
using playerart::Box;
using playerart::catalogueIds;

class PlayerSkeletonTest : public playerart::PlayerSkeletonTestBase {};

TEST_F(PlayerSkeletonTest, HasEveryAnimationTheBattleAsksForWithSensibleLengths) {
    skeleton::SkeletonNode* player = newPlayer();
    ASSERT_NE(player, nullptr);
    struct Expected {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Expected table[] = {
        {"idle", 1.5f, 2.5f},  {"idle2", 1.5f, 3.5f}, {"attack", 0.25f, 0.45f}, {"drag", 0.1f, 2.0f},
        {"hit", 0.15f, 0.35f}, {"die", 0.6f, 2.0f},   {"die2", 0.6f, 2.0f},     {"die3", 0.6f, 2.0f},
        {"die4", 0.6f, 2.0f},  {"die5", 0.6f, 2.0f},  {"die6", 0.6f, 2.0f},
    };
    for (const Expected& e : table) {
        const skeleton::Animation* animation = player->findAnimation(e.name);
        ASSERT_NE(animation, nullptr) << e.name;
        EXPECT_GE(animation->getDuration(), e.minSeconds) << e.name;
        EXPECT_LE(animation->getDuration(), e.maxSeconds) << e.name;
    }
}

// The config names the bounding slots; the first is the head. Both must be real polygons sized to
// the drawing: a head about a third of the figure, a body from the soles to the shoulders.
TEST_F(PlayerSkeletonTest, BoundingSlotsOfTheCharacterConfigAreHeadThenBody) {
    rapidjson::Document character = playerart::readJson("configs/character.json");
    const auto& animation = character["default"]["animation"];
    EXPECT_STREQ(animation["name"].GetString(), "player");
    ASSERT_EQ(animation["bounding"].Size(), 2u);
    const std::string headSlot = animation["bounding"][0].GetString();
    const std::string bodySlot = animation["bounding"][1].GetString();
    EXPECT_EQ(headSlot, "head");
    EXPECT_EQ(bodySlot, "body");

    skeleton::SkeletonNode* player = newPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->setSkin(animation["skin"].GetString()));
    player->update(0.0f);
    for (const std::string& name : {headSlot, bodySlot}) {
        skeleton::Slot* slot = player->findSlot(name);
        ASSERT_NE(slot, nullptr) << name;
        ASSERT_NE(slot->getAttachment(), nullptr) << name;
        EXPECT_EQ(slot->getAttachment()->getKind(), skeleton::Attachment::Kind::BOUNDING_BOX) << name;
        EXPECT_GE(slot->getAttachment()->getVertexCount(), 3u) << name;
    }
    const Box head = boundsOf(*player, headSlot), body = boundsOf(*player, bodySlot);
    EXPECT_NEAR(body.minY, 0.0f, 1.0f) << "the body box reaches the feet";
    EXPECT_GT(head.minY, body.maxY - 4.0f) << "head and body barely overlap";
    const float tall = head.maxY - body.minY;
    EXPECT_GT(tall, 130.0f);
    EXPECT_LT(tall, 175.0f);
    EXPECT_GT(head.height(), tall * 0.3f) << "the head is easy to hit";
    EXPECT_LT(head.height(), tall * 0.45f) << "but not half the actor";
    EXPECT_GT(head.width(), 45.0f);
    EXPECT_LT(head.width(), 75.0f);
    EXPECT_GT(body.width(), 30.0f);
}

TEST_F(PlayerSkeletonTest, EveryCatalogueItemHasItsAttachment) {
    skeleton::SkeletonNode* player = newPlayer();
    ASSERT_NE(player, nullptr);
    for (const std::string& id : catalogueIds("bows.json")) {
        EXPECT_TRUE(player->setAttachment("bow", id)) << id;
        // The string of bow_07 is cord_07: the id without its first three characters.
        EXPECT_TRUE(player->setAttachment("cord", "cord" + id.substr(3))) << id;
    }
    for (const std::string& id : catalogueIds("head_armors.json"))
        EXPECT_TRUE(player->setAttachment("hat", id)) << id;
    for (const std::string& id : catalogueIds("arrows.json"))
        EXPECT_TRUE(player->setAttachment("arrow", id)) << id;
    EXPECT_FALSE(player->setAttachment("bow", "bow_99")) << "an unknown id leaves the slot as it was";
}

// armor_00 is the plain clothes (the default look); every body armor re-draws the torso at least.
TEST_F(PlayerSkeletonTest, EveryBodyArmorIsASkinThatRedrawsTheTorso) {
    skeleton::SkeletonNode* player = newPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->setSkin("armor_00"));
    const skeleton::Attachment* plain = player->findSlot("torso")->getAttachment();
    ASSERT_NE(plain, nullptr);
    for (const std::string& id : catalogueIds("body_armors.json")) {
        ASSERT_TRUE(player->setSkin(id)) << id;
        const skeleton::Attachment* torso = player->findSlot("torso")->getAttachment();
        ASSERT_NE(torso, nullptr) << id;
        EXPECT_NE(torso, plain) << id;
        EXPECT_NE(player->findSlot("head")->getAttachment(), nullptr) << id << " keeps the hit boxes";
    }
}

// The code scrubs "drag" to f x duration, f = 0 aiming straight down, 0.5 level, 1 straight up.
// The bow hand must then sit where the shot starts its arrow: 20 points out from (0, 70), turned
// with the aim (the arrows' "bullet_offset"), and the nocked arrow must show and point the same way,
// whichever idle plays under it.
TEST_F(PlayerSkeletonTest, DragTurnsTheBowFromStraightDownToStraightUp) {
    skeleton::SkeletonNode* player = newPlayer();
    ASSERT_NE(player, nullptr);
    rapidjson::Document arrows = playerart::readJson("configs/arrows.json");
    const auto& offset = arrows["default"]["bullet_offset"];
    const float ox = offset[0].GetFloat(), oy = offset[1].GetFloat();
    struct Aim {
        float share;
        float degreesCcw;  // the aim angle, counter-clockwise from +x
    };
    struct Under {
        const char* name;
        float seconds;  // the idle's time: breathing in, or slouched with no arrows left
    };
    for (const Under under : {Under{"idle", 1.0f}, Under{"idle2", 2.0f}, Under{"idle2", 0.6f}}) {
        for (const Aim aim :
             {Aim{0.0f, -90.0f}, Aim{0.25f, -45.0f}, Aim{0.5f, 0.0f}, Aim{0.75f, 45.0f}, Aim{1.0f, 90.0f}}) {
            SCOPED_TRACE(std::string(under.name) + " share " + std::to_string(aim.share));
            playerart::poseDrag(*player, aim.share, under.name, under.seconds);
            const float a = aim.degreesCcw * 3.14159265f / 180.0f;
            skeleton::Bone* arrowBone = player->findBone("arrow");
            ASSERT_NE(arrowBone, nullptr);
            EXPECT_NEAR(-arrowBone->getWorldRotation(), aim.degreesCcw, 0.5f);
            // The grip: the bow bone plus its grip offset along the aim.
            const engine::Vec2 grip = player->findBone("bow")->localToWorld({10.0f, 0.0f});
            EXPECT_NEAR(grip.x, ox * std::cos(a), 3.0f);
            EXPECT_NEAR(grip.y, oy + ox * std::sin(a), 3.0f);
            // The nock comes back behind the pivot, on the aim line: the string is drawn.
            const engine::Vec2 nock = arrowBone->getWorldPosition();
            EXPECT_LT(nock.x * std::cos(a) + (nock.y - oy) * std::sin(a), -8.0f);
            EXPECT_NEAR(-nock.x * std::sin(a) + (nock.y - oy) * std::cos(a), 0.0f, 3.0f);
            EXPECT_EQ(player->findSlot("arrow")->color.a, 255) << "the nocked arrow shows while aiming";
        }
    }
    player->clearTrack(1);
    playerart::poseAt(*player, "idle", 0.5f, true);
    EXPECT_EQ(player->findSlot("arrow")->color.a, 0) << "no arrow on the string at rest";
}

// Deaths move the bones the hit boxes hang on: the head ends low, but not under the ground.
TEST_F(PlayerSkeletonTest, EveryDeathBringsTheHeadBoxDown) {
    skeleton::SkeletonNode* player = newPlayer();
    ASSERT_NE(player, nullptr);
    player->update(0.0f);
    const Box standing = boundsOf(*player, "head");
    for (const char* name : {"die", "die2", "die3", "die4", "die5", "die6"}) {
        player->setToSetupPose();
        playerart::poseAt(*player, name, player->findAnimation(name)->getDuration());
        const Box fallen = boundsOf(*player, "head");
        EXPECT_LT(fallen.centreY(), standing.centreY() - 25.0f) << name;
        EXPECT_GT(fallen.minY, -12.0f) << name << " sinks the head into the ground";
        const Box body = boundsOf(*player, "body");
        EXPECT_GT(body.minY, -20.0f) << name << " (kneeling may push the box's foot a little under)";
    }
}

// The cache reads player.skel before player.json, so the packed file must carry the same text:
// a rebuild without --packed would otherwise ship the old skeleton.
TEST_F(PlayerSkeletonTest, PackedSkeletonCarriesTheSameTextAsTheJson) {
    GeneratorCheck::expectPackedMatchesJson(playerart::kAssets + "anims/", "player", "--packed");
}

// The drawings and the rig under tools/art/player are written by draw_player.py, and the skeleton,
// atlas and page under assets/anims are built from that rig: a drawing-code or rig edit without a
// rebuild (or a hand edit of an output) fails here.
TEST_F(PlayerSkeletonTest, GeneratedFilesMatchTheirSources) {
    // -B: no bytecode caches left in the source tree.
    for (const char* command : {"python3 -B tools/art/player/draw_player.py --check",
                                "python3 -B tools/skeleton/make_skeleton.py tools/art/player/player.rig.json "
                                "assets/anims --packed --check"}) {
        GeneratorCheck::run(command, {"python3", "rsvg-convert"});
        if (::testing::Test::IsSkipped()) return;
    }
}

}  // namespace
