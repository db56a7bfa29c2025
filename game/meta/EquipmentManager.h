// The keeper of everything the player wears or shoots with: the catalogues of the four kinds, the
// owned items with their level, grade and duplicates (save slot OWNED_EQUIPMENT), the equipped item
// of each kind, stat growth by level and grade, and upgrades paid from the wallet. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "game/meta/ArmorInfo.h"
#include "game/meta/ArrowInfo.h"
#include "game/meta/EquipmentPassiveInfo.h"
#include "game/meta/EquipmentType.h"
#include "game/meta/EquipmentUpgradeInfo.h"
#include "game/meta/WeaponInfo.h"
#include "platform/engine/Value.h"

class EquipmentManager {
public:
    // Created on first call, never destroyed.
    static EquipmentManager* getInstance();

    // Reads the equipped ids and owned items from the save and the five configuration files.
    // Start-up and after a save reset. A missing or malformed file logs one line and counts as empty.
    virtual void init();
    // Back to nothing read (tests): no catalogue, nothing owned or equipped.
    void resetForTesting();

    // Levels run 0 to kMaxLevel inside a grade, grades 0 to kMaxGrade.
    static constexpr int kMaxLevel = 10;
    static constexpr int kMaxGrade = 5;
    // The owned-items text of a new save: the four starting items at grade 0, level 0.
    static const char* const kStartingEquipment;

    // The equipped item's id; empty for a kind outside 0 to 3.
    std::string getCurrentEquipItem(EquipmentType type) const;
    // Equips an owned item (written to the kind's save slot); false, changing nothing, otherwise.
    bool setEquipitem(const std::string& id, EquipmentType type);
    // Whether the player owns the item (its state may still be empty: every key reads as 0).
    bool isOwned(const std::string& id, EquipmentType type) const { return ownedState(id, type) != nullptr; }
    // A copy of the owned item's {"duplicate", "grade", "level"}; empty when not owned.
    engine::ValueMap getEquipmentSaveData(const std::string& id, EquipmentType type) const;
    // The kind's catalogue (id -> raw entry); an empty map for a kind outside 0 to 3.
    const engine::ValueMap& getListItem(EquipmentType type) const;

    // The equipped item of each kind at its saved grade and level; the kind's default when the
    // catalogue lacks the id or the saved grade is negative.
    WeaponInfo getCurrentWeapon() const;
    ArmorInfo getCurrentHeadArmor() const;
    ArmorInfo getCurrentBodyArmor() const;
    ArrowInfo getCurrentArrow() const;

    // Any catalogue item at a given grade and level (the armory's preview).
    WeaponInfo getWeaponByName(const std::string& id, int grade, int level) const;
    ArmorInfo getArmorByName(const std::string& id, EquipmentType type, int grade, int level) const;
    ArrowInfo getArrowByName(const std::string& id, int grade, int level) const;

    // A kind's "default" entry as a record with an empty id and no growth.
    WeaponInfo getDefaultWeapon() const;
    ArrowInfo getDefaultArrow() const;
    // An empty armor record carrying the kind.
    ArmorInfo getDefaultArmor(EquipmentType type) const;

    // Fill a record from one value map by the catalogue keys (no defaults, no growth). Enemies use
    // the weapon and arrow loaders for their own entries.
    static WeaponInfo loadWeaponFromValue(const engine::Value& value, const std::string& id);
    static ArmorInfo loadArmorFromValue(const engine::Value& value, EquipmentType type,
                                        const std::string& id);
    static ArrowInfo loadArrowFromValue(const engine::Value& value, const std::string& id);
    static std::vector<EquipmentPassiveInfo> loadEffectInfoFromValue(const engine::Value& value);

    // The entry merged over its kind's "default" and grown by its upgrade step. Unchanged when the
    // kind has no growth row or the entry no rarity; merged but not grown when the rarity is not a
    // row of the kind's "stats_up".
    engine::Value getUpgradedEquipmentConfig(const engine::Value& value, EquipmentType type, int grade,
                                             int level) const;
    // Each increment's key becomes its value + steps x increment (or the increment when missing).
    static void addUpgradeDataToConfig(engine::ValueMap& config, const engine::ValueMap& increments,
                                       int steps);
    // The upgrade step of a level and grade: min(level, 10) + 10 x min(grade, 5), never below 0.
    static int upgradeSteps(int grade, int level);

    static int getRarity(const engine::ValueMap& map);  // -1 when absent
    static int getAttack(const engine::ValueMap& map);
    static int getHp(const engine::ValueMap& map);
    static int getDef(const engine::ValueMap& map);
    static int getArrow(const engine::ValueMap& map);

    // The raw entry's rarity; 0 when the item or the key is missing (defaults are not consulted).
    int getRarityByNameType(const std::string& id, EquipmentType type) const;
    // Every item of the kind with that rarity (id -> entry); an entry without a rarity counts as 0.
    engine::ValueMap getItemListByRariry(int rarity, EquipmentType type);

    // Gives one copy: a new item at grade 0, level 0, or one more duplicate of an owned one.
    void unlockOrAddItem(const std::string& id, EquipmentType type);
    static engine::ValueMap getDefaultEquipmentSaveData();

    // Whether the next upgrade (level-up below level 10, grade-up at 10) can be paid now.
    bool canUpgradeEquipment(const std::string& id, EquipmentType type) const;
    // Performs it: "success", or the language key of what is missing ("not_enough_resource" gold or
    // top reached, "not_enough_resource_2" gems, "not_enough_resource_4" duplicates); nothing changes then.
    std::string upgradeEquipment(const std::string& id, EquipmentType type);
    EquipmentUpgradeInfo getEquipmentUpgradeInfo(const std::string& id, EquipmentType type) const;

protected:
    EquipmentManager() = default;
    virtual ~EquipmentManager() = default;

private:
    bool isLoaded() const;
    const engine::ValueMap* catalogueEntry(const std::string& id, EquipmentType type) const;
    engine::ValueMap* ownedState(const std::string& id, EquipmentType type);
    const engine::ValueMap* ownedState(const std::string& id, EquipmentType type) const;
    const engine::ValueMap* upgradeRow(const engine::ValueVector& rows, int grade) const;
    void saveOwned();

    std::string _equipped[kEquipmentTypeCount];
    engine::ValueVector _configs;   // one "config" map per kind
    engine::ValueVector _defaults;  // one "default" map per kind
    engine::ValueVector _statsUp;
    engine::ValueVector _levelUp;
    engine::ValueVector _gradeUp;
    engine::ValueVector _owned;  // one map per kind: id -> state
};
