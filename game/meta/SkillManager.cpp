/*
 * Joins two lists by position: the levels read from the save and the value table read from the
 * config, both loaded by init. A skill's enum number indexes each list, and the level found in one
 * picks the value in the other. A raise changes the level in memory, writes the list back to the
 * save, then reports it. Until init has run both lists are empty, so lookups give 0 or -1 and
 * raises are refused.
 */
#include "game/meta/SkillManager.h"

#include "game/app/JSONParser.h"
#include "game/app/Utils.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"

std::string enum_to_string(SkillTreeType type) {
    switch (type) {
        case SkillTreeType::BONUS_EXP:
            return "BONUS_EXP";
        case SkillTreeType::BONUS_GOLD:
            return "BONUS_GOLD";
        case SkillTreeType::BONUS_ARROW:
            return "BONUS_ARROW";
        case SkillTreeType::BONUS_ATK:
            return "BONUS_ATK";
        case SkillTreeType::BONUS_CRIT:
            return "BONUS_CRIT";
        case SkillTreeType::BONUS_CRIT_DAMAGE:
            return "BONUS_CRIT_DAMAGE";
        case SkillTreeType::BONUS_HP:
            return "BONUS_HP";
        case SkillTreeType::BONUS_DEF:
            return "BONUS_DEF";
        case SkillTreeType::BONUS_BLOCK:
            return "BONUS_BLOCK";
        case SkillTreeType::BONUS_PENETRATE:
            return "BONUS_PENETRATE";
    }
    return "Invalid animal";
}

SkillManager* SkillManager::getInstance() {
    static SkillManager* instance = new SkillManager();
    return instance;
}

void SkillManager::resetForTesting() {
    _table.clear();
    _levels.clear();
}

void SkillManager::init() {
    const std::string saved = SaveManager::_singleton->getString(SaveKey::SKILL_LEVELS, "");
    const std::string slot = SaveManager::slotName(SaveKey::SKILL_LEVELS);
    engine::Value levels = JSONParser::valueFromString(saved, slot);
    if (!levels.isNull() && levels.getType() != engine::Value::Type::VECTOR) {
        // Every skill then reads as locked and nothing can be raised, so the save is not overwritten.
        LOG_WARN("SKILL", "%s of the save is not a JSON array; skills read as locked", slot.c_str());
    }
    // The list keeps its saved length: with 8 entries, skills 8 and 9 read as locked and cannot be
    // raised.
    _levels = levels.asValueVector();

    // Rows are appended below, so without this a second call would leave the old rows in front,
    // where lookups would find them.
    _table.clear();
    engine::Value table = JSONParser::valueFromFile("configs/skill_tree.json");
    if (!table.isNull() && table.getType() != engine::Value::Type::VECTOR) {
        LOG_WARN("SKILL", "configs/skill_tree.json is not a list; every skill is worth 0");
    }
    for (const engine::Value& entry : table.asValueVector()) {
        const engine::ValueMap& map = entry.asValueMap();
        SkillTreeInfo info;
        info.type = static_cast<SkillTreeType>(Utils::getInt(map, "type", 0));
        info.tier = Utils::getInt(map, "tier", 0);
        auto values = map.find("value");
        if (values != map.end()) info.value = Utils::vectorFloatFromValue(values->second);
        // A row without values is still added, because skipping it would shift each later row onto
        // the wrong skill.
        _table.push_back(std::move(info));
    }
}

float SkillManager::getValueOfSkill(SkillTreeType type, int index) const {
    // As unsigned, a negative number becomes a huge one, so the single comparison rejects both
    // ends; the index below is tested the same way.
    const auto t = static_cast<unsigned>(type);
    if (t >= _table.size()) return 0.0f;
    const std::vector<float>& values = _table[t].value;
    if (static_cast<unsigned>(index) >= values.size()) return 0.0f;
    return values[static_cast<size_t>(index)];
}

float SkillManager::getCurrentValueOfSkill(SkillTreeType type) const {
    const auto t = static_cast<unsigned>(type);
    if (t >= _table.size() || t >= _levels.size()) return 0.0f;
    const int level = _levels[t].asInt();
    if (level < 0) return 0.0f;
    return getValueOfSkill(type, level);
}

int SkillManager::getCurrentLevelOfSkill(SkillTreeType type) const {
    const auto t = static_cast<unsigned>(type);
    return t < _levels.size() ? _levels[t].asInt() : -1;
}

int SkillManager::getTopLevelOfSkill(SkillTreeType type) const {
    const auto t = static_cast<unsigned>(type);
    // The size becomes an int before the subtraction, so five values give 4 and an empty list
    // gives -1 instead of wrapping.
    return t < _table.size() ? static_cast<int>(_table[t].value.size()) - 1 : -1;
}

std::vector<int> SkillManager::getSkillLevels() const {
    std::vector<int> levels;
    levels.reserve(_levels.size());
    for (const engine::Value& level : _levels) levels.push_back(level.asInt());
    return levels;
}

bool SkillManager::upgradeSkill(SkillTreeType type) {
    const auto t = static_cast<unsigned>(type);
    if (t >= _table.size() || t >= _levels.size()) return false;
    // A locked skill goes from -1 to 0; with five values, level 3 rises to 4, and at 4 the next
    // would be 5, which is refused.
    const int next = _levels[t].asInt() + 1;
    if (next < 0 || static_cast<size_t>(next) >= _table[t].value.size()) {
        LOG_DEBUG("SKILL", "max level");
        return false;
    }
    _levels[t] = engine::Value(next);
    // The save holds all levels as one string, so it is built after the new level is in the list.
    SaveManager::_singleton->setString(SaveKey::SKILL_LEVELS, JSONParser::toString(engine::Value(_levels)));
    Analytics::Event::upgradeSkill(enum_to_string(type));
    LOG_DEBUG("SKILL", "skill level = %d", next);
    return true;
}
