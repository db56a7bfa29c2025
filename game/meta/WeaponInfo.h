// A resolved bow: how it shoots and what it adds to the holder's attack.
#pragma once

#include <vector>

#include "game/meta/EquipmentInfo.h"
#include "game/meta/EquipmentPassiveInfo.h"

struct WeaponInfo : EquipmentInfo {
    int shotType = 0;  // 0 single, 1 fan, 2 sequence (content's label; the shot follows the numbers)
    int attack = 0;
    int multipleShot = 1;      // arrows per shot
    float speedRatio = 0.0f;   // launch speed in points per second per point of drag
    float splashAngle = 0.0f;  // degrees between the arrows of a fan; 0 shoots them 0.1 s apart
    bool charge = false;       // fires when the charge effect completes
    std::vector<EquipmentPassiveInfo> effects;
};
