// Readers shared by the stage objects: settings that arrive from a stage map as text (JSON lists and
// maps written into a property) and the body size.
#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Value.h"

class ConfigComponent;

namespace StageObjectSettings {

// The configuration's data, or an empty map without a configuration.
const engine::ValueMap& data(ConfigComponent* config);
// data[key] as it is, or parsed when it is JSON text ("[200, 40]", "{\"speed\": 80}"); text that
// is not valid JSON, like a missing key, gives no value (so a map read from it is empty).
engine::Value parsed(const engine::ValueMap& data, const std::string& key);
// parsed() as a map (a copy: the parsed value is a temporary); empty for anything else.
engine::ValueMap parsedMap(const engine::ValueMap& data, const std::string& key);
// The configuration's body size (points), also when a stage map wrote "size" as text; zero
// without a configuration.
engine::Size bodySize(ConfigComponent* config);

}  // namespace StageObjectSettings
