/*
 * Turns configs/character.json into the player's stats and animation description. init() fills two
 * maps, the plain "default" one and a merged one with "player" laid over it, and initConfigData()
 * derives the typed fields from the merged map alone. setAdditionalData() changes that merged map
 * and derives again, so the fields stay in step with it; a later init() drops what it merged.
 * getCurrentLevelStats() combines the fields with the saved level on each call and stores nothing.
 */
#include "game/meta/PlayerManager.h"

#include <algorithm>
#include <climits>

#include "game/app/JSONParser.h"
#include "game/app/Utils.h"
#include "game/save/SaveManager.h"
#include "platform/engine/Log.h"

PlayerManager* PlayerManager::getInstance() {
    static PlayerManager* instance = new PlayerManager();
    return instance;
}

void PlayerManager::resetForTesting() {
    _baseStats = Stats();
    _levelUpStats = Stats();
    _animationInfo = AnimationInfo();
    _config.clear();
    _defaultConfig.clear();
}

int PlayerManager::getAttack(const engine::ValueMap& map) {
    return Utils::getInt(map, "atk", 0);
}
int PlayerManager::getDef(const engine::ValueMap& map) {
    return Utils::getInt(map, "def", 0);
}
int PlayerManager::getHp(const engine::ValueMap& map) {
    return Utils::getInt(map, "hp", 0);
}
int PlayerManager::getArrow(const engine::ValueMap& map) {
    return Utils::getInt(map, "arrow", 0);
}

void PlayerManager::init() {
    engine::Value file = JSONParser::valueFromFile("configs/character.json");
    const engine::ValueMap& root = file.asValueMap();
    auto defaults = root.find("default");
    if (defaults == root.end() || defaults->second.getType() != engine::Value::Type::MAP) {
        // A null value gets no message here; the warning is for a file that was read but lacks the
        // map.
        if (!file.isNull())
            LOG_WARN("PLAYER", "configs/character.json has no \"default\" map; the player has no stats");
        _defaultConfig.clear();
    } else {
        _defaultConfig = defaults->second.asValueMap();
    }
    // The merged map starts as a copy, so neither the "player" keys nor later merges reach
    // _defaultConfig.
    _config = _defaultConfig;
    auto player = root.find("player");
    if (player != root.end() && player->second.getType() == engine::Value::Type::MAP) {
        // Whole values replace: a "player" map is not merged deeper.
        for (const auto& [key, value] : player->second.asValueMap()) _config[key] = value;
    }
    initConfigData();
}

void PlayerManager::initConfigData() {
    _baseStats = {getAttack(_config), getDef(_config), getHp(_config), getArrow(_config), 0};
    // Reset first: without "level_up_stat" the player then has no growth, rather than the figures
    // of an earlier read.
    _levelUpStats = Stats();
    auto levelUp = _config.find("level_up_stat");
    if (levelUp != _config.end()) {
        const engine::ValueMap& map = levelUp->second.asValueMap();
        _levelUpStats = {getAttack(map), getDef(map), getHp(map), getArrow(map), 0};
    }
    _animationInfo = AnimationInfo();
    auto animation = _config.find("animation");
    if (animation != _config.end()) {
        const engine::ValueMap& map = animation->second.asValueMap();
        _animationInfo.name = Utils::getString(map, "name", "");
        _animationInfo.skin = Utils::getString(map, "skin", "");
        auto bounding = map.find("bounding");
        if (bounding != map.end()) _animationInfo.bounding = Utils::vectorStringFromValue(bounding->second);
    }
}

void PlayerManager::setAdditionalData(const engine::Value& value) {
    Utils::setAdditionalData(_config, value.asValueMap());
    initConfigData();
}

PlayerManager::Stats PlayerManager::getCurrentLevelStats() const {
    // Levels run from 1 to 200; a damaged save may hold any number, and the sums must not overflow.
    const long long level =
        std::clamp(SaveManager::_singleton->getInt(SaveKey::PLAYER_LEVEL, 1), 1, kMaxLevel);
    // Level 1 already adds one step: base 100 and step 10 give 110 at level 1 and 150 at level 5.
    // `level` is a long long, so the product is formed in 64 bits and only the finished sum is
    // clamped to int.
    auto grown = [level](int base, int step) {
        return static_cast<int>(std::clamp<long long>(base + level * step, INT_MIN, INT_MAX));
    };
    return {grown(_baseStats.attack, _levelUpStats.attack), grown(_baseStats.defence, _levelUpStats.defence),
            grown(_baseStats.hp, _levelUpStats.hp), grown(_baseStats.arrows, _levelUpStats.arrows), 0};
}
