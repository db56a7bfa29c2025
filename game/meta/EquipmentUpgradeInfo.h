// What the next upgrade of an item costs, for the armory's preview.
#pragma once

struct EquipmentUpgradeInfo {
    int currency = 0;    // 0 gold, otherwise gems
    int levelPrice = 0;  // price of the next level
    int itemCost = 0;    // duplicates a grade-up consumes
    int gradePrice = 0;  // price of the grade-up
};
