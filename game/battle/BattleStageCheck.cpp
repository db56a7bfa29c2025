/*
 * Walks everything a battle needs in a fixed order (screen, map, player, worn equipment, then the
 * map's object groups) and returns at the first fault, so a later fault shows only once the
 * earlier ones are gone. Every step yields a text, and an empty one means nothing wrong was found.
 * Record faults come from ConfigCheck, while a skeleton is tested by actually loading it through
 * SpineManager. Nothing is kept between calls; the managers are asked afresh each time.
 */
#include "game/battle/BattleStageCheck.h"

#include "game/app/ConfigCheck.h"
#include "game/app/LayerManager.h"
#include "game/app/SpineManager.h"
#include "game/app/Utils.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/stage/ObjectManager.h"
#include "game/stage/StageMapCheck.h"
#include "game/stage/TiledMapInfo.h"

namespace BattleStageCheck {
namespace {

constexpr const char* kCharacterFile = "configs/character.json";
constexpr const char* kEnemyFile = "configs/enemies.json";
constexpr const char* kObjectFile = "configs/stage_objects.json";
// Indexed by the numeric value of EquipmentType: the order must follow that enum, and there must
// be a file for each value below kEquipmentTypeCount.
const char* const kCatalogueFiles[] = {"configs/bows.json", "configs/head_armors.json",
                                       "configs/body_armors.json", "configs/arrows.json"};

// A name of another type, such as a number, counts as missing and is not converted to text.
std::string nameOf(const engine::ValueMap& object) {
    auto it = object.find("name");
    return it != object.end() && it->second.getType() == engine::Value::Type::STRING ? it->second.asString()
                                                                                     : std::string();
}

// The skeleton name of a record's "animation" map, or empty.
std::string skeletonOf(const engine::Value& record) {
    if (record.getType() != engine::Value::Type::MAP) return {};
    auto animation = record.asValueMap().find("animation");
    if (animation == record.asValueMap().end() || animation->second.getType() != engine::Value::Type::MAP)
        return {};
    return Utils::getString(animation->second.asValueMap(), "name", "");
}

// An empty name fails here without reaching the loader, so callers for whom a skeleton is optional
// must test for empty first.
bool skeletonLoads(const std::string& name) {
    return !name.empty() && SpineManager::_singleton->loadSkelData(name, 1.0f) != nullptr;
}

// `where` opens the first message and sits inside the last, so it has to read well in both: "<map
// file>: wave 2" gives "<map file>: wave 2 names the enemy ...".
std::string enemyProblem(const std::string& name, const std::string& where) {
    EnemyManager* enemies = EnemyManager::getInstance();
    const engine::Value& record = enemies->getEnemyData(name);
    // A registered handler is enough for an enemy without a map record; it then goes through the
    // checks below like the others.
    if (record.getType() != engine::Value::Type::MAP && !enemies->hasEnemyHandler(name))
        return where + " names the enemy '" + name + "', which " + kEnemyFile + " does not hold";
    const ConfigCheck::Fault fault = ConfigCheck::faultOf(kEnemyFile, name);
    if (!fault.problem.empty()) return fault.describe();
    // The record's skeleton, else the one every enemy starts from.
    std::string skeleton = skeletonOf(record);
    if (skeleton.empty()) skeleton = skeletonOf(enemies->getEnemyData(EnemyManager::kDefaultRecord));
    if (!skeletonLoads(skeleton))
        return std::string(kEnemyFile) + ": the enemy '" + name + "' of " + where +
               " has no skeleton that loads ('" + skeleton + "')";
    return {};
}

}  // namespace

std::string problem(const ui::UIComponent* screen, const TiledMapInfo* map, const std::string& mapFile) {
    if (screen == nullptr)
        return LayerManager::getInstance()->getCurrentPackageName() +
               ": the package holds no battle screen \"InGame\" (it did not read, or lacks it)";
    // The loops below read map->objectGroups directly, so they rely on this step to turn away a
    // map they cannot walk.
    const std::string mapProblem = StageMapCheck::problem(map);
    if (!mapProblem.empty()) return mapFile + ": " + mapProblem;

    // The player, as worn.
    ConfigCheck::Fault fault = ConfigCheck::firstFault(kCharacterFile);
    if (!fault.problem.empty()) return fault.describe();
    const std::string playerSkeleton = PlayerManager::getInstance()->getAnimationInfo().name;
    if (!skeletonLoads(playerSkeleton))
        return std::string(kCharacterFile) + ": the player's skeleton '" + playerSkeleton + "' does not load";
    EquipmentManager* equipment = EquipmentManager::getInstance();
    for (int type = 0; type < kEquipmentTypeCount; ++type) {
        const std::string worn = equipment->getCurrentEquipItem(static_cast<EquipmentType>(type));
        fault = ConfigCheck::faultOf(kCatalogueFiles[type], worn);
        if (!fault.problem.empty()) return fault.describe();
    }

    // The stage objects of the first group, then every enemy of every wave.
    for (size_t g = 0; g < map->objectGroups.size(); ++g) {
        // The group's index doubles as the wave number, so a null group is skipped without
        // renumbering: with group 1 null, group 2 is still reported as wave 2.
        const TiledObjectGroup* group = map->objectGroups.at(g);
        if (group == nullptr) continue;
        for (const engine::Value& value : group->objects) {
            if (value.getType() != engine::Value::Type::MAP) continue;
            const std::string name = nameOf(value.asValueMap());
            if (g == 0) {
                // The player was checked above, and an unnamed object is passed over; in a wave,
                // an empty name does go to enemyProblem.
                if (name == "player" || name.empty()) continue;
                fault = ConfigCheck::faultOf(kObjectFile, name);
                if (!fault.problem.empty()) return fault.describe();
                const std::string skeleton = skeletonOf(ObjectManager::getInstance()->getObjectData(name));
                // A stage object may do without a skeleton, unlike an enemy; only one that is
                // named has to load.
                if (!skeleton.empty() && !skeletonLoads(skeleton))
                    return std::string(kObjectFile) + ": the stage object '" + name +
                           "' has no skeleton that loads ('" + skeleton + "')";
                // Keeps the first group's objects from being looked up as enemies.
                continue;
            }
            const std::string problem = enemyProblem(name, mapFile + ": wave " + std::to_string(g));
            if (!problem.empty()) return problem;
        }
    }
    return {};
}

}  // namespace BattleStageCheck
