// One skill's row of the skill table: its value at each level (the last index is its top level).
#pragma once

#include <vector>

#include "game/meta/SkillTreeType.h"

struct SkillTreeInfo {
    SkillTreeType type = SkillTreeType::BONUS_EXP;  // as configured; lookups go by position
    std::vector<float> value;                       // value at level 0, 1, 2, ...
    int tier = 0;                                   // kept for the skill screen's layout
};
