/*
 * Turns loosely typed configuration entries into values, maps and sizes. parsedMap() and
 * bodySize() both go through parsed(), which hands non-text entries back untouched and sends
 * strings to the JSON parser.
 */
#include "game/battle/object/StageObjectSettings.h"

#include "game/app/JSONParser.h"
#include "game/app/Utils.h"
#include "game/battle/component/ConfigComponent.h"

namespace StageObjectSettings {

const engine::ValueMap& data(ConfigComponent* config) {
    // Handed out by reference, so it must outlive the call; an ordinary local would dangle.
    static const engine::ValueMap kEmpty;
    return config ? config->getData() : kEmpty;
}

engine::Value parsed(const engine::ValueMap& data, const std::string& key) {
    auto it = data.find(key);
    if (it == data.end()) return engine::Value();
    if (it->second.getType() != engine::Value::Type::STRING) return it->second;
    return JSONParser::valueFromString(it->second.asString());
}

engine::ValueMap parsedMap(const engine::ValueMap& data, const std::string& key) {
    const engine::Value value = parsed(data, key);
    return value.getType() == engine::Value::Type::MAP ? value.asValueMap() : engine::ValueMap();
}

engine::Size bodySize(ConfigComponent* config) {
    if (!config) return engine::Size();
    const engine::Size size = config->getBodySize();
    if (size.width > 0.0f && size.height > 0.0f) return size;
    // Reached when either side is zero or negative: 200 by 0 still tries the text.
    const engine::Size fromText = Utils::sizeFromValue(parsed(config->getData(), "size"));
    if (fromText.width > 0.0f && fromText.height > 0.0f) return fromText;
    return size;
}

}  // namespace StageObjectSettings
