// What using a support item does; an item's "type" in configs/support_items.json selects it.
#pragma once

enum class SupportItemEffect : int {
    NONE = -1,
    HEAL_PERCENT = 0,   // heal value percent of the maximum hit points
    SHIELD = 1,         // an unbreakable shield for value seconds
    DOUBLE_DAMAGE = 2,  // double damage for value seconds
    GUIDE_LINE = 3,     // the long aiming guide line for value seconds
};
