// Between two stages the autoplay spends what it has as a player at the armory and the skill screen
// would: gold (and, for grade-ups, spare gems) on the cheapest next upgrade of the equipped items
// through EquipmentManager, and every skill point on the skill tree through SkillManager.
#pragma once

#include <string>

#include "game/meta/SkillTreeType.h"

class AutoplayLedger;

class AutoplayUpgrades {
public:
    // Gold left after the upgrades, for arrows and items in the next battle.
    static constexpr int kGoldKept = 300;
    // Gems kept for revives and full quivers; only gems above it go on grade-ups.
    static constexpr int kGemsKept = 12;
    // Upgrades at most in one visit (a guard against a price that never rises).
    static constexpr int kMostUpgrades = 200;

    // Spends gold, gems and skill points; returns what was bought for the log ("bow_01 to level 3,
    // BONUS_ATK to 2"), empty when nothing.
    static std::string spend(AutoplayLedger* ledger = nullptr);

    // The upgrades: the cheapest next level (or grade) of the four equipped items, as long as
    // kGoldKept gold and kGemsKept gems stay; with `holdAbove` 0 or more, items above that grade wait
    // (the gold goes on chests for an item behind them first). Returns how many were made; `bought`
    // gets a note of each, `ledger` (when given) what each cost.
    static int upgradeEquipment(std::string& bought, AutoplayLedger* ledger = nullptr, int holdAbove = -1);
    // Spends every skill point: one level at a time on the unlocked skill that is worth most now,
    // unlocking the next skill of its branch as the skill screen does. Returns the points spent.
    static int spendSkillPoints(std::string& bought);
    // The skill worth a point now (the one whose weight per level already taken is highest); false
    // when every unlocked skill is at its top.
    static bool nextSkill(SkillTreeType& skill);
};
