// One support item's settings: its effect, strength, cooldown, in-battle price and save name.
#pragma once

#include <string>

#include "game/meta/SupportItemEffect.h"

struct SupportItemInfo {
    SupportItemEffect type = SupportItemEffect::NONE;
    float value = 0.0f;     // percent or seconds, by type
    float cooldown = 0.0f;  // seconds
    int goldCost = 0;       // in-battle price; 0: not sold in battle
    std::string name;       // the key counts are saved under ("item_heal1", ...)
};
