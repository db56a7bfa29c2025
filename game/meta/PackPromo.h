// One promotional pack: its price and its bundle of currencies, support items and chests (the lists
// pair by position), and whether it sells once, once a day or always.
#pragma once

#include <string>

#include "game/meta/PackInfo.h"
#include "platform/engine/Value.h"

struct PackPromo : PackInfo {
    engine::ValueVector rewardTypes;      // 0 gold, 1 gems
    engine::ValueVector quantities;       // of rewardTypes[i]
    engine::ValueVector itemList;         // SupportItem values
    engine::ValueVector itemQuantities;   // of itemList[i]
    engine::ValueVector chestList;        // chest names of configs/chest.json
    engine::ValueVector chestQuantities;  // of chestList[i]
    std::string typePromo;                // "once", "daily", or any other text (always on sale)
};
