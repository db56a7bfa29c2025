// The shipped skeletons of bosses 1 to 10 against what the boss code asks of them: the common
// animations with sensible lengths, both skins, the head box first and big enough to aim at, the
// launch point where the shot starts its arrow, a bow pose that turns from straight down to straight
// up, loops that close, a release and a flinch that leave the rest pose alone, deaths that bring the
// head down, each boss's own extra (two bows, the black-hole orb, the throw's event), and the
// generated files kept current with their drawings.
#include <rapidjson/document.h>

#include <cmath>
#include <set>

#include "GeneratorCheck.h"
#include "PlayerSkeletonSupport.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Slot.h"

namespace {

using playerart::boundsOf;
using playerart::Box;

const char* const kBosses[] = {"boss_01", "boss_02", "boss_03", "boss_04", "boss_05",
                               "boss_06", "boss_07", "boss_08", "boss_09", "boss_10"};

// The launch point of a boss's shots: the aim pivot (0, 110), the grip 40 points out along the aim.
constexpr float kPivotY = 110.0f;
constexpr float kGrip = 40.0f;
constexpr float kPi = 3.14159265f;

// Drawn pictures carry a few points of clear border around their outline.
constexpr float kClearBorder = 6.0f;

// The drawn extent of the current pose: the corners of every visible region (of the slots whose
// name starts with `prefix`) in skeleton space.
Box drawnBounds(skeleton::SkeletonNode& node, const std::string& prefix = "") {
    Box box;
    for (skeleton::Slot& slot : node.getSkeleton().getSlots()) {
        const skeleton::Attachment* a = slot.getAttachment();
        if (a == nullptr || a->getKind() != skeleton::Attachment::Kind::REGION || slot.color.a == 0) continue;
        if (slot.getData().name.rfind(prefix, 0) != 0) continue;
        for (const engine::Vec2& v : a->getLocalVertices()) {
            const engine::Vec2 p = slot.getBone().localToWorld(v);
            box.minX = std::min(box.minX, p.x);
            box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y);
            box.maxY = std::max(box.maxY, p.y);
        }
    }
    return box;
}

// Every bone's world transform, to compare two poses.
std::vector<float> poseOf(skeleton::SkeletonNode& node) {
    std::vector<float> out;
    for (skeleton::Bone& bone : node.getSkeleton().getBones()) {
        const engine::AffineTransform& m = bone.getWorldTransform();
        out.insert(out.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty});
    }
    return out;
}

void expectSamePose(const std::vector<float>& a, const std::vector<float>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size());
    float worst = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::fabs(a[i] - b[i]));
    EXPECT_LT(worst, 0.05f) << what;
}

// The bones each animation keys, read from the skeleton file.
std::map<std::string, std::set<std::string>> keyedBones(const std::string& name) {
    rapidjson::Document doc;
    doc.Parse(GeneratorCheck::readBytes(playerart::kAssets + "anims/" + name + ".json").c_str());
    std::map<std::string, std::set<std::string>> out;
    if (doc.HasParseError() || !doc.HasMember("animations")) return out;
    for (const auto& animation : doc["animations"].GetObject()) {
        std::set<std::string>& bones = out[animation.name.GetString()];
        if (!animation.value.HasMember("bones")) continue;
        for (const auto& bone : animation.value["bones"].GetObject()) bones.insert(bone.name.GetString());
    }
    return out;
}

class BossSkeletonsATest : public playerart::PlayerSkeletonTestBase {
protected:
    skeleton::SkeletonNode* boss(const std::string& name) {
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        if (node != nullptr) {
            EXPECT_TRUE(node->setSkin("default")) << name;
            node->update(0.0f);
        }
        return node;
    }
};

TEST_F(BossSkeletonsATest, EveryBossHasTheCommonAnimationsWithSensibleLengths) {
    struct Expected {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Expected table[] = {{"idle", 1.0f, 3.0f},
                              {"attack", 0.35f, 0.7f},
                              {"drag", 0.1f, 2.0f},
                              {"hit", 0.15f, 0.4f},
                              {"die", 1.0f, 1.6f}};
    for (const char* name : kBosses) {
        skeleton::SkeletonNode* node = boss(name);
        ASSERT_NE(node, nullptr);
        for (const Expected& e : table) {
            const skeleton::Animation* animation = node->findAnimation(e.name);
            ASSERT_NE(animation, nullptr) << name << " " << e.name;
            EXPECT_GE(animation->getDuration(), e.minSeconds) << name << " " << e.name;
            EXPECT_LE(animation->getDuration(), e.maxSeconds) << name << " " << e.name;
        }
    }
}

// Bosses 220 to 300 points tall, clearly bigger than the player; the head box first (the code takes
// the record's "bounding" in order), within 170..300 and about a third of the height; both boxes in
// both skins, since ordinary enemies are dressed in "armor_00".
TEST_F(BossSkeletonsATest, SizeAndHitBoxesHeadFirstInBothSkins) {
    for (const char* name : kBosses) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = boss(name);
        ASSERT_NE(node, nullptr);
        const std::vector<skeleton::Slot>& slots = node->getSkeleton().getSlots();
        std::vector<std::string> boxes;
        for (const skeleton::Slot& slot : slots) {
            const skeleton::Attachment* a = slot.getAttachment();
            if (a != nullptr && a->getKind() == skeleton::Attachment::Kind::BOUNDING_BOX)
                boxes.push_back(slot.getAttachmentKey());
        }
        ASSERT_EQ(boxes, (std::vector<std::string>{"head", "body"}));
        const Box drawn = drawnBounds(*node);
        EXPECT_GE(drawn.maxY - kClearBorder, 220.0f);
        EXPECT_LE(drawn.maxY - kClearBorder, 300.0f);
        EXPECT_NEAR(drawnBounds(*node, "leg_").minY + kClearBorder, 0.0f, 5.0f) << "feet on the ground";
        for (const char* skin : {"default", "armor_00"}) {
            ASSERT_TRUE(node->setSkin(skin)) << skin;
            node->update(0.0f);
            const Box head = boundsOf(*node, "head"), body = boundsOf(*node, "body");
            ASSERT_GT(head.height(), 0.0f) << skin;
            ASSERT_GT(body.height(), 0.0f) << skin;
            // A physics polygon takes at most eight corners: a box with more gives no hit box at all.
            for (const char* box : {"head", "body"}) {
                EXPECT_LE(node->findSlot(box)->getAttachment()->getVertexCount(), 8u) << skin << " " << box;
            }
            EXPECT_GE(head.minY, 170.0f) << skin;
            EXPECT_LE(head.maxY, 300.0f) << skin;
            EXPECT_GT(head.height(), drawn.maxY * 0.28f) << skin << ": the head is easy to hit";
            EXPECT_LT(head.height(), drawn.maxY * 0.42f) << skin;
            EXPECT_GT(head.width(), 80.0f) << skin;
            EXPECT_NEAR(body.minY, 0.0f, 2.0f) << skin << ": the body box reaches the feet";
            EXPECT_GT(head.minY, body.maxY - 20.0f) << skin << ": head and body barely overlap";
        }
    }
}

// The code scrubs "drag" to share f of its length: 0 aims straight down, 0.5 level, 1 straight up,
// and the shot leaves from the pivot plus 40 points along the aim: the grip must be there, whatever
// the idle under it is doing.
TEST_F(BossSkeletonsATest, DragTurnsTheAimFromDownToUpWithTheGripAtTheLaunchPoint) {
    struct Aim {
        float share, degreesCcw;
    };
    for (const char* name : kBosses) {
        skeleton::SkeletonNode* node = boss(name);
        ASSERT_NE(node, nullptr);
        for (float idleTime : {0.0f, 0.7f, 1.3f}) {
            for (const Aim aim : {Aim{0.0f, -90.0f}, Aim{0.25f, -45.0f}, Aim{0.5f, 0.0f}, Aim{1.0f, 90.0f}}) {
                SCOPED_TRACE(std::string(name) + " share " + std::to_string(aim.share) + " idle " +
                             std::to_string(idleTime));
                playerart::poseDrag(*node, aim.share, "idle", idleTime);
                skeleton::Bone* aimBone = node->findBone("aim");
                ASSERT_NE(aimBone, nullptr);
                EXPECT_NEAR(-aimBone->getWorldRotation(), aim.degreesCcw, 0.5f);
                const float a = aim.degreesCcw * kPi / 180.0f;
                const engine::Vec2 grip = aimBone->localToWorld({kGrip, 0.0f});
                EXPECT_NEAR(grip.x, kGrip * std::cos(a), 1.0f);
                EXPECT_NEAR(grip.y, kPivotY + kGrip * std::sin(a), 1.0f);
            }
        }
        // Level, the bow hand (its fist) is on the launch point and, for the archers, an arrow is
        // nocked and drawn back behind the pivot.
        playerart::poseDrag(*node, 0.5f);
        skeleton::Slot* hand = node->findSlot("hand_front");
        ASSERT_NE(hand, nullptr) << name;
        const std::vector<engine::Vec2>& corners = hand->getAttachment()->getLocalVertices();
        const engine::Vec2 c = hand->getBone().localToWorld((corners[0] + corners[2]) * 0.5f);
        EXPECT_NEAR(c.x, kGrip, 10.0f) << name;
        EXPECT_NEAR(c.y, kPivotY, 10.0f) << name;
        if (skeleton::Bone* arrow = node->findBone("arrow"); arrow && node->findSlot("arrow")) {
            EXPECT_LT(arrow->getWorldPosition().x, 0.0f) << name << ": the string is drawn";
            EXPECT_EQ(node->findSlot("arrow")->color.a, 255) << name << ": the arrow shows while aiming";
        }
    }
}

// "drag", "attack" and "hit" play on track 1 over idle and their last pose may be held there, so
// they must key none of the bones idle or die move; idle must close its loop, and the release must
// end on the rest pose.
TEST_F(BossSkeletonsATest, TrackOneAnimationsLeaveIdleAndDeathBonesAloneAndEndAtRest) {
    for (const char* name : kBosses) {
        SCOPED_TRACE(name);
        std::map<std::string, std::set<std::string>> keyed = keyedBones(name);
        ASSERT_FALSE(keyed.empty());
        for (const char* overlay : {"drag", "attack", "hit"}) {
            for (const char* under : {"idle", "die"}) {
                for (const std::string& bone : keyed[overlay]) {
                    EXPECT_EQ(keyed[under].count(bone), 0u)
                        << overlay << " and " << under << " both key " << bone;
                }
            }
        }
        skeleton::SkeletonNode* node = boss(name);
        ASSERT_NE(node, nullptr);
        const float idleLength = node->findAnimation("idle")->getDuration();
        playerart::poseAt(*node, "idle", 0.0f, true);
        const std::vector<float> first = poseOf(*node);
        playerart::poseAt(*node, "idle", idleLength - 1e-4f, true);
        expectSamePose(first, poseOf(*node), "idle ends on its first pose");

        for (const char* overlay : {"attack", "hit"}) {
            playerart::poseAt(*node, "idle", 0.5f, true);
            const std::vector<float> rest = poseOf(*node);
            skeleton::TrackEntry* entry = node->setAnimation(1, overlay, false);
            ASSERT_NE(entry, nullptr);
            entry->setTrackTime(entry->getAnimation().getDuration());
            node->update(0.0f);
            expectSamePose(rest, poseOf(*node), std::string(overlay) + " ends on the rest pose");
            node->clearTrack(1);
        }
    }
}

TEST_F(BossSkeletonsATest, DeathBringsTheHeadDownOntoTheGround) {
    for (const char* name : kBosses) {
        skeleton::SkeletonNode* node = boss(name);
        ASSERT_NE(node, nullptr);
        const Box standing = boundsOf(*node, "head");
        playerart::poseAt(*node, "die", node->findAnimation("die")->getDuration());
        const Box fallen = boundsOf(*node, "head");
        EXPECT_LT(fallen.centreY(), standing.centreY() - 100.0f) << name;
        EXPECT_GT(fallen.minY, -15.0f) << name << " sinks the head into the ground";
        EXPECT_GT(drawnBounds(*node).minY + kClearBorder, -15.0f) << name << " sinks into the ground";
    }
}

// Each boss's one extra from the boss table: boss 7 shows a second bow, boss 8 its black-hole orb,
// and boss 9's "attack" carries the event "attack" once, while its fire ball leaves the hand.
TEST_F(BossSkeletonsATest, EachBossCarriesItsOwnExtra) {
    skeleton::SkeletonNode* seven = boss("boss_07");
    ASSERT_NE(seven, nullptr);
    for (const char* slot : {"bow", "bow2"}) {
        ASSERT_NE(seven->findSlot(slot), nullptr) << slot;
        EXPECT_NE(seven->findSlot(slot)->getAttachment(), nullptr) << slot;
    }
    skeleton::SkeletonNode* eight = boss("boss_08");
    ASSERT_NE(eight, nullptr);
    ASSERT_NE(eight->findSlot("orb"), nullptr);
    EXPECT_NE(eight->findSlot("orb")->getAttachment(), nullptr);
    // The orb moves while idle: a black hole in orbit, not a sticker.
    playerart::poseAt(*eight, "idle", 0.0f, true);
    const engine::Vec2 orbAt = eight->findBone("orb")->getWorldPosition();
    playerart::poseAt(*eight, "idle", 0.5f, true);
    EXPECT_GT(eight->findBone("orb")->getWorldPosition().distance(orbAt), 3.0f);

    skeleton::SkeletonNode* nine = boss("boss_09");
    ASSERT_NE(nine, nullptr);
    const skeleton::Animation* attack = nine->findAnimation("attack");
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->getEvents().size(), 1u);
    EXPECT_EQ(attack->getEvents()[0].getName(), "attack");
    const float release = attack->getEvents()[0].time;
    EXPECT_GT(release, 0.1f) << "a wind-up before the throw";
    EXPECT_LT(release, attack->getDuration() - 0.15f);
    // The fire ball shows in the claw before the release and is gone just after it.
    playerart::poseAt(*nine, "attack", release - 0.05f);
    EXPECT_GT(nine->findSlot("bow")->color.a, 200);
    playerart::poseAt(*nine, "attack", release + 0.05f);
    EXPECT_LT(nine->findSlot("bow")->color.a, 50);
    // No other boss of these ten carries an event: their shots are the aim sweep's.
    for (const char* name : kBosses) {
        if (std::string(name) == "boss_09") continue;
        skeleton::SkeletonNode* node = boss(name);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->findAnimation("attack")->getEvents().empty()) << name;
    }
}

// The cache reads the .skel before the .json: both must carry the same skeleton. The drawings,
// rigs and skeletons are generated by draw_bosses_a.py; a hand edit or a missed rebuild fails here.
TEST_F(BossSkeletonsATest, GeneratedFilesMatchTheirSources) {
    for (const char* name : kBosses) {
        ASSERT_NO_FATAL_FAILURE(
            GeneratorCheck::expectPackedMatchesJson(playerart::kAssets + "anims/", name, "draw_bosses_a.py"));
    }
    GeneratorCheck::run("python3 -B tools/art/bosses/draw_bosses_a.py --check", {"python3", "rsvg-convert"});
}

}  // namespace
