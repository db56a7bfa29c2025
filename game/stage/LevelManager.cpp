#include "game/stage/LevelManager.h"

#include <climits>

#include "game/app/JSONParser.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTransaction.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"

namespace {

SaveManager& save() {
    return *SaveManager::_singleton;
}

}  // namespace

LevelManager* LevelManager::getInstance() {
    static LevelManager* instance = new LevelManager();
    return instance;
}

void LevelManager::resetForTesting() {
    exp = 0;
    level = 1;
    expToNext = 0;
    expTable.clear();
}

void LevelManager::init() {
    engine::Value table = JSONParser::valueFromFile("configs/level.json");
    const engine::ValueMap& map = table.asValueMap();
    auto it = map.find("exp");
    if (it == map.end() || it->second.getType() != engine::Value::Type::VECTOR) {
        // A missing or unreadable file is logged by the JSON reader; here only a file of another shape.
        if (!table.isNull())
            LOG_WARN("LEVEL", "configs/level.json has no \"exp\" list; every level is 0 experience");
        expTable.clear();
    } else {
        expTable = it->second.asValueVector();
    }
    exp = save().getInt(SaveKey::PLAYER_EXP, 0);
    level = save().getInt(SaveKey::PLAYER_LEVEL, 0);
    if (level == 0) {
        level = 1;
        save().setInt(SaveKey::PLAYER_LEVEL, level);
        Analytics::Property::setCurrentLevel(level);
    } else if (level < 1 || level > kMaxLevel) {
        // A damaged slot: played within the levels there are; the save itself is left as it is.
        LOG_WARN("LEVEL", "the save's player level %d is not one of 1 to %d; playing at %d", level, kMaxLevel,
                 level < 1 ? 1 : kMaxLevel);
        level = level < 1 ? 1 : kMaxLevel;
    }
    expToNext = GetExpCurrentLevel(level);
}

int LevelManager::GetExpCurrentLevel(int lv) const {
    // The cast turns a negative level into a huge number, so one comparison rejects both ends.
    if (static_cast<unsigned>(lv) >= expTable.size()) return 0;
    return expTable[static_cast<size_t>(lv)].asInt();
}

void LevelManager::AddExp(int amount, int /*seconds*/) {
    // The point, the experience and the level go in together: a kill between them could give a
    // level twice, or a point without its level.
    SaveTransaction together;
    // Summed wide so a huge gain cannot overflow.
    long long sum = static_cast<long long>(exp) + amount;
    if (sum > INT_MAX) sum = INT_MAX;
    if (sum < INT_MIN) sum = INT_MIN;
    const int s = static_cast<int>(sum);
    if (s <= expToNext) {
        exp = s;
    } else if (level > kMaxLevel - 1) {
        level = kMaxLevel;
        exp = GetExpCurrentLevel(kMaxLevel - 1);
    } else {
        ++level;
        save().setInt(SaveKey::SKILL_POINTS, save().getInt(SaveKey::SKILL_POINTS, 0) + 1);
        exp = level == kMaxLevel ? GetExpCurrentLevel(kMaxLevel - 1) : s - expToNext;
        expToNext = GetExpCurrentLevel(level);
    }
    save().setInt(SaveKey::PLAYER_EXP, exp);
    Analytics::Property::setCurrentLevel(level);
    save().setInt(SaveKey::PLAYER_LEVEL, level);
}

void LevelManager::resetLV() {
    level = 1;
}

bool LevelManager::checkFirstDie(int stage) {
    engine::Value stages = JSONParser::valueFromString(save().getString(SaveKey::FIRST_DEATH_STAGES, "[0]"),
                                                       SaveManager::slotName(SaveKey::FIRST_DEATH_STAGES));
    engine::ValueVector& list = stages.asValueVector();
    for (const engine::Value& known : list) {
        if (known.asInt() == stage) return false;
    }
    list.emplace_back(stage);
    save().setString(SaveKey::FIRST_DEATH_STAGES, JSONParser::toString(stages));
    return true;
}
