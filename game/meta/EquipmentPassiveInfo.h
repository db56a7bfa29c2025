// One effect of an item, a skill or an enemy: its type, an integer value and a time in seconds.
#pragma once

#include "game/meta/EquipmentPassiveType.h"

struct EquipmentPassiveInfo {
    EquipmentPassiveType type = EquipmentPassiveType::NONE;
    int value = 0;
    float time = 0.0f;  // seconds
};
