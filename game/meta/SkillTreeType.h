// The ten skills of the skill tree; the value is the skill's position in configs/skill_tree.json
// and in the saved level list (save slot SKILL_LEVELS), so never renumber.
#pragma once

#include <string>

enum class SkillTreeType : int {
    BONUS_EXP = 0,
    BONUS_GOLD = 1,
    BONUS_ARROW = 2,        // arrows + v percent
    BONUS_ATK = 3,          // attack + v percent
    BONUS_CRIT = 4,         // critical chance + v
    BONUS_CRIT_DAMAGE = 5,  // critical damage + v
    BONUS_HP = 6,           // hit points + v percent
    BONUS_DEF = 7,          // defence + v percent
    BONUS_BLOCK = 8,        // defence-skip chance
    BONUS_PENETRATE = 9,    // pierce chance + v
};

constexpr int kSkillTreeTypeCount = 10;

// The member's name ("BONUS_ATK"); "Invalid animal" for any other value.
std::string enum_to_string(SkillTreeType type);
