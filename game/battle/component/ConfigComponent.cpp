/*
 * Keeps two maps, the defaults and the working data, and answers position, size and shape from
 * them. setDefault fills both and starts the data afresh; setAdditionalData then merges overrides
 * into the data alone, so the defaults remain as the fallback for a size. Values are read from the
 * maps on each call, so a merge shows in the next getter.
 */
#include "game/battle/component/ConfigComponent.h"

#include "game/app/Utils.h"

namespace {

// A "size" entry: a [width, height] list (points), or a {width, height} map; zero when unreadable.
engine::Size readSize(const engine::ValueMap& map) {
    auto it = map.find("size");
    if (it == map.end()) return engine::Size();
    if (it->second.getType() == engine::Value::Type::MAP) {
        const engine::ValueMap& size = it->second.asValueMap();
        return engine::Size(Utils::getFloat(size, "width"), Utils::getFloat(size, "height"));
    }
    return Utils::sizeFromValue(it->second);
}

}  // namespace

ConfigComponent* ConfigComponent::create() {
    auto* component = new ConfigComponent();
    if (!component->init()) {
        component->release();
        return nullptr;
    }
    component->autorelease();
    return component;
}

void ConfigComponent::setAdditionalData(const engine::Value& value) {
    if (value.getType() != engine::Value::Type::MAP) return;
    setAdditionalData(value.asValueMap());
}

void ConfigComponent::setAdditionalData(const engine::ValueMap& map) {
    setAdditionalData(_data, map);
}

void ConfigComponent::setDefault(const engine::Value& value) {
    if (value.getType() == engine::Value::Type::MAP) {
        _defaults = value.asValueMap();
    } else {
        _defaults.clear();
    }
    // Earlier merges are lost here, so the defaults go in before setAdditionalData.
    _data = _defaults;
}

engine::Vec2 ConfigComponent::getPosition() {
    return engine::Vec2(Utils::getFloat(_data, "x"), Utils::getFloat(_data, "y"));
}

engine::Vec2 ConfigComponent::getPositionCenter() {
    const engine::Size size = getBodySize();
    // With x 100, y 50 and size 40 x 80 this gives (120, 90).
    return getPosition() + engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

engine::Size ConfigComponent::getBodySize() {
    const engine::Size size = readSize(_data);
    // One missing or non-positive side rejects the whole size: 40 x 0 gives the defaults' size,
    // not a mix.
    if (size.width > 0.0f && size.height > 0.0f) return size;
    return getDefaultBodySize();
}

engine::Size ConfigComponent::getDefaultBodySize() const {
    return readSize(_defaults);
}

std::vector<engine::Vec2> ConfigComponent::getBodyShape() const {
    auto it = _data.find("shape");
    if (it == _data.end()) return {};
    return Utils::vectorPointFromValue(it->second);
}

void ConfigComponent::setAdditionalData(engine::ValueMap& target, const engine::ValueMap& source) {
    Utils::setAdditionalData(target, source);
}
