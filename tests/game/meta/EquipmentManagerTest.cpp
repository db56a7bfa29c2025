/*
 * Drives the equipment manager through a small written catalogue, from loading and stat growth to
 * upgrades, equipping and damaged input. Each test starts from the same files and wallet, with the
 * manager already loaded; tests that need another state replace the save or a file and load again,
 * because the manager is shared and picks up such changes in init(). Upgrades are checked from
 * three sides that must agree: the preview, the yes-or-no query and the result of the purchase
 * itself. Wallet and saved state are then read back to show what was paid and stored.
 */
#include "game/meta/EquipmentManager.h"

#include <gtest/gtest.h>

#include <string>

#include "MetaFixture.h"
#include "game/app/JSONParser.h"

namespace {

// A small catalogue with the cases that matter: the example item of the growth rule, an item whose
// rarity has no growth row, one without a rarity, and a round arrow given a polygon too.
class EquipmentManagerTest : public MetaFixture {
protected:
    // The files and the wallet come before init(), which reads the catalogues. Tests rely on these
    // exact numbers, so changing a price or stat here shifts expectations further down.
    void SetUp() override {
        MetaFixture::SetUp();
        // bow_01 has no speed_ratio of its own, so reading 8 from it proves the default was merged
        // in. In bow_02 the second effect has no type, and bow_09 has a rarity far past the growth
        // rows.
        write("configs/bows.json", R"({"default": {"atk": 10, "speed_ratio": 8},
            "config": {"bow_01": {"rarity": 0, "atk": 12},
                       "bow_02": {"rarity": 1, "atk": 20, "multiple_shot": 3, "splash_angle": 10,
                                  "effect": [{"type": 5, "value": 2.7, "time": 1.5}, {"value": 4}]},
                       "bow_09": {"rarity": 9, "atk": 5},
                       "bow_10": {"atk": 7}}})");
        write("configs/head_armors.json",
              R"({"default": {}, "config": {"hat_01": {"rarity": 0, "hp": 10, "def": 1}}})");
        write("configs/body_armors.json",
              R"({"default": {}, "config": {"armor_01": {"rarity": 0, "hp": 20, "arrow": 3}}})");
        write("configs/arrows.json",
              R"({"default": {"bullet_shape": [[0, 0], [10, 0], [10, 2]], "bullet_offset": [5, 6]},
            "config": {"arrow_01": {"rarity": 0, "atk": 2},
                       "arrow_02": {"rarity": 0, "bullet_radius": 4, "allow_stick": false, "tail_image": "tail_x"}}})");
        // Grade 0 has nine level prices, so its tenth level is free; grade 1 levels cost gems.
        write("configs/equipment_upgrade.json", R"({
            "stats_up": [[{"atk": 3}, {"atk": 3}], [{"hp": 5}], [{"hp": 5}], [{"atk": 1}]],
            "level_up": [{"currency": 0, "price": [10, 10, 10, 10, 10, 10, 10, 10, 10]},
                         {"currency": 1, "price": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1]},
                         {"currency": 0, "price": [5, 5, 5, 5, 5, 5, 5, 5, 5, 5]},
                         {"currency": 0, "price": [5, 5, 5, 5, 5, 5, 5, 5, 5, 5]},
                         {"currency": 0, "price": [5, 5, 5, 5, 5, 5, 5, 5, 5, 5]},
                         {"currency": 0, "price": [7, 7, 7, 7, 7, 7, 7, 7, 7, 7]}],
            "grade_up": [{"currency": 0, "price": 100, "item_cost": 1}, {"currency": 1, "price": 2, "item_cost": 1},
                         {"currency": 0, "price": 1, "item_cost": 0}, {"currency": 0, "price": 1, "item_cost": 0},
                         {"currency": 0, "price": 1, "item_cost": 0}]})");
        // Gold first, then gems: 1000 gold and 10 gems.
        setWallet(1000, 10);
        manager().init();
    }
    static EquipmentManager& manager() { return *EquipmentManager::getInstance(); }
    // Replaces the whole ownership record and reloads the manager, without which it would keep
    // working on the earlier state. The JSON is an array with one map of ids per kind, bows first.
    static void own(const std::string& json) {
        save().setString(SaveKey::OWNED_EQUIPMENT, json);
        manager().init();
    }
    // Asks the manager again on each call, so a check after an upgrade sees the new grade, level
    // and duplicates.
    static engine::ValueMap bowState() {
        return manager().getEquipmentSaveData("bow_01", EquipmentType::BOW);
    }
};

TEST_F(EquipmentManagerTest, AFreshSaveOwnsAndWearsTheStartingItems) {
    EXPECT_EQ(manager().getCurrentEquipItem(EquipmentType::BOW), "bow_01");
    EXPECT_EQ(manager().getCurrentEquipItem(EquipmentType::HEAD_ARMOR), "hat_01");
    EXPECT_EQ(manager().getCurrentEquipItem(EquipmentType::BODY_ARMOR), "armor_01");
    EXPECT_EQ(manager().getCurrentEquipItem(EquipmentType::ARROW), "arrow_01");
    // Nothing was saved beforehand, so the starting bow has to be granted by init() with the
    // default state.
    EXPECT_EQ(bowState(), EquipmentManager::getDefaultEquipmentSaveData());

    const WeaponInfo bow = manager().getCurrentWeapon();
    EXPECT_EQ(bow.id, "bow_01");
    EXPECT_EQ(bow.type, EquipmentType::BOW);
    EXPECT_EQ(bow.attack, 12);
    EXPECT_FLOAT_EQ(bow.speedRatio, 8.0f);  // from the kind's default
    EXPECT_EQ(manager().getCurrentHeadArmor().hp, 10);
    EXPECT_EQ(manager().getCurrentBodyArmor().arrow, 3);
    const ArrowInfo arrow = manager().getCurrentArrow();
    EXPECT_EQ(arrow.attack, 2);
    EXPECT_EQ(arrow.bulletShape.size(), 3u);
    EXPECT_EQ(arrow.bulletOffset, engine::Vec2(5, 6));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(EquipmentManagerTest, GrowthFollowsTheUpgradeStep) {
    // One lookup by id, grade and level with the attack and speed ratio it must give. The speed
    // ratio tells whether the kind's default was merged: 8 if so, 0 if not.
    struct Case {
        const char* id;
        int grade;
        int level;
        int attack;
        float speedRatio;
    };
    // The step is grade times 10 plus level, and the bows' growth row adds 3 attack per step.
    // Grade 1 level 4 is step 14, so 20 + 42 = 62. Grade 9 level 15 would be step 105 but stops at
    // 60, giving 12 + 180 = 192.
    const Case cases[] = {
        {"bow_02", 1, 4, 20 + 14 * 3, 8.0f},   // the worked example: step 14
        {"bow_01", 0, 10, 12 + 10 * 3, 8.0f},  // level 10 of grade 0 ...
        {"bow_01", 1, 0, 12 + 10 * 3, 8.0f},   // ... is the same step as level 0 of grade 1
        {"bow_01", 9, 15, 12 + 60 * 3, 8.0f},  // capped at step 60
        {"bow_01", -2, -3, 12, 8.0f},          // a damaged save grows nothing
        {"bow_09", 1, 1, 5, 8.0f},             // a rarity without a growth row: merged, not grown
        {"bow_10", 1, 1, 7, 0.0f},             // no rarity at all: the entry as it is
        {"bow_77", 2, 2, 10, 8.0f},            // not in the catalogue: the kind's default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " grade " + std::to_string(c.grade) + " level " +
                     std::to_string(c.level));
        const WeaponInfo bow = manager().getWeaponByName(c.id, c.grade, c.level);
        EXPECT_EQ(bow.attack, c.attack);
        EXPECT_FLOAT_EQ(bow.speedRatio, c.speedRatio);
    }
    // The default entry carries no id, so an empty id is how a caller can tell that the item was
    // not found, even though its stats are filled.
    EXPECT_EQ(manager().getWeaponByName("bow_77", 0, 0).id, "");
    // A kind outside the four gives the entry back untouched.
    const engine::Value entry = engine::Value(manager().getListItem(EquipmentType::BOW).at("bow_01"));
    EXPECT_EQ(manager().getUpgradedEquipmentConfig(entry, static_cast<EquipmentType>(7), 1, 1), entry);
    EXPECT_EQ(manager().getUpgradedEquipmentConfig(entry, EquipmentType::NONE, 1, 1), entry);
    // Armour grows by its own row: 10 hit points plus 2 steps of 5.
    EXPECT_EQ(manager().getArmorByName("hat_01", EquipmentType::HEAD_ARMOR, 0, 2).hp, 20);
    // A bow is not an armour kind, so the request yields a record of type NONE instead of a hat or
    // a bow.
    EXPECT_EQ(manager().getArmorByName("hat_01", EquipmentType::BOW, 0, 2).type, EquipmentType::NONE);
}

TEST_F(EquipmentManagerTest, RecordsReadEveryKey) {
    const WeaponInfo bow = manager().getWeaponByName("bow_02", 0, 0);
    EXPECT_EQ(bow.rarity, 1);
    EXPECT_EQ(bow.multipleShot, 3);
    EXPECT_FLOAT_EQ(bow.splashAngle, 10.0f);
    // The effect without a type is kept as NONE rather than dropped, so the list has as many
    // entries as the JSON.
    ASSERT_EQ(bow.effects.size(), 2u);
    EXPECT_EQ(bow.effects[0].type, EquipmentPassiveType::CRIT_CHANCE);
    EXPECT_EQ(bow.effects[0].value, 2);  // 2.7 truncated
    EXPECT_FLOAT_EQ(bow.effects[0].time, 1.5f);
    EXPECT_EQ(bow.effects[1].type, EquipmentPassiveType::NONE);
    // A bow that doesn't mention multiple_shot fires one arrow, not zero.
    EXPECT_EQ(manager().getWeaponByName("bow_01", 0, 0).multipleShot, 1);

    const ArrowInfo round = manager().getArrowByName("arrow_02", 0, 0);
    EXPECT_FLOAT_EQ(round.bulletRadius, 4.0f);
    EXPECT_TRUE(round.bulletShape.empty());  // the circle replaces the default's polygon
    EXPECT_FALSE(round.allowStick);
    EXPECT_EQ(round.tailImage, "tail_x");
    EXPECT_TRUE(manager().getArrowByName("arrow_01", 0, 0).allowStick);

    EXPECT_EQ(manager().getDefaultWeapon().attack, 10);
    // The default for body armour is an empty map, so the type must come from the requested kind
    // and not from the data.
    EXPECT_EQ(manager().getDefaultArmor(EquipmentType::BODY_ARMOR).type, EquipmentType::BODY_ARMOR);
}

TEST_F(EquipmentManagerTest, LevelsThenAGradeUpWithADuplicate) {
    // Nine purchases at 10 gold take the bow from level 0 to 9 and the wallet from 1000 to 910.
    for (int level = 0; level < 9; ++level)
        ASSERT_EQ(manager().upgradeEquipment("bow_01", EquipmentType::BOW), "success");
    EXPECT_EQ(Commons::getCurrentGold(), 1000 - 9 * 10);
    // The ninth price is the last: level 9 to 10 is free.
    EXPECT_EQ(manager().upgradeEquipment("bow_01", EquipmentType::BOW), "success");
    EXPECT_EQ(Commons::getCurrentGold(), 910);
    EXPECT_EQ(bowState().at("level").asInt(), 10);
    // Step 10, so 12 + 30 = 42. Kept for comparison after the grade-up, where grade 1 level 0 is
    // step 10 again.
    const int attackAtTen = manager().getCurrentWeapon().attack;

    // The grade-up needs a duplicate: refused without one, and nothing is paid.
    EXPECT_FALSE(manager().canUpgradeEquipment("bow_01", EquipmentType::BOW));
    // At level 10 the same call turns into a grade-up. The suffix 4 reports the missing duplicate;
    // gold would have been enough, with 910 against a price of 100.
    EXPECT_EQ(manager().upgradeEquipment("bow_01", EquipmentType::BOW), "not_enough_resource_4");
    EXPECT_EQ(Commons::getCurrentGold(), 910);

    // Giving an item that is already owned raises its duplicate count and leaves grade and level
    // alone.
    manager().unlockOrAddItem("bow_01", EquipmentType::BOW);
    EXPECT_EQ(bowState().at("duplicate").asInt(), 1);
    EXPECT_EQ(bowState().at("level").asInt(), 10);
    const EquipmentUpgradeInfo preview = manager().getEquipmentUpgradeInfo("bow_01", EquipmentType::BOW);
    EXPECT_EQ(preview.currency, 0);
    // No level is left in this grade, so the level price is 0 and only the grade-up costs apply:
    // one duplicate and 100 gold.
    EXPECT_EQ(preview.levelPrice, 0);
    EXPECT_EQ(preview.itemCost, 1);
    EXPECT_EQ(preview.gradePrice, 100);
    EXPECT_TRUE(manager().canUpgradeEquipment("bow_01", EquipmentType::BOW));
    EXPECT_EQ(manager().upgradeEquipment("bow_01", EquipmentType::BOW), "success");
    EXPECT_EQ(Commons::getCurrentGold(), 810);
    EXPECT_EQ(bowState().at("grade").asInt(), 1);
    EXPECT_EQ(bowState().at("level").asInt(), 0);
    // The duplicate is used up by the grade-up, and the level starts over at 0.
    EXPECT_EQ(bowState().at("duplicate").asInt(), 0);
    EXPECT_EQ(manager().getCurrentWeapon().attack, attackAtTen);  // a grade-up opens levels, adds nothing

    // Grade 1 levels are paid in gems; the preview says so.
    EXPECT_EQ(manager().getEquipmentUpgradeInfo("bow_01", EquipmentType::BOW).currency, 1);
    EXPECT_EQ(manager().upgradeEquipment("bow_01", EquipmentType::BOW), "success");
    EXPECT_EQ(Commons::getCurrentGem(), 9);

    // Everything went through to the save: a new start reads the same.
    manager().init();
    EXPECT_EQ(bowState().at("grade").asInt(), 1);
    EXPECT_EQ(bowState().at("level").asInt(), 1);
}

TEST_F(EquipmentManagerTest, RefusedUpgradesChangeNothing) {
    // A saved bow and a wallet, with the refusal they must produce. The preview lists currency,
    // level price, duplicate cost and grade price, in that order.
    struct Case {
        const char* label;
        const char* owned;  // the bow's saved state
        int gold;
        int gems;
        const char* result;
        bool can;
        EquipmentUpgradeInfo preview;
    };
    // Gold short means 9 gold against a price of 10. Gems short gets the suffix 2. A bow with
    // nothing left to buy, or with a grade or level out of range, gets the plain result and an
    // all-zero preview, so the result alone doesn't tell it from missing gold; the preview does.
    const Case cases[] = {
        {"gold short", R"({"grade": 0, "level": 3})", 9, 10, "not_enough_resource", false, {0, 10, 1, 100}},
        {"gems short", R"({"grade": 1, "level": 3})", 1000, 0, "not_enough_resource_2", false, {1, 1, 1, 2}},
        {"at the top",
         R"({"grade": 5, "level": 10, "duplicate": 9})",
         1000,
         10,
         "not_enough_resource",
         false,
         {0, 0, 0, 0}},
        {"top grade, can still level",
         R"({"grade": 5, "level": 3})",
         0,
         10,
         "not_enough_resource",
         false,
         {0, 7, 0, 0}},
        {"grade past the top",
         R"({"grade": 6, "level": 0})",
         1000,
         10,
         "not_enough_resource",
         false,
         {0, 0, 0, 0}},
        {"damaged level",
         R"({"grade": 0, "level": -1})",
         1000,
         10,
         "not_enough_resource",
         false,
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The other three kinds are left as empty maps, so the bow's state is the only thing
        // written.
        const std::string owned = std::string(R"([{"bow_01": )") + c.owned + "}, {}, {}, {}]";
        own(owned);
        setWallet(c.gold, c.gems);
        EXPECT_EQ(manager().canUpgradeEquipment("bow_01", EquipmentType::BOW), c.can);
        const EquipmentUpgradeInfo preview = manager().getEquipmentUpgradeInfo("bow_01", EquipmentType::BOW);
        EXPECT_EQ(preview.currency, c.preview.currency);
        EXPECT_EQ(preview.levelPrice, c.preview.levelPrice);
        EXPECT_EQ(preview.itemCost, c.preview.itemCost);
        EXPECT_EQ(preview.gradePrice, c.preview.gradePrice);
        EXPECT_EQ(manager().upgradeEquipment("bow_01", EquipmentType::BOW), c.result);
        EXPECT_EQ(Commons::getCurrentGold(), c.gold);
        EXPECT_EQ(Commons::getCurrentGem(), c.gems);
        // Both sides are parsed before comparing, so key order and spacing don't matter. Most rows
        // have no duplicate key, and a refusal must not add one either.
        EXPECT_EQ(JSONParser::valueFromString(save().getString(SaveKey::OWNED_EQUIPMENT, "")),
                  JSONParser::valueFromString(owned));
    }
    // At grade 5 below level 10 a level-up still goes through.
    own(R"([{"bow_01": {"grade": 5, "level": 3}}, {}, {}, {}])");
    // Exactly the price of a level at grade 5: having just enough is accepted and leaves 0.
    setWallet(7, 0);
    EXPECT_EQ(manager().upgradeEquipment("bow_01", EquipmentType::BOW), "success");
    EXPECT_EQ(Commons::getCurrentGold(), 0);
    // This arrow is neither owned nor in the catalogue, and the answer is an ordinary refusal.
    EXPECT_EQ(manager().upgradeEquipment("arrow_09", EquipmentType::ARROW), "not_enough_resource");
}

TEST_F(EquipmentManagerTest, EquippingGivingAndKindsOutOfRange) {
    // Only owned items can be worn. The refusal leaves the current bow in place.
    EXPECT_FALSE(manager().setEquipitem("bow_02", EquipmentType::BOW));
    EXPECT_EQ(manager().getCurrentEquipItem(EquipmentType::BOW), "bow_01");
    manager().unlockOrAddItem("bow_02", EquipmentType::BOW);
    // The first copy unlocks the item with a fresh state and does not count as a duplicate.
    EXPECT_EQ(manager().getEquipmentSaveData("bow_02", EquipmentType::BOW),
              EquipmentManager::getDefaultEquipmentSaveData());
    EXPECT_TRUE(manager().setEquipitem("bow_02", EquipmentType::BOW));
    EXPECT_EQ(save().getString(SaveKey::EQUIPPED_BOW, ""), "bow_02");
    EXPECT_EQ(manager().getCurrentWeapon().attack, 20);

    // An id the catalogue lacks is stored and resolves to the default.
    manager().unlockOrAddItem("bow_55", EquipmentType::BOW);
    EXPECT_TRUE(manager().setEquipitem("bow_55", EquipmentType::BOW));
    // Wearing it succeeds because ownership is what counts, not the catalogue; the stats then fall
    // back to the default, which has no id.
    EXPECT_EQ(manager().getCurrentWeapon().id, "");

    // Just outside the four kinds. Every query must answer with its empty value, an empty string,
    // false or an empty map, instead of indexing past the kinds.
    const auto outside = static_cast<EquipmentType>(4);
    EXPECT_EQ(manager().getCurrentEquipItem(outside), "");
    EXPECT_FALSE(manager().setEquipitem("bow_01", outside));
    EXPECT_TRUE(manager().getEquipmentSaveData("bow_01", outside).empty());
    EXPECT_TRUE(manager().getListItem(outside).empty());
    EXPECT_TRUE(manager().getItemListByRariry(0, outside).empty());
    EXPECT_TRUE(manager().getItemListByRariry(0, EquipmentType::NONE).empty());
    manager().unlockOrAddItem("bow_01", outside);  // nothing to give it to
    EXPECT_FALSE(manager().canUpgradeEquipment("bow_01", outside));

    // By rarity: an entry without one counts as 0; defaults are not consulted.
    const engine::ValueMap common = manager().getItemListByRariry(0, EquipmentType::BOW);
    EXPECT_EQ(common.size(), 2u);  // bow_01 and bow_10
    EXPECT_EQ(common.count("bow_10"), 1u);
    // The filter compares the stored number, so a rarity without a growth row can still be listed.
    EXPECT_EQ(manager().getItemListByRariry(9, EquipmentType::BOW).size(), 1u);
    EXPECT_EQ(manager().getRarityByNameType("bow_02", EquipmentType::BOW), 1);
    // An unknown id reports rarity 0, the same as a common item, so this call can't be used to
    // test whether an item exists.
    EXPECT_EQ(manager().getRarityByNameType("bow_77", EquipmentType::BOW), 0);
}

TEST_F(EquipmentManagerTest, ADamagedOrShortSaveKeepsTheItems) {
    own("{not json");
    // The set-up logged nothing, so this single line comes from the unreadable save.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(bowState(), EquipmentManager::getDefaultEquipmentSaveData());  // still owned

    // A save that lists fewer kinds: the missing kinds can still receive items.
    own(R"([{"bow_01": {"grade": 0, "level": 2}}])");
    manager().unlockOrAddItem("arrow_02", EquipmentType::ARROW);
    EXPECT_FALSE(manager().getEquipmentSaveData("arrow_02", EquipmentType::ARROW).empty());
    EXPECT_EQ(bowState().at("level").asInt(), 2);
}

TEST_F(EquipmentManagerTest, MissingFilesLogAndLeaveEmptyKinds) {
    // Cut-off JSON stands for an unreadable catalogue. The manager was already loaded with good
    // bows, so the checks also show that init() drops the old entries.
    folder->write("configs/bows.json", "[1, 2");
    manager().init();
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(manager().getListItem(EquipmentType::BOW).empty());
    // With the whole file unreadable there is no default to fall back on either, so the worn bow
    // becomes a zeroed record.
    EXPECT_EQ(manager().getCurrentWeapon().attack, 0);
    EXPECT_EQ(manager().getCurrentHeadArmor().hp, 10);  // the other kinds are unaffected
}

}  // namespace
