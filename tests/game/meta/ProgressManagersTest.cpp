// Support items and chests, skills and the player profile, each on small configuration files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaFixture.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"

namespace {

// The fixtures here drive process-wide managers through small configurations, then compare what
// the getters answer with the JSON text left in the save slot. The configuration and any prepared
// slot must be written before init, which reads them. Calling init again within a test stands for
// a new start of the game, so a value that survives it must have come from the save. The player
// tests have no common configuration: each step writes its own and calls init.
class InventoryManagerTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The entries are a full one, one with some keys left out and an empty one, so defaults
        // for absent fields are covered too.
        write("configs/support_items.json",
              R"([{"name": "item_heal1", "type": 0, "value": 30, "cooldown": 10, "goldCost": 100.9},
            {"name": "item_shield1", "type": 1, "value": 5}, {}])");
        // The manager lives for the process: its init forgets the waiting chests, and an empty slot
        // would keep the counts earlier tests left in it.
        save().setString(SaveKey::SUPPORT_ITEMS, "{}");
        save().setString(SaveKey::CHESTS, "{}");
        inventory().init();
    }
    static InventoryManager& inventory() { return *InventoryManager::getInstance(); }
};

TEST_F(InventoryManagerTest, ItemsAreCountedUsedAndSaved) {
    const SupportItemInfo& heal = inventory().getItemInfo(SupportItem::HEAL);
    EXPECT_EQ(heal.name, "item_heal1");
    EXPECT_EQ(heal.type, SupportItemEffect::HEAL_PERCENT);
    EXPECT_FLOAT_EQ(heal.cooldown, 10.0f);
    EXPECT_EQ(heal.goldCost, 100);                                                           // truncated
    EXPECT_EQ(inventory().getItemInfo(SupportItem::BARRIER).type, SupportItemEffect::NONE);  // not configured
    // Indices 8 and -1 lie outside the three entries. The lookup answers with an empty description
    // instead of reading past the list.
    EXPECT_EQ(inventory().getItemInfo(8).type, SupportItemEffect::NONE);
    EXPECT_EQ(inventory().getItemInfo(-1).name, "");
    EXPECT_EQ(inventory().getItemInfo(2).type, SupportItemEffect::NONE);  // an entry without keys

    EXPECT_TRUE(inventory().addItem(SupportItem::HEAL, 2));
    EXPECT_EQ(save().getString(SaveKey::SUPPORT_ITEMS, ""), R"({"item_heal1":2})");
    // useItem returns what is left: 2 becomes 1, then 0. A third use also returns 0, so the result
    // does not tell the last item used from having none to use.
    EXPECT_EQ(inventory().useItem(SupportItem::HEAL), 1);
    EXPECT_EQ(inventory().useItem(SupportItem::HEAL), 0);
    EXPECT_EQ(inventory().useItem(SupportItem::HEAL), 0);
    // The count stops at 0 instead of going to -1, and the name stays in the slot.
    EXPECT_EQ(save().getString(SaveKey::SUPPORT_ITEMS, ""), R"({"item_heal1":0})");

    // An item the configuration lacks has no name to be counted under.
    EXPECT_FALSE(inventory().addItem(SupportItem::HAWK, 3));
    EXPECT_EQ(inventory().getItemQuantity(SupportItem::HAWK), 0);
    // The refused add is the one thing in this test so far that logs, so a warning from the
    // lookups or from using an empty item would fail here.
    EXPECT_EQ(logLines.size(), 1u);

    inventory().addItem(SupportItem::BLOCK, 4);
    inventory().init();  // a new start reads the saved counts
    EXPECT_EQ(inventory().getItemQuantity(SupportItem::BLOCK), 4);
}

TEST_F(InventoryManagerTest, ChestsAreCountedSavedAndRememberedAsWaiting) {
    EXPECT_FALSE(inventory().checkQuantiyChest());
    EXPECT_TRUE(inventory().addChest("bow_bronze_chest", 1));
    EXPECT_TRUE(inventory().checkQuantiyChest());
    EXPECT_EQ(inventory().getChestQuantity("bow_bronze_chest"), 1);
    EXPECT_EQ(save().getString(SaveKey::CHESTS, ""), R"({"bow_bronze_chest":1})");
    // As with items, the result is the number left, so opening the last chest and trying to open a
    // missing one both give 0.
    EXPECT_EQ(inventory().useChest("bow_bronze_chest"), 0);
    EXPECT_EQ(inventory().useChest("bow_bronze_chest"), 0);
    EXPECT_EQ(inventory().getChestQuantity("bow_bronze_chest"), 0);
    EXPECT_EQ(save().getString(SaveKey::CHESTS, ""), R"({"bow_bronze_chest":0})");

    // A save reset: what waited belonged to the save before.
    inventory().addChest("hat_chest", 1);
    // The slot is emptied without the manager taking part, so init has to drop both the count in
    // memory and the chest remembered as waiting.
    save().setString(SaveKey::CHESTS, "{}");
    inventory().init();
    EXPECT_FALSE(inventory().checkQuantiyChest());
}

class SkillManagerTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // Row 4 says type 7, but position decides; row 3 has three values.
        std::string table = "[";
        // The rows take positions 0 to 9, which makes 10 the first skill type past the end.
        for (int i = 0; i < 10; ++i) {
            if (i > 0) table += ",";
            const int type = i == 4 ? 7 : i;
            // The length of the list sets the top level: three values end at level 2, four at
            // level 3.
            const std::string values = i == 3 ? "[0, 5, 10]" : "[0, 1.5, 3, 4.5]";
            table += "{\"type\": " + std::to_string(type) + ", \"tier\": 1, \"value\": " + values + "}";
        }
        write("configs/skill_tree.json", table + "]");
        skills().init();
    }
    static SkillManager& skills() { return *SkillManager::getInstance(); }
};

TEST_F(SkillManagerTest, LevelsValuesAndUpgrades) {
    EXPECT_EQ(skills().getCurrentLevelOfSkill(SkillTreeType::BONUS_ATK), 0);
    EXPECT_FLOAT_EQ(skills().getCurrentValueOfSkill(SkillTreeType::BONUS_ATK), 0.0f);
    EXPECT_EQ(skills().getCurrentLevelOfSkill(SkillTreeType::BONUS_GOLD), -1);
    // A locked skill (level -1) and one at level 0 both have the value 0, so only the level tells
    // them apart.
    EXPECT_FLOAT_EQ(skills().getCurrentValueOfSkill(SkillTreeType::BONUS_GOLD), 0.0f);
    EXPECT_FLOAT_EQ(skills().getValueOfSkill(SkillTreeType::BONUS_CRIT, 1), 1.5f);  // row 4 by position
    // Level -1 must give 0 and not be used as an index into the values.
    EXPECT_FLOAT_EQ(skills().getValueOfSkill(SkillTreeType::BONUS_CRIT, -1), 0.0f);

    // Unlocking a locked skill is an upgrade to level 0.
    EXPECT_TRUE(skills().upgradeSkill(SkillTreeType::BONUS_GOLD));
    EXPECT_EQ(save().getString(SaveKey::SKILL_LEVELS, ""), "[0,0,-1,0,-1,-1,0,-1,-1,-1]");

    // Three values: two upgrades from level 0, then the top.
    EXPECT_TRUE(skills().upgradeSkill(SkillTreeType::BONUS_ATK));
    EXPECT_TRUE(skills().upgradeSkill(SkillTreeType::BONUS_ATK));
    EXPECT_FALSE(skills().upgradeSkill(SkillTreeType::BONUS_ATK));
    EXPECT_EQ(skills().getCurrentLevelOfSkill(SkillTreeType::BONUS_ATK), 2);
    // The level is the index into the row's values: level 2 of [0, 5, 10] is 10.
    EXPECT_FLOAT_EQ(skills().getCurrentValueOfSkill(SkillTreeType::BONUS_ATK), 10.0f);
    EXPECT_EQ(skills().getSkillLevels(), (std::vector<int>{0, 0, -1, 2, -1, -1, 0, -1, -1, -1}));

    // A type past the table is treated as a locked skill without value, and unlike a real locked
    // skill it cannot be unlocked.
    const auto outside = static_cast<SkillTreeType>(10);
    EXPECT_EQ(skills().getCurrentLevelOfSkill(outside), -1);
    EXPECT_FLOAT_EQ(skills().getValueOfSkill(outside, 0), 0.0f);
    EXPECT_FLOAT_EQ(skills().getCurrentValueOfSkill(outside), 0.0f);
    EXPECT_FALSE(skills().upgradeSkill(outside));
    EXPECT_EQ(enum_to_string(outside), "Invalid animal");
    EXPECT_EQ(enum_to_string(SkillTreeType::BONUS_PENETRATE), "BONUS_PENETRATE");

    skills().init();  // the saved levels come back
    EXPECT_EQ(skills().getCurrentLevelOfSkill(SkillTreeType::BONUS_ATK), 2);
}

// An object where a list is expected leaves each level at -1. Unlocking, which works on a good
// save, is refused here, because a successful upgrade would write the slot and destroy the text
// that might still be recovered.
TEST_F(SkillManagerTest, ADamagedSaveLocksEverythingAndWritesNothing) {
    save().setString(SaveKey::SKILL_LEVELS, R"({"not": "a list"})");
    skills().init();
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_EQ(skills().getCurrentLevelOfSkill(SkillTreeType::BONUS_EXP), -1);
    EXPECT_FALSE(skills().upgradeSkill(SkillTreeType::BONUS_EXP));
    EXPECT_EQ(save().getString(SaveKey::SKILL_LEVELS, ""), R"({"not": "a list"})");
}

class PlayerManagerTest : public MetaFixture {
protected:
    static PlayerManager& player() { return *PlayerManager::getInstance(); }
};

TEST_F(PlayerManagerTest, StatsByLevelAndThePlayerOverride) {
    write("configs/character.json", R"({"default": {"atk": 10, "def": 3, "hp": 100, "arrow": 20,
        "level_up_stat": {"atk": 2, "hp": 10}, "ground": {"w": 1},
        "animation": {"name": "player", "bounding": ["head", "body"]}},
        "player": {"atk": 30}})");
    player().init();
    // "player" is laid over "default" for the stats, giving 30, while getDefaultConfig still shows
    // the 10 beneath it.
    EXPECT_EQ(player().getBaseStats().attack, 30);
    EXPECT_EQ(player().getDefaultConfig().at("atk").asInt(), 10);
    EXPECT_EQ(player().getAnimationInfo().name, "player");
    // The configuration has no skin, and an absent text reads as empty.
    EXPECT_EQ(player().getAnimationInfo().skin, "");
    EXPECT_EQ(player().getAnimationInfo().bounding, (std::vector<std::string>{"head", "body"}));

    write("configs/character.json", R"({"default": {"atk": 10, "level_up_stat": {"atk": 2}}})");
    player().init();
    // The attack is base plus level times step: 10 + 5 * 2 = 20 at level 5. The lowest int counts
    // as level 1 and gives 12, the highest as level 200 and gives 10 + 200 * 2 = 410. The lowest
    // int is written as a subtraction because 2147483648 does not fit an int before the minus sign
    // applies.
    struct Case {
        int level;
        int attack;
    };
    // A damaged save's level counts within 1 to 200 (the last two overflowed the sum before).
    for (const Case& c : {Case{1, 12}, Case{5, 20}, Case{-2147483647 - 1, 12}, Case{2147483647, 410}}) {
        // There is no init between the cases: getCurrentLevelStats has to take the level from the
        // save at the time of the call.
        save().setInt(SaveKey::PLAYER_LEVEL, c.level);
        EXPECT_EQ(player().getCurrentLevelStats().attack, c.attack);
        EXPECT_EQ(player().getCurrentLevelStats().extra, 0);
    }

    write("configs/character.json", R"({"player": {"atk": 5}})");
    player().init();
    EXPECT_EQ(player().getBaseStats().attack, 5);  // "player" alone still lays over an empty default
    EXPECT_TRUE(player().getDefaultConfig().empty());
    EXPECT_TRUE(player().getAnimationInfo().name.empty());
}

}  // namespace
