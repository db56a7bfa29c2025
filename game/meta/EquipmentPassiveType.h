// What an effect of equipment, a skill or an enemy does; the numbers are the "type" of an "effect"
// entry in the item catalogues and enemy table, so they are stored in content files: never renumber.
#pragma once

enum class EquipmentPassiveType : int {
    NONE = -1,
    // On the holder, when its stats are loaded.
    DEF_ADD = 0,            // defence + v
    DEF_LEVEL_PERCENT = 1,  // defence + level defence x v / 100
    HP_ADD = 2,             // hit points + v
    HP_LEVEL_PERCENT = 3,   // hit points + level hit points x v / 100
    ATK_ADD = 4,            // attack + v
    CRIT_CHANCE = 5,        // hit critChance + v (percent)
    CRIT_DAMAGE = 6,        // hit critDamage + v (percent added to 150)
    PIERCE_CHANCE = 7,      // hit pierceChance + v (percent)
    ARROW_ADD = 8,          // arrows + v
    ONE_HIT_SHIELD = 9,     // a one-hit shield for t seconds at battle start
    // On the holder, when it is hit.
    SECOND_LIFE = 10,      // once per battle, revive with v percent
    THORNS = 11,           // the attacker takes v percent of the damage
    GOLD_WHEN_HIT = 12,    // the battle gains v gold
    FREEZE_ATTACKER = 13,  // v percent chance to freeze the attacker for t seconds
    ATK_ADD_EXTRA = 14,    // attack + v (as 4)
    DEFENCE_SKIP = 15,     // defence-skip chance + v (percent)
    // Carried by the hit, acting on the attacker.
    LIFE_STEAL = 50,            // heal v hit points on every hit
    HEAL_ON_KILL = 51,          // heal v hit points on a killing hit
    HEAL_PERCENT_ON_KILL = 52,  // heal v percent of maximum on a killing hit
    // Carried by the hit, acting when the target is an enemy.
    GOLD_PER_HIT = 53,  // the battle gains v gold
    GEM_CHANCE = 54,    // v percent chance of a gem
    ARROW_CHANCE = 55,  // v percent chance of one arrow back
    GOLD_BONUS = 56,    // the enemy's gold drop + v
    GOLD_PERCENT = 57,  // the enemy's gold drop at 100 + v percent
    EXP_PERCENT = 58,   // the enemy's experience at 100 + v percent
    // Carried by the hit, acting on the target.
    BURN = 59,          // v damage every whole second for t seconds
    FREEZE = 60,        // frozen for t seconds
    SLOW = 61,          // animations at 100 - v percent for t seconds
    SHOCK = 62,         // lightning strikes one enemy near by for v percent of the damage
    WEAKEN = 63,        // attack at v percent for t seconds
    BURN_PERCENT = 64,  // a burn of v percent of the hit's damage per second
};
