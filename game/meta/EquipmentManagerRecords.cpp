// EquipmentManager: turning catalogue entries into stat records, and growth by level and grade.
#include <algorithm>
#include <climits>

#include "game/app/Utils.h"
#include "game/meta/EquipmentManager.h"

namespace {

// A key with a null value counts as absent, the same as one left out.
bool has(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() && !it->second.isNull();
}

// NONE (-1) becomes the largest size_t here, so check a caller's kind with isEquipmentType or
// against the list size before using the result as an index.
size_t slot(EquipmentType type) {
    return static_cast<size_t>(static_cast<int>(type));
}

}  // namespace

// A missing rarity gives -1 and not 0, since 0 is the first growth row; getUpgradedEquipmentConfig
// takes the negative as no growth.
int EquipmentManager::getRarity(const engine::ValueMap& map) {
    return Utils::getInt(map, "rarity", -1);
}
int EquipmentManager::getAttack(const engine::ValueMap& map) {
    return Utils::getInt(map, "atk", 0);
}
int EquipmentManager::getHp(const engine::ValueMap& map) {
    return Utils::getInt(map, "hp", 0);
}
int EquipmentManager::getDef(const engine::ValueMap& map) {
    return Utils::getInt(map, "def", 0);
}
int EquipmentManager::getArrow(const engine::ValueMap& map) {
    return Utils::getInt(map, "arrow", 0);
}

// Gives one record per list entry, in order; an entry without a type still gets one, as NONE (-1).
std::vector<EquipmentPassiveInfo> EquipmentManager::loadEffectInfoFromValue(const engine::Value& value) {
    std::vector<EquipmentPassiveInfo> effects;
    for (const engine::Value& entry : value.asValueVector()) {
        const engine::ValueMap& map = entry.asValueMap();
        EquipmentPassiveInfo effect;
        effect.type = static_cast<EquipmentPassiveType>(Utils::getInt(map, "type", -1));
        effect.value = Utils::getInt(map, "value", 0);  // truncated toward zero: 2.7 is 2
        effect.time = Utils::getFloat(map, "time", 0.0f);
        effects.push_back(effect);
    }
    return effects;
}

// Copies numbers as they stand: getUpgradedEquipmentConfig has to add growth to the map
// beforehand. The id comes from the caller because the catalogue keeps it as the entry's key.
WeaponInfo EquipmentManager::loadWeaponFromValue(const engine::Value& value, const std::string& id) {
    const engine::ValueMap& map = value.asValueMap();
    WeaponInfo weapon;
    weapon.type = EquipmentType::BOW;
    weapon.id = id;
    weapon.rarity = getRarity(map);
    weapon.shotType = Utils::getInt(map, "shot_type", 0);
    weapon.attack = getAttack(map);
    weapon.multipleShot = Utils::getInt(map, "multiple_shot", 1);
    weapon.speedRatio = Utils::getFloat(map, "speed_ratio", 0.0f);
    weapon.splashAngle = Utils::getFloat(map, "splash_angle", 0.0f);
    weapon.charge = Utils::getBool(map, "charge", false);
    auto effects = map.find("effect");
    if (effects != map.end()) weapon.effects = loadEffectInfoFromValue(effects->second);
    return weapon;
}

// Head and body armor use the same keys, so the caller has to say which kind this is.
ArmorInfo EquipmentManager::loadArmorFromValue(const engine::Value& value, EquipmentType type,
                                               const std::string& id) {
    const engine::ValueMap& map = value.asValueMap();
    ArmorInfo armor;
    armor.type = type;
    armor.id = id;
    armor.rarity = getRarity(map);
    armor.hp = getHp(map);
    armor.arrow = getArrow(map);
    armor.def = getDef(map);
    auto effects = map.find("effect");
    if (effects != map.end()) armor.effects = loadEffectInfoFromValue(effects->second);
    return armor;
}

ArrowInfo EquipmentManager::loadArrowFromValue(const engine::Value& value, const std::string& id) {
    const engine::ValueMap& map = value.asValueMap();
    ArrowInfo arrow;
    arrow.type = EquipmentType::ARROW;
    arrow.id = id;
    arrow.rarity = getRarity(map);
    arrow.attack = getAttack(map);
    arrow.arrow = getArrow(map);
    auto shape = map.find("bullet_shape");
    if (shape != map.end()) arrow.bulletShape = Utils::vectorPointFromValue(shape->second);
    arrow.tailImage = Utils::getString(map, "tail_image", "");
    arrow.allowStick = Utils::getBool(map, "allow_stick", true);
    // Has to follow the reading of the shape, or the polygon would survive the clear. A null
    // radius leaves the polygon in place.
    if (has(map, "bullet_radius")) {
        // A round arrow: its circle replaces any polygon given with it.
        arrow.bulletRadius = Utils::getFloat(map, "bullet_radius", 0.0f);
        arrow.bulletShape.clear();
    }
    auto offset = map.find("bullet_offset");
    if (offset != map.end()) arrow.bulletOffset = Utils::pointFromValue(offset->second);
    auto effects = map.find("effect");
    if (effects != map.end()) arrow.effects = loadEffectInfoFromValue(effects->second);
    return arrow;
}

// Puts grade and level on one scale where a grade is worth kMaxLevel steps, so a grade-up that
// resets the level to 0 keeps the total. Were kMaxLevel 10, grade 2 at level 3 would give 3 + 10 x
// 2 = 23. Clamping first keeps a damaged save from producing negative steps or steps past the top.
int EquipmentManager::upgradeSteps(int grade, int level) {
    return std::max(0, std::min(level, kMaxLevel)) + kMaxLevel * std::max(0, std::min(grade, kMaxGrade));
}

// Changes config in place, so pass a copy, and once: a second call would add the growth again. A
// number becomes base + steps x increment, so atk 20 with increment 3 and 5 steps ends at 35.
void EquipmentManager::addUpgradeDataToConfig(engine::ValueMap& config, const engine::ValueMap& increments,
                                              int steps) {
    for (const auto& [key, increment] : increments) {
        auto it = config.find(key);
        if (it != config.end() && !it->second.isNull()) {
            // Uses 64 bits because steps x increment can leave the int range before the clamp
            // brings the sum back.
            const long long grown = static_cast<long long>(it->second.asInt()) +
                                    static_cast<long long>(steps) * increment.asInt();
            it->second = engine::Value(static_cast<int>(std::clamp<long long>(grown, INT_MIN, INT_MAX)));
        } else {
            // With no base to grow, the increment is stored as it is, not times steps: 3 stays 3
            // at step 0 and at step 20.
            config[key] = increment;
        }
    }
}

// Works in a fixed order on a copy of the kind's defaults: merge the item's entry, pick the growth
// row by rarity, then add growth. Growth comes last so that it builds on the item's own numbers.
engine::Value EquipmentManager::getUpgradedEquipmentConfig(const engine::Value& value, EquipmentType type,
                                                           int grade, int level) const {
    if (!isEquipmentType(type) || slot(type) >= _statsUp.size() || slot(type) >= _defaults.size())
        return value;
    engine::ValueMap merged = _defaults[slot(type)].asValueMap();
    Utils::setAdditionalData(merged, value.asValueMap());
    const int rarity = getRarity(merged);
    const engine::ValueVector& rows = _statsUp[slot(type)].asValueVector();
    // These cases return the entry as it came in, without the defaults, while the next check
    // returns the merged map.
    if (rarity < 0 || rows.empty()) return value;
    // A rarity past the kind's growth rows keeps the item as it is rather than read past the table.
    if (static_cast<size_t>(rarity) >= rows.size()) return engine::Value(std::move(merged));
    addUpgradeDataToConfig(merged, rows[static_cast<size_t>(rarity)].asValueMap(),
                           upgradeSteps(grade, level));
    return engine::Value(std::move(merged));
}

// Gives a blank record before the tables are loaded and the default weapon for an unknown id;
// neither carries the requested id.
WeaponInfo EquipmentManager::getWeaponByName(const std::string& id, int grade, int level) const {
    if (!isLoaded()) return WeaponInfo();
    const engine::ValueMap* entry = catalogueEntry(id, EquipmentType::BOW);
    if (entry == nullptr) return getDefaultWeapon();
    return loadWeaponFromValue(
        getUpgradedEquipmentConfig(engine::Value(*entry), EquipmentType::BOW, grade, level), id);
}

// A kind other than head or body armor gives a blank record before any lookup.
ArmorInfo EquipmentManager::getArmorByName(const std::string& id, EquipmentType type, int grade,
                                           int level) const {
    if (!isLoaded() || (type != EquipmentType::HEAD_ARMOR && type != EquipmentType::BODY_ARMOR))
        return ArmorInfo();
    const engine::ValueMap* entry = catalogueEntry(id, type);
    if (entry == nullptr) return getDefaultArmor(type);
    return loadArmorFromValue(getUpgradedEquipmentConfig(engine::Value(*entry), type, grade, level), type,
                              id);
}

ArrowInfo EquipmentManager::getArrowByName(const std::string& id, int grade, int level) const {
    if (!isLoaded()) return ArrowInfo();
    const engine::ValueMap* entry = catalogueEntry(id, EquipmentType::ARROW);
    if (entry == nullptr) return getDefaultArrow();
    return loadArrowFromValue(
        getUpgradedEquipmentConfig(engine::Value(*entry), EquipmentType::ARROW, grade, level), id);
}

WeaponInfo EquipmentManager::getDefaultWeapon() const {
    if (!isLoaded()) return WeaponInfo();
    return loadWeaponFromValue(_defaults[slot(EquipmentType::BOW)], "");
}

ArrowInfo EquipmentManager::getDefaultArrow() const {
    if (!isLoaded()) return ArrowInfo();
    return loadArrowFromValue(_defaults[slot(EquipmentType::ARROW)], "");
}

// Reads nothing from _defaults, unlike the weapon and arrow versions, so it also works before
// loading; just the kind is set.
ArmorInfo EquipmentManager::getDefaultArmor(EquipmentType type) const {
    ArmorInfo armor;
    armor.type = type;
    return armor;
}

// Looks up the saved state of the equipped id. A negative grade selects the default weapon; a
// missing one counts as 0. The level needs no check, as upgradeSteps clamps it.
WeaponInfo EquipmentManager::getCurrentWeapon() const {
    const std::string& id = _equipped[slot(EquipmentType::BOW)];
    const engine::ValueMap state = getEquipmentSaveData(id, EquipmentType::BOW);
    const int grade = Utils::getInt(state, "grade", 0);
    if (grade < 0) return getDefaultWeapon();
    return getWeaponByName(id, grade, Utils::getInt(state, "level", 0));
}

ArmorInfo EquipmentManager::getCurrentHeadArmor() const {
    const std::string& id = _equipped[slot(EquipmentType::HEAD_ARMOR)];
    const engine::ValueMap state = getEquipmentSaveData(id, EquipmentType::HEAD_ARMOR);
    const int grade = Utils::getInt(state, "grade", 0);
    if (grade < 0) return getDefaultArmor(EquipmentType::HEAD_ARMOR);
    return getArmorByName(id, EquipmentType::HEAD_ARMOR, grade, Utils::getInt(state, "level", 0));
}

ArmorInfo EquipmentManager::getCurrentBodyArmor() const {
    const std::string& id = _equipped[slot(EquipmentType::BODY_ARMOR)];
    const engine::ValueMap state = getEquipmentSaveData(id, EquipmentType::BODY_ARMOR);
    const int grade = Utils::getInt(state, "grade", 0);
    if (grade < 0) return getDefaultArmor(EquipmentType::BODY_ARMOR);
    return getArmorByName(id, EquipmentType::BODY_ARMOR, grade, Utils::getInt(state, "level", 0));
}

ArrowInfo EquipmentManager::getCurrentArrow() const {
    const std::string& id = _equipped[slot(EquipmentType::ARROW)];
    const engine::ValueMap state = getEquipmentSaveData(id, EquipmentType::ARROW);
    const int grade = Utils::getInt(state, "grade", 0);
    if (grade < 0) return getDefaultArrow();
    return getArrowByName(id, grade, Utils::getInt(state, "level", 0));
}

// Returns 0 for an unknown id as well as for an entry without a rarity, so 0 is no proof that the
// item exists.
int EquipmentManager::getRarityByNameType(const std::string& id, EquipmentType type) const {
    const engine::ValueMap* entry = catalogueEntry(id, type);
    return entry != nullptr ? Utils::getInt(*entry, "rarity", 0) : 0;
}

// Also writes rarity 0 into catalogue entries that lack one, so later reads of those entries find
// 0.
engine::ValueMap EquipmentManager::getItemListByRariry(int rarity, EquipmentType type) {
    engine::ValueMap result;
    if (!isEquipmentType(type) || slot(type) >= _configs.size()) return result;
    for (auto& [id, entry] : _configs[slot(type)].asValueMap()) {
        engine::ValueMap& map = entry.asValueMap();
        // Has to run before the comparison, where operator[] would insert an empty value for a
        // missing key.
        if (!has(map, "rarity")) map["rarity"] = engine::Value(0);
        if (map["rarity"].asInt() == rarity) result.emplace(id, entry);
    }
    return result;
}
