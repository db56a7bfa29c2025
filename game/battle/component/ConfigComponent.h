// The actor's configuration: the family's defaults and the merged data of this actor, with the
// position, size and shape read from it. The family base of PlayerConfig and EnemyConfig.
#pragma once

#include <vector>

#include "game/battle/component/BaseComponent.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Value.h"

class ConfigComponent : public BaseComponent {
public:
    static constexpr const char* kName = "ConfigComponent";
    static ConfigComponent* create();

    // Merges a map value into the data (keys of the source replace or add); a non-map is ignored.
    virtual void setAdditionalData(const engine::Value& value);
    virtual void setAdditionalData(const engine::ValueMap& map);
    // The family's default record (a map): defaults := it and data := a copy of it.
    virtual void setDefault(const engine::Value& value);
    // (data "x", data "y"), points; a missing key leaves that coordinate 0.
    virtual engine::Vec2 getPosition();
    // getPosition() plus half the body size, points.
    virtual engine::Vec2 getPositionCenter();
    // data "size" when both sides > 0, else the defaults' "size"; points.
    virtual engine::Size getBodySize();

    // The defaults' "size", points; zero when absent.
    engine::Size getDefaultBodySize() const;
    // data "shape" as points (a list of [x, y] lists); empty when absent.
    std::vector<engine::Vec2> getBodyShape() const;
    // The shared deep merge: keys of source replace or add to target.
    static void setAdditionalData(engine::ValueMap& target, const engine::ValueMap& source);

    const engine::ValueMap& getData() const { return _data; }
    engine::ValueMap& getData() { return _data; }
    const engine::ValueMap& getDefaults() const { return _defaults; }

protected:
    int _unused = -1;  // kept for derived configurations; the base does not read it
    engine::ValueMap _data;
    engine::ValueMap _defaults;
};
