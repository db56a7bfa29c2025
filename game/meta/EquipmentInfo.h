// The part every resolved equipment record shares: its kind, catalogue id and rarity.
#pragma once

#include <string>

#include "game/meta/EquipmentType.h"

struct EquipmentInfo {
    EquipmentType type = EquipmentType::NONE;
    std::string id;  // empty for a kind's default record
    int rarity = 0;  // 0 to 4 in the catalogue; -1 when the entry gives none
};
