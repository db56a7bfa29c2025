// One object group of a stage map: its name, offset, properties and objects, each object a value map.
#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"

class TiledObjectGroup : public engine::Ref {
public:
    // A new empty group, autoreleased.
    static TiledObjectGroup* create();

    std::string name;
    engine::Vec2 positionOffset;  // pixels
    engine::ValueMap properties;
    engine::ValueVector objects;  // one value map per object, in document order
};
