// The shipped skeletons of bosses 11 to 20 against what the battle code plays on them: the animations
// (and each boss's extras) with sensible lengths, the shot events, both skins, hit boxes head first and
// sized to aim at, the launch point and the aim that turns from down to up, loops that close, shots
// that end on the rest pose, boss 18's plates, boss 20's shield, boss 16's illusion skin, and the
// generated files kept current with the drawing script.
#include <cmath>
#include <set>

#include "GeneratorCheck.h"
#include "PlayerSkeletonSupport.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

namespace {

using playerart::boundsOf;
using playerart::Box;

struct Clip {
    const char* name;
    float minSeconds, maxSeconds;
};

struct BossArt {
    const char* name;
    const char* shotEvent;  // the event "attack" carries, or null for bosses that aim by sweep
    std::vector<Clip> extras;
};

const std::vector<BossArt>& bosses() {
    static const std::vector<BossArt> all = {
        {"boss_11", nullptr, {}},
        {"boss_12", "shot_lazer", {}},
        {"boss_13", nullptr, {}},
        {"boss_14", nullptr, {}},
        {"boss_15", nullptr, {}},
        {"boss_16", nullptr, {}},
        {"boss_17", nullptr, {}},
        {"boss_18",
         "attack",
         {{"armor_1", 0.3f, 0.8f},
          {"armor_2", 0.3f, 0.8f},
          {"armor_3", 0.3f, 0.8f},
          {"armor_4", 0.3f, 0.8f},
          {"armor_5", 0.3f, 0.8f},
          {"active", 0.7f, 0.9f}}},
        {"boss_19", "attack", {{"active", 0.9f, 1.1f}}},
        {"boss_20", "attack", {{"active_shield", 0.5f, 0.7f}}},
    };
    return all;
}

constexpr float kPi = 3.14159265f;

class BossSkeletonsBTest : public playerart::PlayerSkeletonTestBase {
protected:
    skeleton::SkeletonNode* load(const char* name) { return ArtAssets::newSkeleton(name); }

    // Every bone's place and turn, to compare two poses.
    static std::vector<float> pose(skeleton::SkeletonNode& node) {
        std::vector<float> out;
        for (const skeleton::Bone& bone : node.getSkeleton().getBones()) {
            out.push_back(bone.getWorldPosition().x);
            out.push_back(bone.getWorldPosition().y);
            out.push_back(bone.getWorldRotation());
        }
        return out;
    }

    static void expectSamePose(const std::vector<float>& a, const std::vector<float>& b,
                               const std::string& what) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 0.05f) << what << " value " << i;
    }

    static std::set<std::string> keyedBones(skeleton::SkeletonNode& node, const char* animation) {
        std::set<std::string> names;
        for (const skeleton::BoneTimeline& line : node.findAnimation(animation)->getBoneTimelines()) {
            names.insert(node.getSkeletonData()->bones[static_cast<size_t>(line.getBone())].name);
        }
        return names;
    }
};

TEST_F(BossSkeletonsBTest, EveryBossHasTheAnimationsEventsAndSkinsTheBattlePlays) {
    const Clip common[] = {{"idle", 1.5f, 2.5f},
                           {"attack", 0.35f, 0.7f},
                           {"drag", 0.1f, 2.0f},
                           {"hit", 0.15f, 0.4f},
                           {"die", 1.0f, 1.6f}};
    for (const BossArt& boss : bosses()) {
        SCOPED_TRACE(boss.name);
        skeleton::SkeletonNode* node = load(boss.name);
        ASSERT_NE(node, nullptr);
        std::vector<Clip> clips(std::begin(common), std::end(common));
        clips.insert(clips.end(), boss.extras.begin(), boss.extras.end());
        for (const Clip& clip : clips) {
            const skeleton::Animation* animation = node->findAnimation(clip.name);
            ASSERT_NE(animation, nullptr) << clip.name;
            EXPECT_GE(animation->getDuration(), clip.minSeconds) << clip.name;
            EXPECT_LE(animation->getDuration(), clip.maxSeconds) << clip.name;
        }
        // The shot of an event boss leaves on its event, once per "attack", before the end.
        const skeleton::Animation* attack = node->findAnimation("attack");
        std::vector<std::string> events;
        for (const skeleton::Event& e : attack->getEvents()) {
            events.push_back(e.getName());
            EXPECT_GT(e.time, 0.05f);
            EXPECT_LT(e.time, attack->getDuration() - 0.1f);
        }
        if (boss.shotEvent) {
            EXPECT_EQ(events, std::vector<std::string>{boss.shotEvent});
        } else {
            EXPECT_TRUE(events.empty()) << "a sweep boss shoots without events";
        }
        EXPECT_TRUE(node->setSkin("armor_00"));
        EXPECT_TRUE(node->setSkin("default"));
    }
}

// Head box first, then body: real polygons Box2D can take (convex, 3 to 8 points), the head high up
// (y 170..300) and about a third of the boss, the body from the feet; the boss 220-300 points tall.
TEST_F(BossSkeletonsBTest, HitBoxesAreHeadThenBodySizedToAimAt) {
    for (const BossArt& boss : bosses()) {
        SCOPED_TRACE(boss.name);
        skeleton::SkeletonNode* node = load(boss.name);
        ASSERT_NE(node, nullptr);
        playerart::poseAt(*node, "idle", 0.0f, true);
        for (const char* slotName : {"head", "body"}) {
            skeleton::Slot* slot = node->findSlot(slotName);
            ASSERT_NE(slot, nullptr) << slotName;
            ASSERT_NE(slot->getAttachment(), nullptr) << slotName;
            ASSERT_EQ(slot->getAttachment()->getKind(), skeleton::Attachment::Kind::BOUNDING_BOX) << slotName;
            const std::vector<engine::Vec2> points = node->getBoundingBoxVertices(*slot);
            ASSERT_GE(points.size(), 3u) << slotName;
            ASSERT_LE(points.size(), 8u) << slotName;
            int turns = 0;
            for (size_t i = 0; i < points.size(); ++i) {
                const engine::Vec2 a = points[i], b = points[(i + 1) % points.size()],
                                   c = points[(i + 2) % points.size()];
                const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
                turns += cross > 0 ? 1 : (cross < 0 ? -1 : 0);
            }
            EXPECT_EQ(std::abs(turns), static_cast<int>(points.size())) << slotName << " is not convex";
        }
        const Box head = boundsOf(*node, "head"), body = boundsOf(*node, "body");
        const float tall = head.maxY - body.minY;
        EXPECT_NEAR(body.minY, 0.0f, 4.0f) << "the body box reaches the feet";
        EXPECT_GE(head.minY, 170.0f);
        EXPECT_LE(head.maxY, 300.0f);
        EXPECT_GE(tall, 220.0f);
        EXPECT_LE(tall, 300.0f);
        EXPECT_GT(head.height(), tall * 0.27f) << "the head is easy to hit";
        EXPECT_LT(head.height(), tall * 0.45f);
        EXPECT_GT(head.minY, body.maxY - 20.0f) << "head and body barely overlap";
    }
}

// At rest the shot leaves (40, 110) from the feet; "drag" scrubbed at f turns it about (0, 110) from
// straight down (f = 0) through level to straight up (f = 1), with the weapon 40 out along the aim.
// It keys only the aim, the reaching arm and the head turn, never what idle or die move.
TEST_F(BossSkeletonsBTest, LaunchPointAtRestAndDragTurnsTheAimFromDownToUp) {
    for (const BossArt& boss : bosses()) {
        SCOPED_TRACE(boss.name);
        skeleton::SkeletonNode* node = load(boss.name);
        ASSERT_NE(node, nullptr);
        playerart::poseAt(*node, "idle", 0.0f, true);
        const engine::Vec2 rest = node->findBone("weapon")->getWorldPosition();
        EXPECT_NEAR(rest.x, 40.0f, 1.0f);
        EXPECT_NEAR(rest.y, 110.0f, 1.0f);
        for (float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            playerart::poseDrag(*node, share, "idle", 1.0f);
            const float degrees = -90.0f + 180.0f * share, a = degrees * kPi / 180.0f;
            EXPECT_NEAR(-node->findBone("aim")->getWorldRotation(), degrees, 0.5f) << share;
            const engine::Vec2 weapon = node->findBone("weapon")->getWorldPosition();
            EXPECT_NEAR(weapon.x, 40.0f * std::cos(a), 1.5f) << share;
            EXPECT_NEAR(weapon.y, 110.0f + 40.0f * std::sin(a), 1.5f) << share;
            // The front arm's hand end stays at the grip (within a fist's size) wherever it points.
            const skeleton::Bone* fore = node->findBone("arm_fore");
            const engine::Vec2 wrist = fore->localToWorld({fore->getData().length, 0.0f});
            EXPECT_LT(std::hypot(wrist.x - weapon.x, wrist.y - weapon.y), 14.0f) << share;
        }
        // Through the shot's kick too, the hand keeps hold of the weapon.
        node->clearTrack(1);
        for (float t : {0.08f, 0.15f, 0.2f, 0.26f, 0.4f}) {
            playerart::poseAt(*node, "attack", t);
            const engine::Vec2 weapon = node->findBone("weapon")->getWorldPosition();
            const skeleton::Bone* fore = node->findBone("arm_fore");
            const engine::Vec2 wrist = fore->localToWorld({fore->getData().length, 0.0f});
            EXPECT_LT(std::hypot(wrist.x - weapon.x, wrist.y - weapon.y), 14.0f) << "attack at " << t;
        }
        const std::set<std::string> drag = keyedBones(*node, "drag");
        for (const char* other : {"idle", "die"}) {
            for (const std::string& bone : keyedBones(*node, other)) {
                EXPECT_EQ(drag.count(bone), 0u) << "drag and " << other << " both key " << bone;
            }
        }
    }
    // Boss 12's laser leaves its cannon's muzzle, 112 points ahead and 100 up.
    skeleton::SkeletonNode* laser = load("boss_12");
    ASSERT_NE(laser, nullptr);
    playerart::poseAt(*laser, "idle", 0.0f, true);
    EXPECT_NEAR(laser->findBone("flash")->getWorldPosition().x, 112.0f, 1.0f);
    EXPECT_NEAR(laser->findBone("flash")->getWorldPosition().y, 100.0f, 1.0f);
}

// The idle loop closes on its first pose; a shot's last pose is the rest pose (boss 20 holds it
// after every shot, and the others hold it on track 1 over their idle).
TEST_F(BossSkeletonsBTest, IdleLoopsAndTheShotEndsAtRest) {
    for (const BossArt& boss : bosses()) {
        SCOPED_TRACE(boss.name);
        skeleton::SkeletonNode* node = load(boss.name);
        ASSERT_NE(node, nullptr);
        const float loop = node->findAnimation("idle")->getDuration();
        playerart::poseAt(*node, "idle", 0.0f);
        const std::vector<float> first = pose(*node);
        node->setToSetupPose();
        playerart::poseAt(*node, "idle", loop);
        expectSamePose(first, pose(*node), "idle");

        node->clearTracks();
        node->setToSetupPose();
        node->update(0.0f);
        const std::vector<float> setup = pose(*node);
        playerart::poseAt(*node, "attack", node->findAnimation("attack")->getDuration());
        expectSamePose(setup, pose(*node), "attack's end");
        EXPECT_EQ(node->findSlot("flash")->getAttachment(), nullptr) << "the muzzle flash is out";

        // A hit flash cut short (its track cleared) does not stay on a boss holding the shot's pose.
        node->setAnimation(1, "hit", false)->setTrackTime(0.05f);
        node->update(0.0f);
        ASSERT_LT(node->findSlot("torso")->color.g, 255) << "hit flashes";
        node->clearTrack(1);
        node->update(0.0f);
        EXPECT_EQ(node->findSlot("torso")->color.g, 255);
    }
}

// "die" lies the boss down and fades it: at its end no picture shows (a weapon left floating over
// a corpse would read as a live boss), and the head box is down near the ground.
TEST_F(BossSkeletonsBTest, DieEndsFallenAndFaded) {
    for (const BossArt& boss : bosses()) {
        SCOPED_TRACE(boss.name);
        skeleton::SkeletonNode* node = load(boss.name);
        ASSERT_NE(node, nullptr);
        playerart::poseAt(*node, "idle", 0.0f, true);
        const Box standing = boundsOf(*node, "head");
        playerart::poseAt(*node, "die", node->findAnimation("die")->getDuration());
        for (skeleton::Slot& slot : node->getSkeleton().getSlots()) {
            const skeleton::Attachment* shown = slot.getAttachment();
            if (shown && shown->getKind() == skeleton::Attachment::Kind::REGION) {
                EXPECT_EQ(slot.color.a, 0) << slot.getData().name << " still shows";
            }
        }
        const Box fallen = boundsOf(*node, "head");
        EXPECT_LT(fallen.centreY(), standing.centreY() - 60.0f);
        EXPECT_GT(fallen.minY, -15.0f) << "the head sinks into the ground";
    }
}

// Boss 18: "armor_N" on track N + 1 takes plate N away and no other; with all five gone, "active" on
// track 2 (after the code clears tracks 2..6) brings every plate back.
TEST_F(BossSkeletonsBTest, Boss18PlatesBreakOneByOneAndGrowBack) {
    skeleton::SkeletonNode* node = load("boss_18");
    ASSERT_NE(node, nullptr);
    node->setAnimation(0, "idle", true);
    node->update(0.0f);
    auto alpha = [&](int layer) {
        skeleton::Slot* slot = node->findSlot("armor_" + std::to_string(layer));
        return slot && slot->getAttachment() ? static_cast<int>(slot->color.a) : -1;
    };
    for (int layer = 1; layer <= 5; ++layer) EXPECT_EQ(alpha(layer), 255) << layer;
    for (int layer = 5; layer >= 1; --layer) {
        node->setAnimation(layer + 1, "armor_" + std::to_string(layer), false);
        node->update(1.0f);
        for (int other = 1; other <= 5; ++other) {
            EXPECT_EQ(alpha(other), other >= layer ? 0 : 255)
                << "after breaking " << layer << ", plate " << other;
        }
    }
    for (int track = 2; track <= 6; ++track) node->clearTrack(track);
    node->setAnimation(2, "active", false);
    node->update(0.05f);
    EXPECT_LT(alpha(5), 255) << "the plates grow in, not pop";
    node->update(1.0f);
    for (int layer = 1; layer <= 5; ++layer) EXPECT_EQ(alpha(layer), 255) << layer;
}

// Boss 20: the slot "shield" holds a box of about 90 x 260 at x 60..150 (the code turns it into a
// wall); "active_shield" on track 1 shows the raised shield in "shield_art", and clearing track 1
// over any track-0 animation hides it again.
TEST_F(BossSkeletonsBTest, Boss20RaisesItsShieldOnTrackOneAndLowersItWhenCleared) {
    skeleton::SkeletonNode* node = load("boss_20");
    ASSERT_NE(node, nullptr);
    node->setAnimation(0, "idle", true);
    node->update(0.0f);
    skeleton::Slot* box = node->findSlot("shield");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getAttachment(), nullptr);
    ASSERT_EQ(box->getAttachment()->getKind(), skeleton::Attachment::Kind::BOUNDING_BOX);
    const Box shield = boundsOf(*node, "shield");
    EXPECT_NEAR(shield.minX, 60.0f, 3.0f);
    EXPECT_NEAR(shield.maxX, 150.0f, 3.0f);
    EXPECT_NEAR(shield.height(), 260.0f, 10.0f);
    EXPECT_GE(shield.minY, 0.0f);

    skeleton::Slot* art = node->findSlot("shield_art");
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->getAttachment(), nullptr) << "no raised shield at rest";
    for (const char* under : {"idle", "attack"}) {
        SCOPED_TRACE(under);
        node->setAnimation(0, under, std::string(under) == "idle");
        node->setAnimation(1, "active_shield", false);
        node->update(1.0f);
        ASSERT_NE(art->getAttachment(), nullptr) << "raised after active_shield";
        const std::vector<engine::Vec2>& corners = art->computeWorldVertices();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const engine::Vec2& v : corners) {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
        // The picture (with its glow) is centred on the box and at least as big.
        EXPECT_NEAR((minX + maxX) / 2, (shield.minX + shield.maxX) / 2, 3.0f);
        EXPECT_NEAR((minY + maxY) / 2, (shield.minY + shield.maxY) / 2, 3.0f);
        EXPECT_GE(maxX - minX, shield.width());
        EXPECT_GE(maxY - minY, shield.height());
        node->clearTrack(1);
        node->update(0.0f);
        EXPECT_EQ(art->getAttachment(), nullptr) << "lowered once track 1 is cleared";
    }
}

// Boss 16's illusion is the same figure in a see-through violet: every picture of "armor_00" is
// tinted, and no hit box is lost.
TEST_F(BossSkeletonsBTest, Boss16IllusionSkinIsATranslucentVioletTwin) {
    skeleton::SkeletonNode* node = load("boss_16");
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->setSkin("armor_00"));
    node->update(0.0f);
    int tinted = 0;
    for (const char* slotName : {"torso", "head_art", "arm_upper", "leg_front", "weapon"}) {
        skeleton::Slot* slot = node->findSlot(slotName);
        ASSERT_NE(slot, nullptr) << slotName;
        ASSERT_NE(slot->getAttachment(), nullptr) << slotName;
        ASSERT_EQ(slot->getAttachment()->getKind(), skeleton::Attachment::Kind::REGION) << slotName;
        const engine::Color4B c =
            static_cast<const skeleton::RegionAttachment*>(slot->getAttachment())->getColor();
        EXPECT_LT(c.a, 200) << slotName;
        EXPECT_GT(c.b, c.g) << slotName;
        EXPECT_GT(c.r, c.g) << slotName;
        ++tinted;
    }
    EXPECT_EQ(tinted, 5);
    EXPECT_NE(node->findSlot("head")->getAttachment(), nullptr);
    EXPECT_NE(node->findSlot("body")->getAttachment(), nullptr);
    ASSERT_TRUE(node->setSkin("default"));
    const auto* torso =
        static_cast<const skeleton::RegionAttachment*>(node->findSlot("torso")->getAttachment());
    EXPECT_EQ(torso->getColor().a, 255) << "the boss itself is solid";
}

// The cache reads the packed file first: it must carry the same text as the JSON beside it.
TEST_F(BossSkeletonsBTest, PackedSkeletonsCarryTheSameTextAsTheJson) {
    for (const BossArt& boss : bosses()) {
        ASSERT_NO_FATAL_FAILURE(GeneratorCheck::expectPackedMatchesJson(
            playerart::kAssets + "anims/", boss.name, "tools/art/bosses/draw_bosses_b.py"));
    }
}

// Parts, rigs and the built skeletons and atlases are what tools/art/bosses/draw_bosses_b.py gives.
TEST_F(BossSkeletonsBTest, GeneratedFilesMatchTheirSources) {
    GeneratorCheck::run("python3 -B tools/art/bosses/draw_bosses_b.py --check", {"python3", "rsvg-convert"});
}

}  // namespace
