// The skill tree: the table of configs/skill_tree.json and every skill's level (save slot
// SKILL_LEVELS; -1 locked, 0 unlocked, n raised n times). Skill points are spent by the skill
// screen, not here. Main thread only.
#pragma once

#include <vector>

#include "game/meta/SkillTreeInfo.h"
#include "game/meta/SkillTreeType.h"
#include "platform/engine/Value.h"

class SkillManager {
public:
    // Created on first call, never destroyed.
    static SkillManager* getInstance();

    // Reads the saved levels and the table; a second call replaces both.
    virtual void init();
    // Back to nothing read (tests): no table, every skill locked.
    void resetForTesting();

    // The skill's value at a level; 0 outside the table or the skill's list.
    float getValueOfSkill(SkillTreeType type, int index) const;
    // The skill's value at its current level; 0 when locked or outside the table.
    float getCurrentValueOfSkill(SkillTreeType type) const;
    // -1 (locked) for a skill outside the saved list.
    int getCurrentLevelOfSkill(SkillTreeType type) const;
    // The highest level the skill's values reach (entries - 1); -1 outside the table.
    int getTopLevelOfSkill(SkillTreeType type) const;
    std::vector<int> getSkillLevels() const;
    // Raises (or unlocks) a skill by one level and saves; false at the skill's top or outside the table.
    bool upgradeSkill(SkillTreeType type);

protected:
    SkillManager() = default;
    virtual ~SkillManager() = default;

private:
    std::vector<SkillTreeInfo> _table;
    engine::ValueVector _levels;
};
