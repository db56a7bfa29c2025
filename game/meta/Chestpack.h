// One equipment chest offer: its price, the kind of equipment it holds and the row of the draw table
// it draws with.
#pragma once

#include "game/meta/PackInfo.h"

struct Chestpack : PackInfo {
    int type = -1;   // EquipmentType of its items; -1 when the chest was not found
    int rarity = 0;  // row of configs/gacha_rate.json "rate"
};
