// The four kinds of equipment, used as an index into every per-kind list and save slot.
#pragma once

enum class EquipmentType : int { NONE = -1, BOW = 0, HEAD_ARMOR = 1, BODY_ARMOR = 2, ARROW = 3 };

constexpr int kEquipmentTypeCount = 4;

// True for the four kinds 0 to 3.
constexpr bool isEquipmentType(EquipmentType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kEquipmentTypeCount;
}
