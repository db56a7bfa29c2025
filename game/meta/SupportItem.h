// The eight support items, by their index in configs/support_items.json and on the battle's buttons.
#pragma once

enum class SupportItem : int {
    HEAL = 0,
    BLOCK = 1,
    ATTACK = 2,
    GUIDE = 3,
    HOLY_WATER = 4,
    BARRIER = 5,
    HOLY_ATTACK = 6,
    HAWK = 7,
};

constexpr int kSupportItemCount = 8;
