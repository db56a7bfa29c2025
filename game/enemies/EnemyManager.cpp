/*
 * Builds enemy actors from a JSON table and from builders registered by name. newEnemy() makes a
 * Character, gives it its components, layers up to three sources of settings onto its
 * configuration, initialises that, and then lets the registered builder or a plain EnemyAI supply
 * the behaviour. The table is read by the first lookup and kept until clearEnemyData(); the
 * builders are stored apart from it and survive a reload.
 */
#include "game/enemies/EnemyManager.h"

#include "game/app/JSONParser.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyState.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kTag = "ENEMY";

// A lookup that finds nothing still returns a reference, so the null value has to outlive the
// call; being static, it does.
const engine::Value& nullValue() {
    static const engine::Value none;
    return none;
}

}  // namespace

EnemyManager* EnemyManager::getInstance() {
    // Function-local: boss files register builders from their own static initialisers, in any
    // order relative to this file's statics.
    static EnemyManager instance;
    return &instance;
}

void EnemyManager::init() {}

void EnemyManager::loadTable() {
    // Set before the read, so a missing or malformed file is tried and logged once, not again at
    // each lookup.
    _tableLoaded = true;
    const engine::Value table = JSONParser::valueFromFile(kTableFile);
    if (table.getType() != engine::Value::Type::MAP) {
        LOG_WARN(kTag, "%s is missing or not an object: no enemy records", kTableFile);
        _enemyTable.clear();
        return;
    }
    _enemyTable = table.asValueMap();
}

const engine::Value& EnemyManager::getEnemyData(const std::string& name) {
    if (!_tableLoaded) {
        loadTable();
    }
    auto it = _enemyTable.find(name);
    return it != _enemyTable.end() ? it->second : nullValue();
}

// References into the table that getEnemyData() returned earlier are invalid after this.
void EnemyManager::clearEnemyData() {
    _enemyTable.clear();
    _tableLoaded = false;
}

void EnemyManager::addNewEnemyHandler(const std::string& name, const EnemyBuilder& builder) {
    _builders.emplace(name, builder);
}

bool EnemyManager::hasEnemyHandler(const std::string& name) const {
    return _builders.count(name) != 0;
}

Character* EnemyManager::newEnemy(const engine::ValueMap& entry) {
    auto nameIt = entry.find("name");
    if (nameIt == entry.end() || nameIt->second.getType() != engine::Value::Type::STRING) {
        LOG_WARN(kTag, "a wave entry of the stage map without a name makes no enemy");
        return nullptr;
    }
    const std::string name = nameIt->second.asString();
    Character* node = Character::create();
    if (node == nullptr) {
        return nullptr;
    }
    node->setName(name);

    EnemyConfig* config = node->addComponent<EnemyConfig>();
    node->addComponent<EnemyAnimation>();
    node->addComponent<EnemyState>();
    node->addComponent<SoundComponent>();

    const engine::Value& defaults = getEnemyData(kDefaultRecord);
    if (defaults.getType() == engine::Value::Type::MAP) {
        config->setDefault(defaults);
    }
    const engine::Value& record = getEnemyData(name);
    if (record.getType() == engine::Value::Type::MAP) {
        config->setAdditionalData(record);
    } else {
        LOG_WARN(kTag, "%s has no record '%s': the default record and the entry only", kTableFile,
                 name.c_str());
    }
    // Applied last so that the wave entry wins: with "hp" 10 in the default record, 50 in the
    // named one and 80 in the entry, 80 is kept.
    config->setAdditionalData(entry);
    config->initComponent();

    auto builder = _builders.find(name);
    // A builder registered as an empty function counts as none, since calling it would throw.
    if (builder != _builders.end() && builder->second) {
        builder->second(node);
    } else {
        node->addComponent<EnemyAI>();
    }
    return node;
}
