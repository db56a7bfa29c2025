// The shop's skeletons hold what the shop's screens ask of them. "Chest" has the skin "default" and
// one skin per chest of the shop's chest file, each showing its own band and mark; its "effect"
// drops the closed chest in and bursts it open, and ends on exactly the first pose of the open
// chest's loop that the reward popup switches to ("default", looping). Each promo pack of the promo
// file has its "<pack>_shop" with the skins "shop" (a card about 520 x 360 showing the pack's own
// gold, gems, chests and items) and "mainmenu" (a smaller badge), a looping "animation" and a still,
// greyed "inactive" with its sold sash; the five share one rig. The coin and gem flights last as
// long as the shop's move to the wallet, and the menu's preload lists all of these and the shop's
// sounds.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "GeneratorCheck.h"
#include "SkeletonCheck.h"
#include "platform/engine/FileUtils.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/SkeletonNode.h"

namespace {

rapidjson::Document readConfig(const std::string& file) {
    std::ifstream in(ArtAssets::root() + "configs/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    return document;
}

struct ChestEntry {
    std::string name;
    int type = 0, rarity = 0;
};
std::vector<ChestEntry> chestEntries() {
    std::vector<ChestEntry> out;
    const rapidjson::Document document = readConfig("chest.json");
    for (const auto& entry : document["data"].GetArray())
        out.push_back({entry["name"].GetString(), entry["type"].GetInt(), entry["rarity"].GetInt()});
    return out;
}

struct PackEntry {
    std::string name;
    bool gold = false, gems = false;
    std::vector<std::string> chests;
    std::vector<int> items;
};
std::vector<PackEntry> packEntries() {
    std::vector<PackEntry> out;
    const rapidjson::Document document = readConfig("promo_pack.json");
    for (const auto& entry : document["data"].GetArray()) {
        PackEntry pack;
        pack.name = entry["name"].GetString();
        for (const auto& reward : entry["rewardType"].GetArray()) {
            pack.gold |= reward.GetInt() == 0;
            pack.gems |= reward.GetInt() == 1;
        }
        for (const auto& chest : entry["chestList"].GetArray()) pack.chests.push_back(chest.GetString());
        for (const auto& item : entry["itemList"].GetArray()) pack.items.push_back(item.GetInt());
        out.push_back(pack);
    }
    return out;
}

const char* const kBands[] = {"bronze", "silver", "gold"};
const char* const kKinds[] = {"bow", "hat", "armor", "arrow"};

// The node in `skin`, posed `seconds` into `animation`, its play head held there.
void pose(skeleton::SkeletonNode& node, const std::string& skin, const char* animation, float seconds) {
    ASSERT_TRUE(node.setSkin(skin)) << skin;
    node.setToSetupPose();
    skeleton::TrackEntry* entry = node.setAnimation(0, animation, false);
    ASSERT_NE(entry, nullptr) << animation;
    entry->setTimeScale(0.0f);
    entry->setTrackTime(seconds);
    node.update(0.0f);
}

// The node switched to `animation` as a screen does it: no return to the setup pose first.
void switchTo(skeleton::SkeletonNode& node, const char* animation, float seconds) {
    skeleton::TrackEntry* entry = node.setAnimation(0, animation, false);
    ASSERT_NE(entry, nullptr) << animation;
    entry->setTimeScale(0.0f);
    entry->setTrackTime(seconds);
    node.update(0.0f);
}

const skeleton::RegionAttachment* shownRegion(skeleton::Slot& slot) {
    const skeleton::Attachment* shown = slot.getAttachment();
    if (!shown || shown->getKind() != skeleton::Attachment::Kind::REGION || slot.color.a < 8) return nullptr;
    return static_cast<const skeleton::RegionAttachment*>(shown);
}

std::string regionName(const skeleton::RegionAttachment& region) {
    return region.getRegion() ? region.getRegion()->name : std::string("?");
}

// The pictures a pose shows: each visible picture's region, its alpha to within 8 steps and its
// corners (skeleton space), whichever slot shows it; pictures shrunk to a point are not seen.
std::multiset<std::string> picture(skeleton::SkeletonNode& node) {
    std::multiset<std::string> lines;
    for (skeleton::Slot& slot : node.getSkeleton().getSlots()) {
        const skeleton::RegionAttachment* region = shownRegion(slot);
        if (!region) continue;
        const std::vector<engine::Vec2>& v = slot.computeWorldVertices();
        const float area =
            std::abs((v[1].x - v[0].x) * (v[2].y - v[1].y) - (v[1].y - v[0].y) * (v[2].x - v[1].x));
        if (area < 1.0f) continue;
        lines.insert(regionName(*region) + " a" + std::to_string(slot.color.a / 8) +
                     SkeletonCheck::corners(slot));
    }
    return lines;
}

// The regions a pose shows, by name.
std::set<std::string> regionsShown(skeleton::SkeletonNode& node) {
    std::set<std::string> names;
    for (skeleton::Slot& slot : node.getSkeleton().getSlots())
        if (const skeleton::RegionAttachment* region = shownRegion(slot)) names.insert(regionName(*region));
    return names;
}

struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};
Extent extentOfSlots(skeleton::SkeletonNode& node, const std::string& prefix) {
    Extent e;
    for (skeleton::Slot& slot : node.getSkeleton().getSlots()) {
        if (slot.getData().name.rfind(prefix, 0) != 0 || !shownRegion(slot)) continue;
        for (const engine::Vec2& p : slot.computeWorldVertices()) {
            e.x0 = std::min(e.x0, p.x), e.x1 = std::max(e.x1, p.x);
            e.y0 = std::min(e.y0, p.y), e.y1 = std::max(e.y1, p.y);
        }
    }
    return e;
}

bool hasRegionEndingWith(const std::set<std::string>& names, const std::string& end) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    });
}

struct Clip {
    const char* name;
    float minSeconds, maxSeconds;
};

class ShopSkeletonsTest : public ::testing::Test {
protected:
    ArtAssets assets;
};

TEST_F(ShopSkeletonsTest, EverySkeletonLoadsWithItsSkinsClipsAndPictures) {
    const std::string anims = ArtAssets::root() + "anims/";
    ASSERT_NO_FATAL_FAILURE(
        GeneratorCheck::expectPackedMatchesJson(anims, "Chest", "tools/art/screens/build_screens.sh"));
    skeleton::SkeletonNode* chest = ArtAssets::newSkeleton("Chest");
    ASSERT_NE(chest, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        SkeletonCheck::expectClipLengths(*chest, std::vector<Clip>{{"effect", 1.0f, 1.4f}}));
    EXPECT_GT(SkeletonCheck::expectPicturesTextured(*chest), 0u);
    std::set<std::string> skins;
    for (const auto& skin : chest->getSkeletonData()->skins) skins.insert(skin->getName());
    std::set<std::string> wanted = {"default"};
    for (const ChestEntry& entry : chestEntries()) wanted.insert(entry.name);
    EXPECT_EQ(wanted.size(), 13u) << "the shop sells twelve chests";
    EXPECT_EQ(skins, wanted);

    const std::vector<PackEntry> packs = packEntries();
    ASSERT_GE(packs.size(), 5u);
    for (const PackEntry& pack : packs) {
        const std::string name = pack.name + "_shop";
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(
            GeneratorCheck::expectPackedMatchesJson(anims, name, "tools/art/screens/build_screens.sh"));
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr);
        ASSERT_NO_FATAL_FAILURE(SkeletonCheck::expectClipLengths(
            *node, std::vector<Clip>{{"animation", 1.8f, 2.2f}, {"inactive", 0.0f, 1.0f}}));
        EXPECT_GT(SkeletonCheck::expectPicturesTextured(*node), 0u);
        EXPECT_TRUE(node->setSkin("shop"));
        EXPECT_TRUE(node->setSkin("mainmenu"));
    }
}

TEST_F(ShopSkeletonsTest, EachChestShowsItsOwnBandAndMarkAndNoTwoLookAlike) {
    skeleton::SkeletonNode* node = ArtAssets::newSkeleton("Chest");
    ASSERT_NE(node, nullptr);
    std::set<std::multiset<std::string>> seen;
    for (const ChestEntry& chest : chestEntries()) {
        SCOPED_TRACE(chest.name);
        ASSERT_GE(chest.rarity, 0);
        ASSERT_LT(chest.rarity, 3);
        ASSERT_GE(chest.type, 0);
        ASSERT_LT(chest.type, 4);
        pose(*node, chest.name, "effect", 0.45f);  // landed, closed, still
        const std::set<std::string> regions = regionsShown(*node);
        EXPECT_EQ(regions.count(std::string("Chest/band_") + kBands[chest.rarity]), 1u);
        EXPECT_EQ(regions.count(std::string("Chest/mark_") + kKinds[chest.type]), 1u);
        EXPECT_EQ(regions.count("Chest/body_open"), 0u) << "shut until it bursts";
        EXPECT_TRUE(seen.insert(picture(*node)).second) << "looks like another chest";
    }
    // The open chest the popup loops shows no closed lid, band or mark, in any of its poses.
    for (float t : {0.0f, 0.3f, 0.6f, 0.9f, 1.2f}) {
        pose(*node, "default", "effect", t);
        const std::set<std::string> regions = regionsShown(*node);
        EXPECT_EQ(regions.count("Chest/body_open"), 1u) << t;
        EXPECT_EQ(regions.count("Chest/lid"), 0u) << t;
        EXPECT_FALSE(hasRegionEndingWith(regions, "_bronze") || hasRegionEndingWith(regions, "_gold") ||
                     hasRegionEndingWith(regions, "_silver") || regions.count("Chest/mark_bow"))
            << t;
    }
}

TEST_F(ShopSkeletonsTest, TheChestDropsInAndItsOpeningEndsOnTheFirstPoseOfTheLoop) {
    skeleton::SkeletonNode* node = ArtAssets::newSkeleton("Chest");
    ASSERT_NE(node, nullptr);
    const float duration = node->findAnimation("effect")->getDuration();
    // The popup loops "effect" on "default": it must end where it starts.
    pose(*node, "default", "effect", 0.0f);
    const std::multiset<std::string> loopStart = picture(*node);
    ASSERT_FALSE(loopStart.empty());
    pose(*node, "default", "effect", duration);
    EXPECT_EQ(picture(*node), loopStart) << "the loop jumps at its seam";
    // ...and it breathes in between.
    pose(*node, "default", "effect", duration / 2);
    EXPECT_NE(picture(*node), loopStart);

    for (const ChestEntry& chest : chestEntries()) {
        SCOPED_TRACE(chest.name);
        // It falls in from above the popup and stands on its spot after a quarter of a second.
        pose(*node, chest.name, "effect", 0.0f);
        const float startTop = extentOfSlots(*node, "a_body").y1;
        pose(*node, chest.name, "effect", 0.3f);
        const float landedTop = extentOfSlots(*node, "a_body").y1;
        EXPECT_GT(startTop, landedTop + 300.0f);
        // When it ends, the popup switches to "default" and loops: no picture may jump, and
        // nothing of the closed chest may stay behind.
        pose(*node, chest.name, "effect", duration);
        EXPECT_EQ(picture(*node), loopStart);
        ASSERT_TRUE(node->setSkin("default"));
        switchTo(*node, "effect", 0.0f);
        EXPECT_EQ(picture(*node), loopStart);
    }
}

TEST_F(ShopSkeletonsTest, EachPromoCardShowsWhatItsPackGives) {
    const std::vector<ChestEntry> chests = chestEntries();
    for (const PackEntry& pack : packEntries()) {
        const std::string name = pack.name + "_shop";
        SCOPED_TRACE(name);
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr);
        pose(*node, "shop", "animation", 0.0f);
        const std::set<std::string> regions = regionsShown(*node);
        const std::string stem = name + "/";
        EXPECT_EQ(regions.count(stem + "gold"), pack.gold ? 1u : 0u);
        EXPECT_EQ(regions.count(stem + "gems"), pack.gems ? 1u : 0u);
        for (const std::string& chestName : pack.chests) {
            const auto chest = std::find_if(chests.begin(), chests.end(),
                                            [&](const ChestEntry& c) { return c.name == chestName; });
            ASSERT_NE(chest, chests.end()) << chestName;
            EXPECT_EQ(regions.count(stem + "chest_" + kBands[chest->rarity] + "_" + kKinds[chest->type]), 1u)
                << chestName;
        }
        for (int item : pack.items) {
            const std::string id = (item < 9 ? "item_0" : "item_") + std::to_string(item + 1);
            EXPECT_EQ(regions.count(stem + id), 1u) << id;
        }
        EXPECT_EQ(regions.count(stem + "sold"), 0u) << "on sale";
        // The card is about 520 x 360 round the node; the menu's badge is smaller.
        const Extent card = extentOfSlots(*node, "s_");
        EXPECT_NEAR(card.width(), 520.0f, 40.0f);
        EXPECT_NEAR(card.height(), 380.0f, 40.0f);
        EXPECT_NEAR((card.x0 + card.x1) / 2, 0.0f, 10.0f);
        EXPECT_NEAR((card.y0 + card.y1) / 2, 0.0f, 30.0f);
        pose(*node, "mainmenu", "animation", 0.0f);
        const Extent badge = extentOfSlots(*node, "m_");
        EXPECT_GT(badge.width(), 200.0f);
        EXPECT_LT(badge.width(), card.width() * 0.8f);
        EXPECT_EQ(extentOfSlots(*node, "s_").width(), Extent().width()) << "the badge shows no card";
    }
}

TEST_F(ShopSkeletonsTest, APromoLoopsOnSaleAndStandsStillAndGreyWhenSoldOut) {
    for (const PackEntry& pack : packEntries()) {
        const std::string name = pack.name + "_shop";
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr) << name;
        for (const char* skin : {"shop", "mainmenu"}) {
            SCOPED_TRACE(name + " " + skin);
            const float loop = node->findAnimation("animation")->getDuration();
            pose(*node, skin, "animation", 0.0f);
            const std::multiset<std::string> start = picture(*node);
            pose(*node, skin, "animation", loop);
            EXPECT_EQ(picture(*node), start) << "the loop jumps at its seam";
            pose(*node, skin, "animation", loop * 0.3f);
            EXPECT_NE(picture(*node), start) << "nothing moves";

            // Sold out: every picture greyed but the sash, nothing moving, no sparkle or shine. The
            // shop switches a playing cell over, so nothing of the loop may be left showing.
            pose(*node, skin, "animation", 0.35f);
            switchTo(*node, "inactive", 0.0f);
            const std::multiset<std::string> sold = picture(*node);
            pose(*node, skin, "inactive", node->findAnimation("inactive")->getDuration());
            EXPECT_EQ(picture(*node), sold) << "the sold-out look moves";
            const std::set<std::string> regions = regionsShown(*node);
            EXPECT_EQ(regions.count(name + "/sold"), 1u);
            for (const std::string& region : regions) {
                if (region != name + "/sold") {
                    EXPECT_TRUE(hasRegionEndingWith({region}, "_grey")) << region;
                }
            }

            // The shop greys a cell at once when its pack sells out and a new list plays
            // "animation" again: each animation sets every picture it shows.
            switchTo(*node, "animation", 0.0f);
            EXPECT_EQ(picture(*node), start);
            for (const std::string& region : regionsShown(*node))
                EXPECT_FALSE(hasRegionEndingWith({region}, "_grey") || region == name + "/sold") << region;
        }
    }
}

TEST_F(ShopSkeletonsTest, TheFivePromoPicturesShareOneRig) {
    auto shape = [](skeleton::SkeletonNode& node) {
        std::vector<std::string> names;
        for (const skeleton::Bone& bone : node.getSkeleton().getBones())
            names.push_back("bone " + bone.getData().name);
        for (skeleton::Slot& slot : node.getSkeleton().getSlots())
            names.push_back("slot " + slot.getData().name);
        for (const char* animation : {"animation", "inactive"})
            if (node.findAnimation(animation)) names.push_back(std::string("animation ") + animation);
        return names;
    };
    std::vector<std::string> first;
    for (const PackEntry& pack : packEntries()) {
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(pack.name + "_shop");
        ASSERT_NE(node, nullptr) << pack.name;
        if (first.empty()) {
            first = shape(*node);
            continue;
        }
        EXPECT_EQ(shape(*node), first) << pack.name;
    }
}

TEST_F(ShopSkeletonsTest, TheCoinAndGemFlightsLastAsLongAsTheShopsMoveToTheWallet) {
    // The shop plays "animation" once, then moves the skeleton to the wallet in 0.3 s while it
    // plays "animation2", and removes it when that ends.
    for (const char* name : {"coin", "gems"}) {
        skeleton::SkeletonNode* node = ArtAssets::newSkeleton(name);
        ASSERT_NE(node, nullptr) << name;
        ASSERT_NE(node->findAnimation("animation"), nullptr) << name;
        ASSERT_NE(node->findAnimation("animation2"), nullptr) << name;
        EXPECT_NEAR(node->findAnimation("animation2")->getDuration(), 0.3f, 0.02f) << name;
    }
}

TEST_F(ShopSkeletonsTest, TheMenusPreloadListsTheShopsSkeletonsAndSounds) {
    const rapidjson::Document resources = readConfig("resources.json");
    ASSERT_TRUE(resources.IsObject() && resources.HasMember("menu"));
    std::set<std::string> spines, sounds;
    for (const auto& spine : resources["menu"]["spines"].GetArray()) spines.insert(spine.GetString());
    for (const auto& sound : resources["menu"]["sounds"].GetArray()) sounds.insert(sound.GetString());
    std::vector<std::string> wanted = {"Chest", "coin", "gems"};
    for (const PackEntry& pack : packEntries()) wanted.push_back(pack.name + "_shop");
    for (const std::string& name : wanted) {
        EXPECT_EQ(spines.count(name), 1u) << name;
        EXPECT_NE(ArtAssets::newSkeleton(name), nullptr);
    }
    for (const char* sound : {"sound/sfx_buy_fail.mp3", "sound/sfx_buy_gem.mp3", "sound/sfx_buy_gold.mp3",
                              "sound/sfx_open_chest.mp3"}) {
        EXPECT_EQ(sounds.count(sound), 1u) << sound;
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(sound)) << sound;
    }
}

}  // namespace
