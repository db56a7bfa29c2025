// A resolved hat or body armor: the hit points, defence and arrows it adds.
#pragma once

#include <vector>

#include "game/meta/EquipmentInfo.h"
#include "game/meta/EquipmentPassiveInfo.h"

struct ArmorInfo : EquipmentInfo {
    int hp = 0;
    int arrow = 0;  // extra arrows (a body armor's are not counted by the battle)
    int def = 0;
    std::vector<EquipmentPassiveInfo> effects;
};
