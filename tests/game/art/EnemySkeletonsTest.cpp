// The shipped enemy skeletons against what the enemy and boss code asks of them: the ten archer
// kinds, boss 19's trooper and boss 17's drone load through the skeleton cache with their
// animations, skins and hit boxes (head first, about a third of the figure); the archers' bow
// pose starts arrows where an enemy's shot starts them and turns from straight down to straight
// up whatever idle plays under it; the shot and flinch on track 1 never key a bone that idle or a
// death moves; loops end on their first pose; deaths bring the head down; and the generated files
// are what the drawing code gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "GeneratorCheck.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/Slot.h"

namespace {

const std::vector<std::string> kArchers = {"goblin",    "goblin_scout", "bandit", "mushroom",    "imp",
                                           "frost_elf", "orc",          "hunter", "twin_archer", "knight"};
const std::string kTrooper = "boss_19_trooper";
const std::string kDrone = "boss_17_drone";

std::vector<std::string> everyName() {
    std::vector<std::string> all = kArchers;
    all.push_back(kTrooper);
    all.push_back(kDrone);
    return all;
}

struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    void add(const engine::Vec2& v) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
    float centreX() const { return (minX + maxX) / 2; }
    float centreY() const { return (minY + maxY) / 2; }
};

class EnemySkeletonsTest : public ::testing::Test {
protected:
    skeleton::SkeletonNode* make(const std::string& name) { return ArtAssets::newSkeleton(name); }

    // Plays `name` on track 0 held at `seconds` (and optionally `over` on track 1) and poses there.
    static void pose(skeleton::SkeletonNode& node, const std::string& name, float seconds,
                     bool loop = false) {
        node.setToSetupPose();
        node.clearTracks();
        skeleton::TrackEntry* entry = node.setAnimation(0, name, loop);
        ASSERT_NE(entry, nullptr) << name;
        entry->setTimeScale(0.0f);
        entry->setTrackTime(seconds);
        node.update(0.0f);
    }
    static void overlay(skeleton::SkeletonNode& node, const std::string& name, float seconds) {
        skeleton::TrackEntry* entry = node.setAnimation(1, name, false);
        ASSERT_NE(entry, nullptr) << name;
        entry->setTimeScale(0.0f);
        entry->setTrackTime(seconds);
        node.update(0.0f);
    }

    static Box boxOf(skeleton::SkeletonNode& node, const std::string& slot) {
        Box box;
        skeleton::Slot* s = node.findSlot(slot);
        if (s == nullptr) return box;
        for (const engine::Vec2& v : node.getBoundingBoxVertices(*s)) box.add(v);
        return box;
    }

    // Everything drawn (visible region attachments), in skeleton space.
    static Box drawn(skeleton::SkeletonNode& node) {
        Box box;
        for (skeleton::Slot& slot : node.getSkeleton().getSlots()) {
            const skeleton::Attachment* a = slot.getAttachment();
            if (a == nullptr || a->getKind() != skeleton::Attachment::Kind::REGION || slot.color.a == 0)
                continue;
            for (const engine::Vec2& v : slot.computeWorldVertices()) box.add(v);
        }
        return box;
    }

    static std::set<std::string> keyedBones(const skeleton::SkeletonNode& node,
                                            const std::string& animation) {
        std::set<std::string> out;
        const skeleton::Animation* a = node.findAnimation(animation);
        if (a == nullptr) return out;
        for (const skeleton::BoneTimeline& t : a->getBoneTimelines()) {
            out.insert(node.getSkeletonData()->bones[static_cast<size_t>(t.getBone())].name);
        }
        return out;
    }

    ArtAssets _assets;
};

// Names, lengths and skins the code plays and sets; the record's bounding slots in its order.
TEST_F(EnemySkeletonsTest, EverySkeletonHasItsAnimationsSkinsAndHitBoxes) {
    struct Clip {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const std::vector<Clip> common = {{"idle", 0.8f, 3.0f},
                                      {"attack", 0.35f, 0.7f},
                                      {"drag", 0.1f, 2.0f},
                                      {"hit", 0.15f, 0.4f},
                                      {"die", 1.0f, 1.6f}};
    for (const std::string& name : everyName()) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = make(name);
        ASSERT_NE(node, nullptr);
        std::vector<Clip> clips = common;
        std::vector<std::string> bounding = {"head", "body"};
        if (name == kTrooper) {
            clips.push_back({"active", 0.6f, 1.0f});
            clips.push_back({"idle2", 0.8f, 3.0f});
            bounding = {"head", "shield", "body"};
        } else if (name == kDrone) {
            clips.push_back({"active", 0.8f, 1.2f});
        } else {
            clips.push_back({"die2", 1.0f, 1.6f});
            clips.push_back({"die3", 1.0f, 1.6f});
        }
        for (const Clip& clip : clips) {
            const skeleton::Animation* a = node->findAnimation(clip.name);
            ASSERT_NE(a, nullptr) << clip.name;
            EXPECT_GE(a->getDuration(), clip.minSeconds) << clip.name;
            EXPECT_LE(a->getDuration(), clip.maxSeconds) << clip.name;
        }
        for (const char* skin : {"armor_00", "default"}) {
            ASSERT_TRUE(node->setSkin(skin)) << skin;
            node->update(0.0f);
            for (const std::string& slotName : bounding) {
                skeleton::Slot* slot = node->findSlot(slotName);
                ASSERT_NE(slot, nullptr) << slotName;
                ASSERT_NE(slot->getAttachment(), nullptr) << skin << " " << slotName;
                EXPECT_EQ(slot->getAttachment()->getKind(), skeleton::Attachment::Kind::BOUNDING_BOX)
                    << slotName;
                EXPECT_GE(slot->getAttachment()->getVertexCount(), 3u) << slotName;
            }
        }
        // The bounding slots are in the skeleton in the record's order, head first.
        std::vector<std::string> boxes;
        for (skeleton::Slot& slot : node->getSkeleton().getSlots()) {
            const skeleton::Attachment* a = slot.getAttachment();
            if (a != nullptr && a->getKind() == skeleton::Attachment::Kind::BOUNDING_BOX)
                boxes.push_back(slot.getData().name);
        }
        EXPECT_EQ(boxes, bounding);
    }
}

// Feet on the origin, 150-180 points tall, a head box a third of that which the body box barely
// overlaps: an easy, fair target.
TEST_F(EnemySkeletonsTest, StandingFiguresHaveTheGameSizesAndAFairHeadBox) {
    std::vector<std::string> standing = kArchers;
    standing.push_back(kTrooper);
    for (const std::string& name : standing) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = make(name);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->setSkin("armor_00"));
        pose(*node, "idle", 0.0f, true);
        const Box all = drawn(*node), head = boxOf(*node, "head"), body = boxOf(*node, "body");
        EXPECT_NEAR(all.minY, 0.0f, 4.0f) << "the feet stand on the origin";
        EXPECT_NEAR(body.minY, 0.0f, 1.0f) << "the body box reaches the soles";
        EXPECT_GE(all.height(), 150.0f);
        EXPECT_LE(all.height(), 180.0f);
        EXPECT_GT(head.minY, body.maxY - 6.0f) << "head and body boxes barely overlap";
        const float tall = head.maxY - body.minY;
        EXPECT_GT(head.height(), tall * 0.3f) << "the head is easy to hit";
        EXPECT_LT(head.height(), tall * 0.45f) << "but not half the actor";
        EXPECT_GT(head.width(), 45.0f);
        EXPECT_LT(std::abs(head.centreX()), 20.0f) << "the head box sits over the body";
    }
}

// The code scrubs "drag" on track 1 at time scale 0: share 0 aims straight down, 0.5 level, 1
// straight up. The bow hand must sit 22 points out along the aim from (0, 70), so the arrow leaves
// at the default offset (20, 70) turned with the aim, and breathing on track 0 must not move it.
TEST_F(EnemySkeletonsTest, DragTurnsTheBowAboutTheAimPivotFromDownToUp) {
    const float kPi = 3.14159265f;
    for (const std::string& name : kArchers) {
        skeleton::SkeletonNode* node = make(name);
        ASSERT_NE(node, nullptr);
        for (float idleTime : {0.0f, 1.0f, 1.5f}) {
            for (float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                SCOPED_TRACE(name + " idle " + std::to_string(idleTime) + " share " + std::to_string(share));
                pose(*node, "idle", idleTime, true);
                const skeleton::Animation* drag = node->findAnimation("drag");
                ASSERT_NE(drag, nullptr);
                overlay(*node, "drag", share * drag->getDuration());
                const float degrees = -90.0f + 180.0f * share;  // counter-clockwise from level
                const float a = degrees * kPi / 180.0f;
                skeleton::Bone* arrow = node->findBone("arrow");
                ASSERT_NE(arrow, nullptr);
                EXPECT_NEAR(-arrow->getWorldRotation(), degrees, 0.5f);
                const engine::Vec2 pivot = node->findBone("hold")->getWorldPosition();
                EXPECT_NEAR(pivot.x, 0.0f, 0.5f);
                EXPECT_NEAR(pivot.y, 70.0f, 0.5f);
                const engine::Vec2 grip = node->findBone("aim")->localToWorld({22.0f, 0.0f});
                EXPECT_NEAR(grip.x, 20.0f * std::cos(a), 2.5f);
                EXPECT_NEAR(grip.y, 70.0f + 20.0f * std::sin(a), 2.5f);
                // The string is drawn: the nock sits behind the pivot on the aim line, the arrow shows.
                const engine::Vec2 nock = arrow->getWorldPosition();
                EXPECT_LT(nock.x * std::cos(a) + (nock.y - 70.0f) * std::sin(a), -6.0f);
                EXPECT_NEAR(-nock.x * std::sin(a) + (nock.y - 70.0f) * std::cos(a), 0.0f, 2.0f);
                EXPECT_EQ(node->findSlot("arrow")->color.a, 255);
            }
        }
        // The release ends on the rest pose: held on track 1 afterwards it changes nothing.
        pose(*node, "idle", 0.5f, true);
        const float restAim = node->findBone("arrow")->getWorldRotation();
        overlay(*node, "attack", node->findAnimation("attack")->getDuration());
        EXPECT_NEAR(node->findBone("arrow")->getWorldRotation(), restAim, 0.01f) << name;
        EXPECT_EQ(node->findSlot("arrow")->color.a, 0) << name << ": no arrow left on the string";
    }
}

// Track-1 animations (held aim, held release, flinch) must leave alone every bone that track 0's
// idles, arrivals and deaths move, or a held pose would freeze the breathing or a fall.
TEST_F(EnemySkeletonsTest, TrackOneAnimationsKeyNoBoneOfIdleOrDeath) {
    for (const std::string& name : everyName()) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = make(name);
        ASSERT_NE(node, nullptr);
        std::set<std::string> trackZero;
        for (const char* a : {"idle", "idle2", "active", "die", "die2", "die3"}) {
            for (const std::string& bone : keyedBones(*node, a)) trackZero.insert(bone);
        }
        for (const char* a : {"drag", "attack", "hit"}) {
            for (const std::string& bone : keyedBones(*node, a)) {
                EXPECT_EQ(trackZero.count(bone), 0u) << a << " keys " << bone;
            }
        }
    }
}

// Loops end where they start, so the seam never jumps: every bone and slot colour matches.
TEST_F(EnemySkeletonsTest, LoopsEndOnTheirFirstPose) {
    for (const std::string& name : everyName()) {
        skeleton::SkeletonNode* node = make(name);
        ASSERT_NE(node, nullptr);
        for (const char* loop : {"idle", "idle2"}) {
            const skeleton::Animation* a = node->findAnimation(loop);
            if (a == nullptr) continue;
            SCOPED_TRACE(name + " " + loop);
            pose(*node, loop, 0.0f);
            std::vector<engine::AffineTransform> first;
            for (skeleton::Bone& bone : node->getSkeleton().getBones())
                first.push_back(bone.getWorldTransform());
            std::vector<engine::Color4B> colours;
            for (skeleton::Slot& slot : node->getSkeleton().getSlots()) colours.push_back(slot.color);
            pose(*node, loop, a->getDuration());
            size_t i = 0;
            for (skeleton::Bone& bone : node->getSkeleton().getBones()) {
                const engine::AffineTransform& m = bone.getWorldTransform();
                EXPECT_NEAR(m.tx, first[i].tx, 0.01f) << bone.getData().name;
                EXPECT_NEAR(m.ty, first[i].ty, 0.01f) << bone.getData().name;
                EXPECT_NEAR(m.a, first[i].a, 0.001f) << bone.getData().name;
                EXPECT_NEAR(m.b, first[i].b, 0.001f) << bone.getData().name;
                ++i;
            }
            i = 0;
            for (skeleton::Slot& slot : node->getSkeleton().getSlots()) {
                EXPECT_EQ(slot.color.a, colours[i].a) << slot.getData().name;
                ++i;
            }
        }
    }
}

// Every death ends with the head box low (fallen) or with nothing left to see (faded), never
// with the head sunk under the ground.
TEST_F(EnemySkeletonsTest, DeathsEndFallenOrFaded) {
    for (const std::string& name : everyName()) {
        skeleton::SkeletonNode* node = make(name);
        ASSERT_NE(node, nullptr);
        pose(*node, "idle", 0.0f, true);
        const Box standing = boxOf(*node, "head");
        for (const char* death : {"die", "die2", "die3"}) {
            const skeleton::Animation* a = node->findAnimation(death);
            if (a == nullptr) continue;
            SCOPED_TRACE(name + " " + death);
            pose(*node, death, a->getDuration());
            const Box fallen = boxOf(*node, "head"), seen = drawn(*node);
            const bool faded = seen.width() < 0.0f;  // nothing visible
            EXPECT_TRUE(faded || fallen.centreY() < standing.centreY() - 25.0f);
            if (!faded) {
                EXPECT_GT(fallen.minY, -14.0f) << "the head sinks into the ground";
            }
        }
    }
}

// Boss 19 takes the trooper's shield away by switching idle to "idle2", which shows no shield;
// "active" brings the shield art back. The shield box stands in front of the body.
TEST_F(EnemySkeletonsTest, TrooperCarriesAShieldInFrontThatIdle2Drops) {
    skeleton::SkeletonNode* node = make(kTrooper);
    ASSERT_NE(node, nullptr);
    pose(*node, "active", 0.8f);
    ASSERT_NE(node->findSlot("shield_art")->getAttachment(), nullptr);
    pose(*node, "idle2", 0.5f, true);
    EXPECT_EQ(node->findSlot("shield_art")->getAttachment(), nullptr);
    pose(*node, "active", 0.8f);
    EXPECT_NE(node->findSlot("shield_art")->getAttachment(), nullptr);
    pose(*node, "idle", 0.5f, true);
    const Box shield = boxOf(*node, "shield"), body = boxOf(*node, "body");
    EXPECT_GT(shield.centreX(), body.maxX - 10.0f) << "the shield is in front";
    EXPECT_GT(shield.height(), 80.0f) << "a tower shield";
    // Arriving, it comes from out of sight: the first frame shows nothing opaque.
    pose(*node, "active", 0.0f);
    EXPECT_EQ(node->findSlot("torso")->color.a, 0);
}

// The drone's origin is its centre: about 90 x 70 around it, eye box first, a gun that the drag
// turns from down to up.
TEST_F(EnemySkeletonsTest, DroneHoversAroundItsOrigin) {
    skeleton::SkeletonNode* node = make(kDrone);
    ASSERT_NE(node, nullptr);
    pose(*node, "idle", 0.0f, true);
    const Box all = drawn(*node), eye = boxOf(*node, "head"), body = boxOf(*node, "body");
    EXPECT_NEAR(all.centreX(), 0.0f, 8.0f);
    EXPECT_NEAR(all.centreY(), 0.0f, 8.0f);
    EXPECT_NEAR(all.width(), 90.0f, 15.0f);
    EXPECT_NEAR(all.height(), 70.0f, 15.0f);
    EXPECT_LT(eye.width(), body.width() * 0.5f) << "the eye is a small, worthy target";
    for (float share : {0.0f, 1.0f}) {
        overlay(*node, "drag", share);
        EXPECT_NEAR(-node->findBone("gun")->getWorldRotation(), share == 0.0f ? -90.0f : 90.0f, 0.5f);
    }
}

// The cache reads <name>.skel before <name>.json, so the packed file must carry the same text.
TEST_F(EnemySkeletonsTest, PackedSkeletonsCarryTheSameTextAsTheirJson) {
    for (const std::string& name : everyName()) {
        ASSERT_NO_FATAL_FAILURE(
            GeneratorCheck::expectPackedMatchesJson(ArtAssets::root() + "anims/", name, "--packed"));
    }
}

// Drawings, rigs, skeletons and atlases are what tools/art/enemies gives.
TEST_F(EnemySkeletonsTest, GeneratedFilesMatchTheirSources) {
    GeneratorCheck::run("python3 -B tools/art/enemies/draw_enemies.py --check", {"python3", "rsvg-convert"});
}

}  // namespace
