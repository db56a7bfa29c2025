// The skeletons of the menu and the screens it opens hold what their screens ask of them: their
// names, animations and lengths; loops that end on their first pose and one-shot effects that end
// unseen; animations a screen may switch between at any moment without leaving anything of the
// last one showing; the menu's archer, who is the battle's archer in every piece of his wardrobe
// and walks with planted feet whichever way the menu turns him; flags that wave from a still mast;
// the free-gem badge, the upgrade button and the next button in each of their looks. They are what
// their drawings and rigs give. The menu's preload lists them all, the menu's sounds and the
// petals' texture, and what they add to the menu's textures stays small; the petals blow across.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ArtAssets.h"
#include "GeneratorCheck.h"
#include "SkeletonCheck.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Texture2D.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

struct Clip {
    const char* name;
    float minSeconds, maxSeconds;
    enum Kind { LOOP, STILL, ONCE_UNSEEN, ONCE } kind;
};

struct MenuSkeleton {
    const char* name;
    std::vector<Clip> clips;
};

const std::vector<MenuSkeleton>& menuSkeletons() {
    static const std::vector<MenuSkeleton> all = {
        // The press effect over a main tile: the menu acts when it ends, so it is short.
        {"button_main_menu", {{"animation", 0.3f, 0.5f, Clip::ONCE_UNSEEN}}},
        {"Main_Screen",
         {{"move", 0.6f, 1.2f, Clip::LOOP},
          {"drag", 0.8f, 2.0f, Clip::ONCE},
          {"drag2", 0.8f, 2.0f, Clip::ONCE}}},
        {"flag_mainscreen", {{"animation", 0.8f, 3.0f, Clip::LOOP}}},
        {"buleFlag", {{"animation", 0.8f, 3.0f, Clip::LOOP}}},
        // The menu waits for the press before it loads the battle: half a second at most.
        {"button_next", {{"idle", 1.0f, 3.0f, Clip::LOOP}, {"animation", 0.3f, 0.6f, Clip::ONCE_UNSEEN}}},
        {"free_gems", {{"actice", 0.8f, 3.0f, Clip::LOOP}, {"inactive", 0.0f, 2.0f, Clip::STILL}}},
        {"button_armory",
         {{"active", 0.8f, 3.0f, Clip::LOOP},
          {"case", 0.0f, 2.0f, Clip::STILL},
          {"inactive", 0.0f, 2.0f, Clip::STILL}}},
        {"button_skill", {{"animation", 0.8f, 3.0f, Clip::LOOP}}},
        {"selected_box", {{"animation", 0.6f, 3.0f, Clip::LOOP}}},
        {"upgrade_item", {{"animation", 0.4f, 1.0f, Clip::ONCE_UNSEEN}}},
        {"character", {{"idle", 1.0f, 3.0f, Clip::LOOP}}},
    };
    return all;
}

bool shows(skeleton::Slot& slot) {
    const skeleton::Attachment* shown = slot.getAttachment();
    return shown && shown->getKind() == skeleton::Attachment::Kind::REGION && slot.color.a >= 8;
}

std::string regionOf(skeleton::Slot& slot) {
    const auto* region = static_cast<const skeleton::RegionAttachment*>(slot.getAttachment());
    return region->getRegion() ? region->getRegion()->name : "?";
}

// Plays `animation` from its start to `seconds` without going back to the setup pose first, as a
// screen switches animations.
void switchTo(skeleton::SkeletonNode& node, const char* animation, float seconds) {
    skeleton::TrackEntry* entry = node.setAnimation(0, animation, false);
    ASSERT_NE(entry, nullptr) << animation;
    entry->setTimeScale(0.0f);
    entry->setTrackTime(seconds);
    node.update(0.0f);
}

void pose(skeleton::SkeletonNode& node, const char* animation, float seconds) {
    node.setToSetupPose();
    switchTo(node, animation, seconds);
}

// What the node shows: each visible picture's region, its alpha to within 8 steps and its corners
// in skeleton space; pictures shrunk to nothing are not seen.
std::multiset<std::string> picture(skeleton::SkeletonNode& node) {
    std::multiset<std::string> lines;
    for (skeleton::Slot& slot : node.getSkeleton().getSlots()) {
        if (!shows(slot)) continue;
        const std::vector<engine::Vec2>& v = slot.computeWorldVertices();
        const float area =
            std::abs((v[1].x - v[0].x) * (v[2].y - v[1].y) - (v[1].y - v[0].y) * (v[2].x - v[1].x));
        if (area < 1.0f) continue;
        lines.insert(regionOf(slot) + " a" + std::to_string(slot.color.a / 8) + SkeletonCheck::corners(slot));
    }
    return lines;
}

std::set<std::string> regionsShown(skeleton::SkeletonNode& node) {
    std::set<std::string> names;
    for (skeleton::Slot& slot : node.getSkeleton().getSlots())
        if (shows(slot)) names.insert(regionOf(slot));
    return names;
}

float durationOf(skeleton::SkeletonNode& node, const char* animation) {
    const skeleton::Animation* found = node.findAnimation(animation);
    return found ? found->getDuration() : 0.0f;
}

class MenuSkeletonsTest : public ::testing::Test {
protected:
    ArtAssets assets;
};

TEST_F(MenuSkeletonsTest, EverySkeletonLoadsWithItsAnimationsLengthsAndPictures) {
    for (const MenuSkeleton& wanted : menuSkeletons()) {
        SCOPED_TRACE(wanted.name);
        ASSERT_NO_FATAL_FAILURE(GeneratorCheck::expectPackedMatchesJson(
            ArtAssets::root() + "anims/", wanted.name, "tools/art/screens/build_screens.sh"));
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(wanted.name);
        ASSERT_NE(node, nullptr);
        ASSERT_NO_FATAL_FAILURE(SkeletonCheck::expectClipLengths(*node, wanted.clips));
        EXPECT_GT(SkeletonCheck::expectPicturesTextured(*node), 0u);
        EXPECT_EQ(node->getSkeletonData()->animations.size(), wanted.clips.size())
            << "an animation nobody plays";
    }
}

TEST_F(MenuSkeletonsTest, LoopsEndOnTheirFirstPoseStillLooksHoldAndEffectsEndUnseen) {
    for (const MenuSkeleton& wanted : menuSkeletons()) {
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(wanted.name);
        ASSERT_NE(node, nullptr) << wanted.name;
        for (const Clip& clip : wanted.clips) {
            SCOPED_TRACE(std::string(wanted.name) + " " + clip.name);
            const float duration = durationOf(*node, clip.name);
            pose(*node, clip.name, 0.0f);
            const std::multiset<std::string> start = picture(*node);
            pose(*node, clip.name, duration);
            const std::multiset<std::string> end = picture(*node);
            std::set<std::multiset<std::string>> between;
            for (float share : {0.15f, 0.35f, 0.55f, 0.8f}) {
                pose(*node, clip.name, duration * share);
                between.insert(picture(*node));
            }
            switch (clip.kind) {
                case Clip::LOOP:
                    EXPECT_FALSE(start.empty());
                    EXPECT_EQ(end, start) << "the loop jumps at its seam";
                    EXPECT_GT(between.size(), 2u) << "hardly anything moves";
                    break;
                case Clip::STILL:
                    EXPECT_FALSE(start.empty());
                    EXPECT_EQ(end, start);
                    EXPECT_EQ(between.size(), 1u);
                    EXPECT_EQ(*between.begin(), start) << "a still look moves";
                    break;
                case Clip::ONCE_UNSEEN:
                    // The screens hide or remove an effect when it ends: nothing may be left showing.
                    EXPECT_TRUE(end.empty());
                    EXPECT_GT(between.size(), 2u);
                    break;
                case Clip::ONCE:
                    EXPECT_GT(between.size(), 2u);
                    break;
            }
        }
    }
    // The press burst waits hidden on the menu until a button is pressed: its setup shows nothing.
    skeleton::SkeletonNode* burst = ArtAssets::newSkeleton("button_main_menu");
    ASSERT_NE(burst, nullptr);
    burst->setToSetupPose();
    burst->update(0.0f);
    EXPECT_TRUE(picture(*burst).empty());
}

TEST_F(MenuSkeletonsTest, AScreenMaySwitchBetweenASkeletonsAnimationsAtAnyTime) {
    // The menu plays drag2, drag and move one after another, the free-gem check switches its badge
    // every minute, the armory switches its upgrade button as the money changes, the next button
    // goes from its glow to its press: each animation sets every picture it shows.
    for (const MenuSkeleton& wanted : menuSkeletons()) {
        if (wanted.clips.size() < 2) continue;
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(wanted.name);
        ASSERT_NE(node, nullptr) << wanted.name;
        for (const Clip& from : wanted.clips) {
            for (const Clip& to : wanted.clips) {
                if (&from == &to) continue;
                SCOPED_TRACE(std::string(wanted.name) + ": " + from.name + " to " + to.name);
                pose(*node, to.name, 0.0f);
                const std::multiset<std::string> fresh = picture(*node);
                for (float share : {0.3f, 0.7f}) {
                    pose(*node, from.name, durationOf(*node, from.name) * share);
                    switchTo(*node, to.name, 0.0f);
                    EXPECT_EQ(picture(*node), fresh) << "at " << share << " of " << from.name;
                }
            }
        }
    }
}

TEST_F(MenuSkeletonsTest, TheButtonsShowEachOfTheirLooks) {
    skeleton::SkeletonNode* gems = ArtAssets::newSkeleton("free_gems");
    skeleton::SkeletonNode* upgrade = ArtAssets::newSkeleton("button_armory");
    skeleton::SkeletonNode* next = ArtAssets::newSkeleton("button_next");
    ASSERT_TRUE(gems && upgrade && next);
    // Free gems: ready shows the halo and the gem and no grey cover; waiting only the cover and its clock.
    pose(*gems, "actice", 0.3f);
    std::set<std::string> shown = regionsShown(*gems);
    EXPECT_TRUE(shown.count("free_gems/halo") && shown.count("free_gems/gem"));
    EXPECT_FALSE(shown.count("free_gems/cover"));
    pose(*gems, "inactive", 0.3f);
    EXPECT_EQ(regionsShown(*gems), (std::set<std::string>{"free_gems/clock", "free_gems/cover"}));
    // The upgrade button: ready glows with no cover, short of money is dimmed, at the top greyed.
    pose(*upgrade, "active", 0.3f);
    shown = regionsShown(*upgrade);
    EXPECT_TRUE(shown.count("button_armory/rim"));
    EXPECT_FALSE(shown.count("button_armory/dim") || shown.count("button_armory/grey"));
    pose(*upgrade, "case", 0.0f);
    EXPECT_EQ(regionsShown(*upgrade), (std::set<std::string>{"button_armory/dim"}));
    pose(*upgrade, "inactive", 0.0f);
    EXPECT_EQ(regionsShown(*upgrade), (std::set<std::string>{"button_armory/grey"}));
    // The shine runs across a ready button once a loop, frame by frame from left to right.
    float lastX = -1e9f;
    int frames = 0;
    for (float t = 0.0f; t < durationOf(*next, "idle"); t += 0.05f) {
        pose(*next, "idle", t + 0.001f);
        skeleton::Slot* shine = next->findSlot("shine");
        ASSERT_NE(shine, nullptr);
        if (!shows(*shine)) continue;
        const std::vector<engine::Vec2>& v = shine->computeWorldVertices();
        const float x = (v[0].x + v[2].x) / 2;
        EXPECT_GT(x, lastX) << "at " << t;
        lastX = x;
        ++frames;
    }
    EXPECT_GE(frames, 5);
    EXPECT_GT(lastX, 60.0f) << "the shine stops short of the right";
}

TEST_F(MenuSkeletonsTest, FlagsWaveFromAStillMastTheFreeEndMostOfAll) {
    for (const char* name : {"flag_mainscreen", "buleFlag"}) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr);
        const float duration = durationOf(*node, "animation");
        std::set<std::string> mast;
        float hoistLow = 1e9f, hoistHigh = -1e9f, endLow = 1e9f, endHigh = -1e9f;
        for (int i = 0; i < 24; ++i) {
            pose(*node, "animation", duration * i / 24);
            mast.insert(SkeletonCheck::corners(*node->findSlot("mast")));
            const skeleton::Bone* hoist = node->findBone("cloth0");
            const skeleton::Bone* end = node->findBone("cloth3");
            ASSERT_TRUE(hoist && end);
            const float hoistY = hoist->localToWorld({0, -10}).y, endY = end->localToWorld({12, -10}).y;
            hoistLow = std::min(hoistLow, hoistY), hoistHigh = std::max(hoistHigh, hoistY);
            endLow = std::min(endLow, endY), endHigh = std::max(endHigh, endY);
        }
        EXPECT_EQ(mast.size(), 1u) << "the mast moves";
        EXPECT_GT(endHigh - endLow, 3.0f * (hoistHigh - hoistLow)) << "the free end barely flutters";
        EXPECT_GT(endHigh - endLow, 4.0f);
        // The mast stands on the spire's tip, where the node is, and the cloth flies from its top.
        float foot = 1e9f;
        for (const engine::Vec2& p : node->findSlot("mast")->computeWorldVertices())
            foot = std::min(foot, p.y);
        EXPECT_NEAR(foot, 0.0f, 4.0f);
        EXPECT_GT(hoistLow, 20.0f);
    }
}

// ---- the menu's archer --------------------------------------------------------------------------

std::vector<std::string> namesOf(skeleton::SkeletonNode& node) {
    std::vector<std::string> names;
    for (const skeleton::Bone& bone : node.getSkeleton().getBones())
        names.push_back("bone " + bone.getData().name);
    for (skeleton::Slot& slot : node.getSkeleton().getSlots()) names.push_back("slot " + slot.getData().name);
    for (const auto& skin : node.getSkeletonData()->skins) names.push_back("skin " + skin->getName());
    return names;
}

TEST_F(MenuSkeletonsTest, TheMenusArcherAndTheArmorysPreviewAreTheBattlesArcherOnItsOwnAtlasPage) {
    skeleton::SkeletonNode* player = ArtAssets::newSkeleton("player");
    ASSERT_NE(player, nullptr);
    const engine::Texture2D* page = nullptr;
    for (skeleton::Slot& slot : player->getSkeleton().getSlots())
        if (shows(slot))
            page = static_cast<const skeleton::RegionAttachment*>(slot.getAttachment())->getTexture();
    ASSERT_NE(page, nullptr);
    for (const char* name : {"Main_Screen", "character"}) {
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(namesOf(*node), namesOf(*player));
        EXPECT_EQ(ArtAssets::spine().getAtlasName(name), "player") << "a texture of its own";
        // Dressed as the armory and the battle dress the player: every piece of the wardrobe is there,
        // drawn from the player's page.
        ASSERT_TRUE(node->setSkin("armor_05"));
        node->setToSetupPose();
        for (const auto& [slot, attachment] : {std::pair<const char*, const char*>{"bow", "bow_11"},
                                               {"cord", "cord_11"},
                                               {"hat", "hat_03"},
                                               {"arrow", "arrow_04"}}) {
            ASSERT_TRUE(node->setAttachment(slot, attachment)) << slot << " " << attachment;
        }
        node->update(0.0f);
        for (skeleton::Slot& slot : node->getSkeleton().getSlots()) {
            const skeleton::Attachment* shown = slot.getAttachment();
            if (shown && shown->getKind() == skeleton::Attachment::Kind::REGION) {
                EXPECT_EQ(static_cast<const skeleton::RegionAttachment*>(shown)->getTexture(), page)
                    << slot.getData().name;
            }
        }
    }
}

// The middle of the boot's sole in a leg's space, as the rig plants it.
const engine::Vec2 kSole(3.0f, -33.0f);

TEST_F(MenuSkeletonsTest, TheArchersFeetStayPlantedWhileTheMenuWalksHimEitherWay) {
    // The menu moves him one point a frame at 60 frames a second the way he faces, and turns him
    // round with an x scale of -1. A planted sole must keep its place on the path under the moving
    // node; each foot is planted about half the time and lifts clear of the path while it swings.
    skeleton::SkeletonNode* archer = ArtAssets::newSkeleton("Main_Screen");
    ASSERT_NE(archer, nullptr);
    const float loop = durationOf(*archer, "move");
    ASSERT_GT(loop, 0.0f);
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing > 0 ? "walking right, as drawn" : "walking left, turned round");
        archer->setScaleX(facing);
        const float ground = -1.0f;
        for (const char* leg : {"leg_front", "leg_back"}) {
            SCOPED_TRACE(leg);
            int planted = 0, frames = 0;
            float plantedAt = NAN, highest = -1e9f;
            for (int frame = 0; frame <= 2 * 48; ++frame) {
                const float t = frame / 60.0f;
                archer->setPosition(400.0f + facing * frame, 300.0f);
                pose(*archer, "move", std::fmod(t, loop));
                const skeleton::Bone* bone = archer->findBone(leg);
                ASSERT_NE(bone, nullptr);
                const engine::Vec2 sole = archer->getNodeToParentTransform().apply(bone->localToWorld(kSole));
                const float height = sole.y - 300.0f - ground;
                highest = std::max(highest, height);
                ++frames;
                if (height < 0.3f) {
                    ++planted;
                    if (std::isnan(plantedAt)) plantedAt = sole.x;
                    EXPECT_NEAR(sole.x, plantedAt, 0.75f) << "the planted foot slides at frame " << frame;
                    EXPECT_GT(height, -0.3f) << "the foot sinks at frame " << frame;
                } else {
                    plantedAt = NAN;
                }
            }
            EXPECT_NEAR(planted / static_cast<float>(frames), 0.5f, 0.12f);
            EXPECT_GT(highest, 4.0f) << "the swinging foot drags along the path";
        }
        // He faces the way he goes: his bow is ahead of his middle.
        pose(*archer, "move", 0.0f);
        const skeleton::Bone* bow = archer->findBone("bow");
        const skeleton::Bone* body = archer->findBone("body");
        const auto& toParent = archer->getNodeToParentTransform();
        EXPECT_GT(
            facing * (toParent.apply(bow->getWorldPosition()).x - toParent.apply(body->getWorldPosition()).x),
            5.0f);
    }
    archer->setScaleX(1.0f);
}

TEST_F(MenuSkeletonsTest, TheArchersShotsStartAndEndStandingTheLevelShotLetsFlyTheHighDrawDoesNot) {
    skeleton::SkeletonNode* archer = ArtAssets::newSkeleton("Main_Screen");
    ASSERT_NE(archer, nullptr);
    auto arrowShown = [&] { return shows(*archer->findSlot("arrow")); };
    auto arrowTip = [&] { return archer->findBone("arrow")->localToWorld({60, 0}); };
    auto arrowTurn = [&] {
        const engine::Vec2 tail = archer->findBone("arrow")->getWorldPosition(), tip = arrowTip();
        return std::atan2(tip.y - tail.y, tip.x - tail.x) * 180.0f / 3.14159265f;
    };
    pose(*archer, "drag", 0.0f);
    const std::multiset<std::string> standing = picture(*archer);
    EXPECT_FALSE(arrowShown());
    for (const char* shot : {"drag", "drag2"}) {
        SCOPED_TRACE(shot);
        const float duration = durationOf(*archer, shot);
        pose(*archer, shot, 0.0f);
        EXPECT_EQ(picture(*archer), standing);
        pose(*archer, shot, duration);
        EXPECT_EQ(picture(*archer), standing) << "the shot does not end standing";
        EXPECT_FALSE(arrowShown());
    }
    // The level shot: an arrow nocked at full draw aims level, then flies off far ahead.
    pose(*archer, "drag", 0.8f);
    ASSERT_TRUE(arrowShown());
    EXPECT_NEAR(arrowTurn(), 0.0f, 10.0f);
    float farthest = 0.0f;
    for (float t = 0.8f; t < durationOf(*archer, "drag"); t += 1.0f / 60) {
        pose(*archer, "drag", t);
        if (arrowShown()) farthest = std::max(farthest, arrowTip().x);
    }
    EXPECT_GT(farthest, 250.0f) << "the arrow never leaves";
    // The high draw aims at the sky and keeps its arrow.
    pose(*archer, "drag2", 0.9f);
    ASSERT_TRUE(arrowShown());
    EXPECT_GT(arrowTurn(), 25.0f);
    for (float t = 0.0f; t < durationOf(*archer, "drag2"); t += 1.0f / 60) {
        pose(*archer, "drag2", t);
        if (arrowShown()) {
            EXPECT_LT(arrowTip().x, 90.0f) << "the arrow flies at " << t;
        }
    }
}

// ---- what the menu loads ------------------------------------------------------------------------

std::set<std::string> menuList(const char* kind) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile("configs/resources.json");
    rapidjson::Document resources;
    resources.Parse(text.c_str());
    std::set<std::string> names;
    if (!resources.IsObject() || !resources.HasMember("menu")) return names;
    for (const auto& name : resources["menu"][kind].GetArray()) names.insert(name.GetString());
    return names;
}

// The bytes the distinct atlas pages of a skeleton take once made into textures (four a pixel).
size_t textureBytes(skeleton::SkeletonNode& node, std::set<const engine::Texture2D*>& counted) {
    size_t bytes = 0;
    for (const auto& skin : node.getSkeletonData()->skins) {
        for (const auto& [key, attachment] : skin->getAttachments()) {
            if (attachment->getKind() != skeleton::Attachment::Kind::REGION) continue;
            const engine::Texture2D* page =
                static_cast<const skeleton::RegionAttachment&>(*attachment).getTexture();
            if (page && counted.insert(page).second)
                bytes += static_cast<size_t>(page->getPixelsWide()) * page->getPixelsHigh() * 4;
        }
    }
    return bytes;
}

TEST_F(MenuSkeletonsTest, TheMenusPreloadListsItsSkeletonsSoundsAndPetalsAndTheyAddLittleTexture) {
    const std::set<std::string> spines = menuList("spines"), sounds = menuList("sounds"),
                                images = menuList("images");
    std::set<const engine::Texture2D*> counted;
    skeleton::SkeletonNode* player = ArtAssets::newSkeleton("player");
    ASSERT_NE(player, nullptr);
    textureBytes(*player, counted);  // the battle's page, which the archers share
    size_t added = 0;
    for (const MenuSkeleton& wanted : menuSkeletons()) {
        SCOPED_TRACE(wanted.name);
        EXPECT_EQ(spines.count(wanted.name), 1u);
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(wanted.name);
        ASSERT_NE(node, nullptr);
        const size_t own = textureBytes(*node, counted);
        EXPECT_LE(own, 512u * 512u * 4u) << "a page bigger than 512 x 512";
        added += own;
    }
    // Less than half of one 1024 x 1024 page for all of them together; the archers add nothing.
    EXPECT_LT(added, 2u * 1024u * 1024u) << added << " bytes of texture";
    for (const char* sound :
         {"sound/sfx_button_amory.mp3", "sound/sfx_button_shop.mp3", "sound/sfx_button_skill.mp3",
          "sound/sfx_button_arena.mp3", "sound/sfx_button_survival.mp3", "sound/sfx_upgrade_skill.mp3",
          "sound/sfx_powerup.mp3", "sound/sfx_equipgear.mp3"}) {
        EXPECT_EQ(sounds.count(sound), 1u) << sound;
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(sound)) << sound;
    }
    EXPECT_EQ(images.count("particle/particle_texture"), 1u);
}

TEST_F(MenuSkeletonsTest, ThePetalsBlowInFromTheLeftEdgeAndDriftAcrossTheWholeMenu) {
    // The menu puts the emitter at (-1, 0) of its full-screen holder with a vertical spread of 50.
    std::vector<std::string> warnings;
    engine::log::Sink previous =
        engine::log::setSink([&](engine::log::Level level, std::string_view tag, std::string_view message) {
            if (level >= engine::log::Level::Warn)
                warnings.push_back(std::string(tag) + ": " + std::string(message));
        });
    engine::ParticleConfig config;
    const bool read = engine::ParticleSystem::loadConfig("particle/particle_texture.plist", config);
    engine::ParticleSystem* petals = engine::ParticleSystem::create("particle/particle_texture.plist");
    engine::log::setSink(previous);
    ASSERT_TRUE(read);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_LT(config.duration, 0.0f) << "they stop blowing";
    EXPECT_NEAR(config.positionVar.y, 50.0f, 0.01f);
    EXPECT_EQ(config.positionVar.x, 0.0f);
    const float pi = 3.14159265f;
    // Even the slowest petal of average life crosses the menu, rising a little and not leaving it.
    const float slow = config.speed - config.speedVar, life = config.life;
    const float across = slow * std::cos((config.angle + config.angleVar) * pi / 180) * life +
                         0.5f * config.gravity.x * life * life;
    EXPECT_GT(across, 1100.0f);
    const float fast = config.speed + config.speedVar, top = config.angle + config.angleVar;
    float highest = 0;
    for (float t = 0; t <= life + config.lifeVar; t += 0.25f)
        highest = std::max(highest, config.positionVar.y + fast * std::sin(top * pi / 180) * t +
                                        0.5f * config.gravity.y * t * t);
    EXPECT_GT(highest, 150.0f);
    EXPECT_LT(highest, 720.0f);
    // A few at a time: a light breeze, not a storm.
    EXPECT_LT(config.rate * config.life, 40.0f);
    ASSERT_NE(petals, nullptr);
    petals->retain();
    for (int frame = 0; frame < 60 * 8; ++frame) petals->update(1.0f / 60);
    EXPECT_GT(petals->getParticleCount(), 5u);
    petals->release();
}

}  // namespace
