// The skeletons the screens play hold what the screen code asks of them: their names, animations
// and lengths, the "show" event the result popups open their buttons on, loops that end on their
// first pose, banners that chain into their loop without a jump, a boss warning that ends unseen,
// reward icons that shrink as they fly, and a dimmed video badge. They are what their rigs give.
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
    bool loops;
};

struct ScreenSkeleton {
    const char* name;
    std::vector<Clip> clips;
};

const std::vector<ScreenSkeleton>& screenSkeletons() {
    static const std::vector<ScreenSkeleton> all = {
        {"warning_boss", {{"animation", 1.6f, 2.4f, false}}},
        {"coin", {{"animation", 0.6f, 1.0f, false}, {"animation2", 0.2f, 0.4f, false}}},
        {"gems", {{"animation", 0.6f, 1.0f, false}, {"animation2", 0.2f, 0.4f, false}}},
        {"win", {{"animation1", 1.0f, 1.4f, false}, {"animation2", 0.5f, 8.0f, true}}},
        {"lose", {{"animation1", 1.0f, 1.4f, false}, {"animation2", 0.5f, 8.0f, true}}},
        {"Sun_animation", {{"animation", 0.5f, 10.0f, true}}},
        {"reward_button", {{"animation", 0.5f, 3.0f, true}, {"animation2", 0.0f, 1.0f, false}}},
    };
    return all;
}

struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool empty() const { return x1 < x0; }
    float width() const { return x1 - x0; }
    float midX() const { return (x0 + x1) / 2; }
    void add(const engine::Vec2& p) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
};

bool shows(skeleton::Slot& slot) {
    const skeleton::Attachment* shown = slot.getAttachment();
    return shown && shown->getKind() == skeleton::Attachment::Kind::REGION && slot.color.a >= 8;
}

// The node posed `seconds` into `animation`, its play head held there.
void pose(skeleton::SkeletonNode& node, const char* animation, float seconds) {
    node.setToSetupPose();
    skeleton::TrackEntry* entry = node.setAnimation(0, animation, false);
    ASSERT_NE(entry, nullptr) << animation;
    entry->setTimeScale(0.0f);
    entry->setTrackTime(seconds);
    node.update(0.0f);
}

// What a pose shows: each visible picture's slot, its alpha to within 8 steps and its corners as a
// set (a square turned by a quarter looks the same), in skeleton space.
std::vector<std::string> picture(skeleton::SkeletonNode& node, const char* animation, float seconds) {
    pose(node, animation, seconds);
    std::vector<std::string> lines;
    for (skeleton::Slot& slot : node.getSkeleton().getSlots()) {
        if (!shows(slot)) continue;
        lines.push_back(slot.getData().name + " a" + std::to_string(slot.color.a / 8) +
                        SkeletonCheck::corners(slot));
    }
    return lines;
}

Extent extentOf(skeleton::SkeletonNode& node, const char* slotName) {
    Extent extent;
    skeleton::Slot* slot = node.findSlot(slotName);
    EXPECT_NE(slot, nullptr) << slotName;
    if (slot && shows(*slot))
        for (const engine::Vec2& v : slot->computeWorldVertices()) extent.add(v);
    return extent;
}

// Plays `animation` once at 60 frames a second and returns each event's name and the play time it
// fired at.
std::vector<std::pair<std::string, float>> playEvents(skeleton::SkeletonNode& node, const char* animation) {
    std::vector<std::pair<std::string, float>> fired;
    node.setToSetupPose();
    skeleton::TrackEntry* entry = node.setAnimation(0, animation, false);
    if (!entry) return fired;
    float clock = 0.0f;
    entry->setEventListener([&](skeleton::TrackEntry&, const skeleton::Event& event) {
        fired.emplace_back(event.getName(), clock);
    });
    const float duration = entry->getAnimation().getDuration();
    for (int frame = 0; frame < 200 && clock < duration + 0.05f; ++frame) {
        clock += 1.0f / 60.0f;
        node.update(1.0f / 60.0f);
    }
    return fired;
}

class ScreenFxTest : public ::testing::Test {
protected:
    ArtAssets assets;
};

TEST_F(ScreenFxTest, EverySkeletonLoadsWithItsAnimationsLengthsAndPictures) {
    for (const ScreenSkeleton& wanted : screenSkeletons()) {
        SCOPED_TRACE(wanted.name);
        ASSERT_NO_FATAL_FAILURE(GeneratorCheck::expectPackedMatchesJson(
            ArtAssets::root() + "anims/", wanted.name, "tools/art/screens/build_screens.sh"));
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(wanted.name);
        ASSERT_NE(node, nullptr);
        ASSERT_NO_FATAL_FAILURE(SkeletonCheck::expectClipLengths(*node, wanted.clips));
        EXPECT_GT(SkeletonCheck::expectPicturesTextured(*node), 0u);
    }
}

TEST_F(ScreenFxTest, TheResultBannersFireShowOnceAboutAThirdOfASecondIn) {
    // The popups scale their buttons in at this event; animation2 (the loop) must not fire it again.
    for (const char* name : {"win", "lose"}) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr);
        const auto opening = playEvents(*node, "animation1");
        ASSERT_EQ(opening.size(), 1u);
        EXPECT_EQ(opening[0].first, "show");
        EXPECT_NEAR(opening[0].second, 0.3f, 0.05f);
        EXPECT_TRUE(playEvents(*node, "animation2").empty());
    }
    // Nothing else carries events the screens would have to ignore.
    for (const char* name : {"warning_boss", "coin", "gems", "Sun_animation", "reward_button"}) {
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr);
        for (const Clip& clip :
             std::find_if(screenSkeletons().begin(), screenSkeletons().end(), [&](const auto& s) {
                 return std::string(s.name) == name;
             })->clips)
            EXPECT_TRUE(playEvents(*node, clip.name).empty()) << name << " " << clip.name;
    }
}

TEST_F(ScreenFxTest, LoopsEndOnTheirFirstPoseAndBannersChainIntoTheirLoops) {
    for (const ScreenSkeleton& wanted : screenSkeletons()) {
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(wanted.name);
        ASSERT_NE(node, nullptr) << wanted.name;
        for (const Clip& clip : wanted.clips) {
            if (!clip.loops) continue;
            SCOPED_TRACE(std::string(wanted.name) + " " + clip.name);
            const float duration = node->findAnimation(clip.name)->getDuration();
            EXPECT_EQ(picture(*node, clip.name, 0.0f), picture(*node, clip.name, duration));
        }
    }
    // The popups play animation2 as soon as animation1 completes: the banner must not jump.
    for (const char* name : {"win", "lose"}) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr);
        const float opening = node->findAnimation("animation1")->getDuration();
        EXPECT_EQ(picture(*node, "animation1", opening), picture(*node, "animation2", 0.0f));
        EXPECT_FALSE(picture(*node, "animation2", 0.0f).empty());
    }
}

TEST_F(ScreenFxTest, TheBossWarningSweepsThroughTheCentreAndLeavesNothingBehind) {
    skeleton::SkeletonNode* node = ArtAssets::newSkeleton("warning_boss");
    ASSERT_NE(node, nullptr);
    pose(*node, "animation", 1.0f);
    const Extent band = extentOf(*node, "band");
    ASSERT_FALSE(band.empty());
    EXPECT_NEAR(band.midX(), 0.0f, 4.0f);
    EXPECT_GT(band.width(), 800.0f) << "the band should cross most of the screen";
    EXPECT_FALSE(extentOf(*node, "label").empty());
    // The battle hides the node when it ends: nothing may still show then.
    pose(*node, "animation", node->findAnimation("animation")->getDuration());
    for (skeleton::Slot& slot : node->getSkeleton().getSlots())
        EXPECT_FALSE(shows(slot)) << slot.getData().name << " still shows at the end";
}

TEST_F(ScreenFxTest, RewardsBounceInAndShrinkAsTheyFly) {
    for (const char* name : {"coin", "gems"}) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr);
        pose(*node, "animation", 0.0f);
        const Extent start = extentOf(*node, "reward");
        pose(*node, "animation", 0.22f);
        const Extent overshoot = extentOf(*node, "reward");
        pose(*node, "animation", node->findAnimation("animation")->getDuration());
        const Extent rest = extentOf(*node, "reward");
        ASSERT_FALSE(rest.empty());
        EXPECT_LT(start.empty() ? 0.0f : start.width(), rest.width() * 0.2f) << "appears from nothing";
        EXPECT_GT(overshoot.width(), rest.width() * 1.1f) << "bounces past its size";
        pose(*node, "animation2", node->findAnimation("animation2")->getDuration());
        const Extent flown = extentOf(*node, "reward");
        ASSERT_FALSE(flown.empty());
        EXPECT_LT(flown.width(), rest.width() * 0.6f);
    }
}

TEST_F(ScreenFxTest, TheVideoBadgeGlowsWhenOfferedAndIsDimAndStillWhenNot) {
    skeleton::SkeletonNode* node = ArtAssets::newSkeleton("reward_button");
    ASSERT_NE(node, nullptr);
    // The popups switch between the two at any time, either way round: each sets the badge itself.
    for (const char* before : {"animation2", "animation"}) {
        pose(*node, before, 0.3f);
        pose(*node, "animation", 0.6f);
        EXPECT_TRUE(shows(*node->findSlot("glow")));
        EXPECT_EQ(node->findSlot("badge")->getAttachmentKey(), "badge");
        EXPECT_EQ(node->findSlot("badge")->color.r, 255);
    }
    pose(*node, "animation", 0.6f);
    const float duration = node->findAnimation("animation2")->getDuration();
    const std::vector<std::string> dim = picture(*node, "animation2", 0.0f);
    EXPECT_EQ(dim, picture(*node, "animation2", duration)) << "the unavailable badge does not move";
    EXPECT_FALSE(shows(*node->findSlot("glow")));
    EXPECT_EQ(node->findSlot("badge")->getAttachmentKey(), "badge_off") << "the grey badge";
    EXPECT_LT(node->findSlot("badge")->color.r, 255);
}

TEST(ScreenFxRigTest, SkeletonsAreWhatTheirRigsGive) {
    GeneratorCheck::run("tools/art/screens/build_screens.sh --check", {"python3", "rsvg-convert"});
}

}  // namespace
