// The shipped effect skeletons hold what the battle code asks for: the names, animations and slots
// it plays, pictures that load, loops whose last pose is their first, one-shot effects that end
// unseen (their listener hides them then), and the sizes the physics bodies are made to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "GeneratorCheck.h"
#include "SkeletonCheck.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

struct Clip {
    const char* name;
    float minSeconds, maxSeconds;
    enum Kind { LOOP, FADES_OUT, HOLDS } kind;
};

struct Effect {
    const char* skeleton;
    std::vector<Clip> clips;
    std::vector<const char*> slots;  // slots the code reads by name
};

const std::vector<Effect>& effects() {
    static const std::vector<Effect> all = {
        {"headshot_left", {{"effect", 0.7f, 0.9f, Clip::FADES_OUT}}, {}},
        {"headshot_right", {{"effect", 0.7f, 0.9f, Clip::FADES_OUT}}, {}},
        {"fire_ball", {{"idle", 0.3f, 1.5f, Clip::LOOP}}, {}},
        {"fire_ball_02", {{"effect", 0.3f, 1.5f, Clip::LOOP}}, {}},
        {"critical_hit", {{"effect", 0.7f, 0.9f, Clip::FADES_OUT}}, {}},
        {"character_ice",
         {{"open_ice", 0.3f, 0.6f, Clip::HOLDS},
          {"close_ice", 0.3f, 0.8f, Clip::FADES_OUT},
          {"slow_down", 0.5f, 7.0f, Clip::LOOP},
          {"end_slow_down", 0.1f, 0.6f, Clip::FADES_OUT}},
         {}},
        {"character_fire", {{"fire", 0.3f, 1.5f, Clip::LOOP}, {"fire_off", 0.1f, 0.6f, Clip::FADES_OUT}}, {}},
        {"character_heal", {{"effect_heal", 0.6f, 1.6f, Clip::FADES_OUT}}, {}},
        {"character_revive", {{"animation", 0.8f, 2.0f, Clip::FADES_OUT}}, {}},
        // The charge delays a charging bow's shot by its length.
        {"character_charge", {{"charge", 0.5f, 0.7f, Clip::FADES_OUT}}, {}},
        {"character_shield", {{"effect_shield", 0.5f, 3.0f, Clip::LOOP}}, {}},
        {"black_hole", {{"animation", 0.5f, 4.0f, Clip::LOOP}}, {}},
        {"wood_log",
         {{"idle", 0.5f, 4.0f, Clip::LOOP}, {"break", 0.4f, 0.6f, Clip::FADES_OUT}},
         {"bounding"}},
        {"break_wood_log",
         {{"idle", 0.5f, 4.0f, Clip::LOOP}, {"break", 0.4f, 0.6f, Clip::FADES_OUT}},
         {"bounding"}},
    };
    return all;
}

// The box around some points.
engine::Rect extent(const std::vector<engine::Vec2>& points) {
    if (points.empty()) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const engine::Vec2& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Everything a pose shows: each visible picture's slot, alpha and corners in skeleton space.
struct Pose {
    std::vector<std::string> lines;
};

Pose poseAt(skeleton::SkeletonNode& node, const char* animation, float seconds) {
    node.setToSetupPose();
    skeleton::TrackEntry* entry = node.setAnimation(0, animation, false);
    entry->setTimeScale(0.0f);
    entry->setTrackTime(seconds);
    node.update(0.0f);
    Pose pose;
    for (skeleton::Slot& slot : node.getSkeleton().getSlots()) {
        const skeleton::Attachment* shown = slot.getAttachment();
        // A picture faded out shows nothing, wherever it is.
        if (!shown || shown->getKind() != skeleton::Attachment::Kind::REGION || slot.color.a < 8) continue;
        // Alpha to within 8 steps; corners as a set.
        pose.lines.push_back(slot.getData().name + " " + slot.getAttachmentKey() + " a" +
                             std::to_string(slot.color.a / 8) + SkeletonCheck::corners(slot));
    }
    return pose;
}

class EffectSkeletonTest : public ::testing::Test {
protected:
    ArtAssets assets;
};

TEST_F(EffectSkeletonTest, EveryEffectLoadsWithItsAnimationsSlotsAndPictures) {
    for (const Effect& effect : effects()) {
        SCOPED_TRACE(effect.skeleton);
        skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(effect.skeleton, 1.0f);
        ASSERT_NE(node, nullptr);
        ASSERT_NO_FATAL_FAILURE(SkeletonCheck::expectClipLengths(*node, effect.clips));
        for (const char* slot : effect.slots) EXPECT_NE(node->findSlot(slot), nullptr) << slot;
        EXPECT_GT(SkeletonCheck::expectPicturesTextured(*node), 0u);
    }
}

TEST_F(EffectSkeletonTest, LoopsEndOnTheirFirstPoseAndOneShotsEndUnseen) {
    for (const Effect& effect : effects()) {
        skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(effect.skeleton, 1.0f);
        ASSERT_NE(node, nullptr) << effect.skeleton;
        for (const Clip& clip : effect.clips) {
            SCOPED_TRACE(std::string(effect.skeleton) + " " + clip.name);
            const float duration = node->findAnimation(clip.name)->getDuration();
            const Pose end = poseAt(*node, clip.name, duration);
            if (clip.kind == Clip::LOOP) {
                EXPECT_EQ(poseAt(*node, clip.name, 0.0f).lines, end.lines);
            } else if (clip.kind == Clip::FADES_OUT) {
                for (skeleton::Slot& slot : node->getSkeleton().getSlots()) {
                    const skeleton::Attachment* shown = slot.getAttachment();
                    if (!shown || shown->getKind() != skeleton::Attachment::Kind::REGION) continue;
                    const engine::Rect box = extent(slot.computeWorldVertices());
                    const bool unseen = slot.color.a < 16 || box.size.width * box.size.height < 1.0f;
                    EXPECT_TRUE(unseen) << slot.getData().name << " still shows at the end";
                }
            }
        }
    }
}

TEST_F(EffectSkeletonTest, PhysicalEffectsMatchTheBodiesMadeForThem) {
    // Wood logs: the bounding slot becomes a fixture, an upright box about 60 x 200 on the node.
    for (const char* name : {"wood_log", "break_wood_log"}) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* log = ArtAssets::spine().newAnim(name, 1.0f);
        ASSERT_NE(log, nullptr);
        log->setAnimation(0, "idle", true);
        log->update(0.0f);
        const std::vector<engine::Vec2>& box = log->getBoundingBoxVertices(*log->findSlot("bounding"));
        ASSERT_EQ(box.size(), 4u);
        const engine::Rect bounds = extent(box);
        EXPECT_NEAR(bounds.size.width, 60, 8);
        EXPECT_NEAR(bounds.size.height, 200, 20);
        EXPECT_NEAR(bounds.getMidX(), 0, 2);
        EXPECT_NEAR(bounds.getMidY(), 0, 2);
        // The picture fills the box.
        const engine::Rect picture = extent(log->findSlot("log")->computeWorldVertices());
        EXPECT_NEAR(picture.size.height, bounds.size.height, 12);
        EXPECT_NEAR(picture.getMidY(), 0, 4);
    }
    // Round effects drawn at the node, centred: the shield's bubble (radius about 100) and the black
    // hole's pull haze (about 220) around its core (about 40).
    const struct {
        const char* skeleton;
        const char* slot;
        float radius;
    } round[] = {
        {"character_shield", "bubble", 100}, {"black_hole", "field", 220}, {"black_hole", "core", 40}};
    for (const auto& r : round) {
        SCOPED_TRACE(std::string(r.skeleton) + " " + r.slot);
        skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(r.skeleton, 1.0f);
        ASSERT_NE(node, nullptr);
        node->update(0.0f);
        skeleton::Slot* slot = node->findSlot(r.slot);
        ASSERT_NE(slot, nullptr);
        const engine::Rect bounds = extent(slot->computeWorldVertices());
        EXPECT_NEAR(bounds.size.width / 2, r.radius, r.radius * 0.15f);
        EXPECT_NEAR(bounds.getMidX(), 0, 2);
        EXPECT_NEAR(bounds.getMidY(), 0, 2);
    }
}

TEST(EffectRigTest, SkeletonsAreWhatTheirRigsGive) {
    // The tool renders the parts to learn their sizes, so it needs the SVG renderer too.
    GeneratorCheck::run("tools/art/effects/build_effects.sh --check", {"python3", "rsvg-convert"});
}

}  // namespace
