// One support-item offer: its price and how many of which item it gives.
#pragma once

#include "game/meta/PackInfo.h"

struct ItemPack : PackInfo {
    int itemType = 0;  // SupportItem
};
