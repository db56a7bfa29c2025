// Conversion between JSON text and the engine's dynamic values, for every configuration file and
// every JSON save slot. Objects become text-keyed maps (a repeated key keeps its first member),
// arrays lists, numbers floats or 32-bit integers (anything else: no value); output is compact.
#pragma once

#include <string>

#include <rapidjson/document.h>

#include "platform/engine/Value.h"

namespace JSONParser {

// Reads a file found through the engine's search paths; no value when missing or unparsable.
engine::Value valueFromFile(const std::string& path);
// Parses standard JSON, nested at most engine::json::kMaxDepth deep; no value on a parse error, with
// one log line naming `source` (the file or save slot the text came from) when one is given.
engine::Value valueFromString(const std::string& text, const std::string& source = "");

// Parses into a document the way valueFromString does: a number beyond the double range arrives as
// null instead of spoiling the whole text. False, with the document null, on a parse error.
bool parseDocument(const std::string& text, rapidjson::Document& document, const std::string& source = "");

engine::Value valueFromJsonValue(const rapidjson::Value& json);
engine::Value arrayFromJsonValue(const rapidjson::Value& json);
engine::Value mapFromJsonValue(const rapidjson::Value& json);
engine::Value primitiveFromJsonValue(const rapidjson::Value& json);

// Compact JSON (no spaces, no line breaks) of the value; maps in their own iteration order.
std::string toString(const engine::Value& value);

void jsonFromDataValue(const engine::Value& value, rapidjson::Value& json,
                       rapidjson::Document::AllocatorType& allocator);
void jsonFromDataVector(const engine::ValueVector& vector, rapidjson::Value& json,
                        rapidjson::Document::AllocatorType& allocator);
void jsonFromDataMap(const engine::ValueMap& map, rapidjson::Value& json,
                     rapidjson::Document::AllocatorType& allocator);
void jsonFromDataPrimitive(const engine::Value& value, rapidjson::Value& json,
                           rapidjson::Document::AllocatorType& allocator);

}  // namespace JSONParser
