// A resolved arrow: its damage, extra arrows, body shape and trail. The id is also the arrow's sprite.
#pragma once

#include <string>
#include <vector>

#include "game/meta/EquipmentInfo.h"
#include "game/meta/EquipmentPassiveInfo.h"
#include "platform/engine/Geometry.h"

struct ArrowInfo : EquipmentInfo {
    int attack = 0;
    int arrow = 0;              // extra arrows
    float bulletRadius = 0.0f;  // points; 0 means the shape is used
    bool allowStick = true;
    engine::Vec2 bulletOffset;              // points, where the arrow starts relative to the shooter
    std::vector<engine::Vec2> bulletShape;  // points, the arrow's polygon
    std::vector<EquipmentPassiveInfo> effects;
    std::string tailImage;  // trail image without ".png"; empty: no trail
};
