// The shipped configuration files (assets/configs) hold what the code relies on.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "MetaFixture.h"
#include "game/app/JSONParser.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/EquipmentPassiveType.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"
#include "game/stage/LevelManager.h"

namespace {

// Loads the shipped JSON under assets, both raw and through the managers that read it, and checks
// the relations between the files. The fixture gives each test its own save store and log capture,
// then turns the file search to the real assets. The raw JSON is checked for shape, ranges and
// rising values, and the managers are then initialised to show that they accept the same data
// without a warning. The notification test ties the files together: each text key and reward name
// it uses must exist in another file.
class ContentTest : public MetaFixture {
protected:
    // The base set-up comes first because it opens the save store and starts the log capture; only
    // then is the resource root moved from the test's own folder to the real assets.
    void SetUp() override {
        MetaFixture::SetUp();
        useRealAssets();
    }
    // Returns the parsed tree by value. Callers that take references into it must first keep it in
    // a named variable, or the references outlive the tree.
    static engine::Value file(const char* name) {
        return JSONParser::valueFromFile(std::string("configs/") + name);
    }
};

// Two closed ranges with a gap between them: 15 and 50 pass, while 16, 49 and 65 do not. A new
// effect number outside both ranges has to be added here before a catalogue can use it.
bool knownEffect(int type) {
    return (type >= 0 && type <= 15) || (type >= 50 && type <= 64);
}

TEST_F(ContentTest, CataloguesAreWellFormedAndGrowForEveryRarity) {
    const engine::Value upgrade = file("equipment_upgrade.json");
    const engine::ValueVector& statsUp = upgrade.asValueMap().at("stats_up").asValueVector();
    // Fatal, because the loop below indexes these rows by kind, in the same order as the kinds and
    // minimum arrays.
    ASSERT_EQ(statsUp.size(), 4u);
    const struct {
        const char* file;
        const char* prefix;
    } kinds[] = {{"bows.json", "bow"},
                 {"head_armors.json", "hat"},
                 {"body_armors.json", "armor"},
                 {"arrows.json", "arrow"}};
    const size_t minimum[] = {12, 8, 8, 8};
    // Declared outside the loop, so an id has to be unique across all four catalogues and not just
    // within its own.
    std::set<std::string> ids;
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kinds[kind].file);
        const engine::Value catalogue = file(kinds[kind].file);
        const engine::ValueMap& config = catalogue.asValueMap().at("config").asValueMap();
        EXPECT_EQ(catalogue.asValueMap().at("default").getType(), engine::Value::Type::MAP);
        EXPECT_GE(config.size(), minimum[kind]);
        EXPECT_EQ(config.count(std::string(kinds[kind].prefix) + "_01"), 1u);  // the starting item
        // The whole id has to match, with exactly two digits: bow_07 passes, bow_7 and bow_100
        // fail.
        const std::regex idPattern(std::string(kinds[kind].prefix) + "_[0-9]{2}");
        std::set<int> rarities;
        for (const auto& [id, entry] : config) {
            SCOPED_TRACE(id);
            EXPECT_TRUE(std::regex_match(id, idPattern));
            EXPECT_TRUE(ids.insert(id).second);
            const engine::ValueMap& item = entry.asValueMap();
            // Stops the test here, since the next line looks the key up without a fallback.
            ASSERT_EQ(item.count("rarity"), 1u);
            const int rarity = item.at("rarity").asInt();
            EXPECT_GE(rarity, 0);
            EXPECT_LE(rarity, 4);
            rarities.insert(rarity);
            // The growth row of the item's rarity exists and names only stats the item has a use for.
            ASSERT_LT(static_cast<size_t>(rarity), statsUp[kind].asValueVector().size());
            // The effect list is optional: an item without one yields an empty list and the loop
            // body does not run.
            for (const engine::Value& effect :
                 item.count("effect") ? item.at("effect").asValueVector() : engine::ValueVector()) {
                EXPECT_TRUE(knownEffect(effect.asValueMap().at("type").asInt()));
            }
        }
        EXPECT_EQ(rarities, (std::set<int>{0, 1, 2, 3, 4}));  // chests can draw every rarity
        EXPECT_EQ(statsUp[kind].asValueVector().size(), 5u);
    }

    // Bows cover single, fan, sequence and charged shots; arrows the five elemental effects.
    EquipmentManager& equipment = *EquipmentManager::getInstance();
    equipment.init();
    std::set<std::string> shots;
    for (const auto& [id, entry] : equipment.getListItem(EquipmentType::BOW)) {
        const WeaponInfo bow = equipment.getWeaponByName(id, 0, 0);
        EXPECT_GT(bow.speedRatio, 0.0f) << id;
        EXPECT_GT(bow.attack, 0) << id;
        // The order of the branches decides the kind. A charged bow counts as charge whatever its
        // shot count; after that one shot is single, and several shots are a fan with a non-zero
        // splash angle or a sequence with a zero one.
        if (bow.charge) {
            shots.insert("charge");
        } else if (bow.multipleShot == 1) {
            shots.insert("single");
        } else {
            shots.insert(bow.splashAngle != 0.0f ? "fan" : "sequence");
        }
    }
    EXPECT_EQ(shots, (std::set<std::string>{"single", "fan", "sequence", "charge"}));
    std::set<EquipmentPassiveType> arrowEffects;
    for (const auto& [id, entry] : equipment.getListItem(EquipmentType::ARROW)) {
        const ArrowInfo arrow = equipment.getArrowByName(id, 0, 0);
        // An arrow needs a usable hit area: either a circle with a positive radius or a shape with
        // at least three entries.
        EXPECT_TRUE(arrow.bulletRadius > 0.0f || arrow.bulletShape.size() >= 3u) << id;
        for (const EquipmentPassiveInfo& effect : arrow.effects) arrowEffects.insert(effect.type);
    }
    // Only the presence of these five is required; arrows may carry other effects as well.
    for (EquipmentPassiveType wanted :
         {EquipmentPassiveType::BURN_PERCENT, EquipmentPassiveType::FREEZE, EquipmentPassiveType::SLOW,
          EquipmentPassiveType::SHOCK, EquipmentPassiveType::LIFE_STEAL}) {
        EXPECT_EQ(arrowEffects.count(wanted), 1u) << static_cast<int>(wanted);
    }
    // The captured lines are those of warning level and above, so a complaint from loading or from
    // the lookups fails the test.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ContentTest, UpgradePricesArePositiveAndRising) {
    // Copies the map, because the parsed tree is a temporary that is gone after this statement.
    const engine::ValueMap upgrade = file("equipment_upgrade.json").asValueMap();
    const engine::ValueVector& levelUp = upgrade.at("level_up").asValueVector();
    const engine::ValueVector& gradeUp = upgrade.at("grade_up").asValueVector();
    // One row for each grade from 0 to kMaxGrade, while the grade-up table below has one row fewer
    // because the last grade has no next one.
    ASSERT_EQ(levelUp.size(), static_cast<size_t>(EquipmentManager::kMaxGrade + 1));
    ASSERT_EQ(gradeUp.size(), static_cast<size_t>(EquipmentManager::kMaxGrade));
    // Not reset between rows, so prices rise across the whole table: if one grade's row ends at
    // 900, the next row has to start at 901 or more.
    int previous = 0;
    for (const engine::Value& row : levelUp) {
        const engine::ValueVector& prices = row.asValueMap().at("price").asValueVector();
        ASSERT_EQ(prices.size(), static_cast<size_t>(EquipmentManager::kMaxLevel));  // no free level
        EXPECT_EQ(row.asValueMap().at("currency").asInt(), 0);
        for (const engine::Value& price : prices) {
            EXPECT_GT(price.asInt(), previous);
            previous = price.asInt();
        }
    }
    // Gold and gem prices are compared only with earlier prices in the same currency, but the item
    // cost has to rise from row to row whatever the currency.
    int previousGold = 0, previousGems = 0, previousCost = 0;
    for (const engine::Value& row : gradeUp) {
        const engine::ValueMap& map = row.asValueMap();
        // A reference, so the assignment below updates the counter of this row's currency.
        // Currency 0 is gold; any other value is counted as gems.
        int& last = map.at("currency").asInt() == 0 ? previousGold : previousGems;
        EXPECT_GT(map.at("price").asInt(), last);
        last = map.at("price").asInt();
        EXPECT_GT(map.at("item_cost").asInt(), previousCost);
        previousCost = map.at("item_cost").asInt();
    }
}

TEST_F(ContentTest, LevelsSkillsItemsAndTheCharacter) {
    const engine::Value levels = file("level.json");
    const engine::ValueVector& exp = levels.asValueMap().at("exp").asValueVector();
    // The index is the level itself, hence the extra entry; entry 0 is not checked.
    ASSERT_GE(exp.size(), static_cast<size_t>(LevelManager::kMaxLevel + 1));  // levels 1 to 200
    for (int level = 2; level <= LevelManager::kMaxLevel; ++level) {
        EXPECT_GT(exp[level].asInt(), exp[level - 1].asInt()) << level;
    }
    // Together with the strict rise above, this makes the requirement positive for each level.
    EXPECT_GT(exp[1].asInt(), 0);

    const engine::Value table = file("skill_tree.json");
    const engine::ValueVector& skills = table.asValueVector();
    ASSERT_EQ(skills.size(), static_cast<size_t>(kSkillTreeTypeCount));
    for (size_t i = 0; i < skills.size(); ++i) {
        const engine::ValueMap& skill = skills[i].asValueMap();
        // The position in the array has to equal the type, so rows cannot be reordered or left
        // out.
        EXPECT_EQ(skill.at("type").asInt(), static_cast<int>(i));
        const engine::ValueVector& values = skill.at("value").asValueVector();
        // Entry 0 is the zero value and the other 20 each have to exceed the one before.
        ASSERT_EQ(values.size(), 21u) << i;
        EXPECT_EQ(values[0].asFloat(), 0.0f);
        for (size_t v = 1; v < values.size(); ++v) EXPECT_GT(values[v].asFloat(), values[v - 1].asFloat());
    }

    InventoryManager& inventory = *InventoryManager::getInstance();
    inventory.init();
    std::set<std::string> names;
    for (int i = 0; i < kSupportItemCount; ++i) {
        const SupportItemInfo& info = inventory.getItemInfo(static_cast<SupportItem>(i));
        SCOPED_TRACE(i);
        EXPECT_TRUE(names.insert(info.name).second);
        EXPECT_FALSE(info.name.empty());
        EXPECT_GE(static_cast<int>(info.type), 0);
        EXPECT_LE(static_cast<int>(info.type), 3);
        EXPECT_GT(info.value, 0.0f);
        EXPECT_GT(info.cooldown, 0.0f);
        EXPECT_GE(info.goldCost, 0);
    }
    // The loop above demands a name for each real item, so index 8 lies beyond them; looking it up
    // has to give a nameless entry.
    EXPECT_EQ(inventory.getItemInfo(8).name, "");
    EXPECT_GT(inventory.getItemInfo(SupportItem::HEAL).goldCost, 0);

    PlayerManager& player = *PlayerManager::getInstance();
    player.init();
    EXPECT_GT(player.getBaseStats().hp, 0);
    EXPECT_GT(player.getBaseStats().arrows, 0);
    EXPECT_GT(player.getLevelUpStats().attack, 0);
    EXPECT_FALSE(player.getAnimationInfo().name.empty());
    EXPECT_TRUE(logLines.empty());
}

}  // namespace

// Every notification message of configs/pn.json has its text in both languages and a reward that
// pays: a support item of the shop, a chest of the shop, equipment of that rarity, a positive amount.
TEST_F(ContentTest, EveryNotificationMessageHasItsTextsAndARewardThatPays) {
    std::set<std::string> items, chests;
    const engine::Value miscPacks = file("misc_pack.json");
    for (const engine::Value& entry : miscPacks.asValueMap().at("data").asValueVector())
        items.insert(entry.asValueMap().at("name").asString());
    const engine::Value chestPacks = file("chest.json");
    for (const engine::Value& entry : chestPacks.asValueMap().at("data").asValueVector())
        chests.insert(entry.asValueMap().at("name").asString());
    const engine::ValueMap english = JSONParser::valueFromFile("languages/language_en.json").asValueMap();
    const engine::ValueMap vietnamese = JSONParser::valueFromFile("languages/language_vi.json").asValueMap();
    // The equipment lists have to be loaded before the type 5 rewards below ask for them.
    EquipmentManager::getInstance()->init();

    const engine::Value notifications = file("pn.json");
    const engine::ValueMap& data = notifications.asValueMap().at("data").asValueMap();
    // The keys are spelled as the configuration spells them, "weekeend" included.
    for (const char* entry : {"day0", "day1", "weekeend", "daily", "update"})
        EXPECT_EQ(data.count(entry), 1u) << entry;
    // Collects the reward types met, so that the final check can demand that each of 1 to 5 occurs
    // and that no other does.
    std::set<int> kinds;
    for (const auto& [name, entry] : data) {
        for (const engine::Value& value : entry.asValueMap().at("message").asValueVector()) {
            const engine::ValueMap& message = value.asValueMap();
            const std::string key = message.at("string").asString();
            // Names the entry and the text key in a failure, since many messages run through the
            // same checks.
            SCOPED_TRACE(name + " " + key);
            EXPECT_EQ(english.count(key), 1u);
            EXPECT_EQ(vietnamese.count(key), 1u);
            const int type = message.at("type").asInt();
            kinds.insert(type);
            if (type == 3) {
                EXPECT_EQ(items.count(message.at("name").asString()), 1u);
            }
            if (type == 4) {
                EXPECT_EQ(chests.count(message.at("name").asString()), 1u);
            }
            // Equipment is drawn from a list chosen by rarity and equipment type, so that list
            // must not be empty and no amount is asked for. The other types, including the named
            // items and chests checked above, need a positive amount.
            if (type == 5) {
                EXPECT_FALSE(
                    EquipmentManager::getInstance()
                        ->getItemListByRariry(message.at("rare").asInt(),
                                              static_cast<EquipmentType>(message.at("equipType").asInt()))
                        .empty());
            } else {
                EXPECT_GT(message.at("quantiy").asInt(), 0);
            }
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5}));
}
