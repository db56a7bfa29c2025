#include "game/app/JSONParser.h"

#include <cfloat>
#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

namespace JSONParser {
namespace {

// The largest float is written as 3.4028234663852887e38, which the reader's number parse may land a
// step above FLT_MAX: anything that rounds to a finite float (below FLT_MAX plus half a float step)
// is in range, so a value written by the game always reads back.
const double kFloatRoundingLimit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);

bool withinFloatRange(double d) {
    return std::isfinite(d) && std::fabs(d) < kFloatRoundingLimit;
}

float toFloat(double d) {
    if (std::fabs(d) > static_cast<double>(FLT_MAX)) return d > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(d);
}

}  // namespace

bool parseDocument(const std::string& text, rapidjson::Document& document, const std::string& source) {
    // RapidJSON refuses a whole text over one number past the double range (1e400); for us such a
    // number is just no value, so it is replaced by null and the text read again. Bounded, so a
    // hostile file full of such numbers costs a few passes, not one per number.
    constexpr int kMaxRetries = 16;
    std::string patched;
    const std::string* current = &text;
    engine::json::ParseFailure failure;
    for (int attempt = 0;; ++attempt) {
        if (engine::json::parse(*current, document, &failure)) return true;
        if (failure.code != rapidjson::kParseErrorNumberTooBig || attempt == kMaxRetries) break;
        if (current == &text) {
            patched = text;
            current = &patched;
        }
        const std::size_t start = failure.offset;
        const std::size_t end = patched.find_first_not_of("+-0123456789.eE", start);
        patched.replace(start, (end == std::string::npos ? patched.size() : end) - start, "null");
    }
    if (source.empty()) {
        LOG_WARN("JSON", "parse error: %s", failure.describe().c_str());
    } else {
        LOG_WARN("JSON", "%s: parse error: %s", source.c_str(), failure.describe().c_str());
    }
    return false;
}

engine::Value valueFromFile(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        LOG_WARN("JSON", "no file %s", path.c_str());
        return {};
    }
    return valueFromString(files->getStringFromFile(fullPath), path);
}

engine::Value valueFromString(const std::string& text, const std::string& source) {
    rapidjson::Document document;
    if (!parseDocument(text, document, source)) return {};
    return valueFromJsonValue(document);
}

engine::Value valueFromJsonValue(const rapidjson::Value& json) {
    if (json.IsArray()) return arrayFromJsonValue(json);
    if (json.IsObject()) return mapFromJsonValue(json);
    return primitiveFromJsonValue(json);
}

engine::Value arrayFromJsonValue(const rapidjson::Value& json) {
    engine::ValueVector list;
    if (json.IsArray()) {
        list.reserve(json.Size());
        for (const rapidjson::Value& element : json.GetArray()) list.push_back(valueFromJsonValue(element));
    }
    return engine::Value(std::move(list));
}

engine::Value mapFromJsonValue(const rapidjson::Value& json) {
    engine::ValueMap map;
    if (json.IsObject()) {
        map.reserve(json.MemberCount());
        // emplace keeps what is there: the first member of a repeated key wins.
        for (const auto& member : json.GetObject()) {
            map.emplace(std::string(member.name.GetString(), member.name.GetStringLength()),
                        valueFromJsonValue(member.value));
        }
    }
    return engine::Value(std::move(map));
}

engine::Value primitiveFromJsonValue(const rapidjson::Value& json) {
    if (json.IsBool()) return engine::Value(json.GetBool());
    if (json.IsString()) return engine::Value(std::string(json.GetString(), json.GetStringLength()));
    if (json.IsInt()) return engine::Value(json.GetInt());
    if (json.IsDouble() && withinFloatRange(json.GetDouble()))
        return engine::Value(toFloat(json.GetDouble()));
    return {};  // null, integers wider than 32 bits, numbers beyond the float range
}

std::string toString(const engine::Value& value) {
    rapidjson::Document document;
    jsonFromDataValue(value, document, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

void jsonFromDataValue(const engine::Value& value, rapidjson::Value& json,
                       rapidjson::Document::AllocatorType& allocator) {
    switch (value.getType()) {
        case engine::Value::Type::VECTOR:
            jsonFromDataVector(value.asValueVector(), json, allocator);
            break;
        case engine::Value::Type::MAP:
            jsonFromDataMap(value.asValueMap(), json, allocator);
            break;
        default:
            jsonFromDataPrimitive(value, json, allocator);
            break;
    }
}

void jsonFromDataVector(const engine::ValueVector& vector, rapidjson::Value& json,
                        rapidjson::Document::AllocatorType& allocator) {
    json.SetArray();
    json.Reserve(static_cast<rapidjson::SizeType>(vector.size()), allocator);
    for (const engine::Value& element : vector) {
        rapidjson::Value item;
        jsonFromDataValue(element, item, allocator);
        json.PushBack(item, allocator);
    }
}

void jsonFromDataMap(const engine::ValueMap& map, rapidjson::Value& json,
                     rapidjson::Document::AllocatorType& allocator) {
    json.SetObject();
    for (const auto& entry : map) {
        rapidjson::Value key(entry.first.c_str(), static_cast<rapidjson::SizeType>(entry.first.size()),
                             allocator);
        rapidjson::Value item;
        jsonFromDataValue(entry.second, item, allocator);
        json.AddMember(key, item, allocator);
    }
}

void jsonFromDataPrimitive(const engine::Value& value, rapidjson::Value& json,
                           rapidjson::Document::AllocatorType& allocator) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
        case Type::BYTE:
            json.SetUint(value.asByte());
            break;
        case Type::INTEGER:
            json.SetInt(value.asInt());
            break;
        case Type::UNSIGNED:
            json.SetUint(value.asUnsignedInt());
            break;
        case Type::FLOAT:
        case Type::DOUBLE:
            // JSON has no infinity or NaN; the writer would stop half-way through the text.
            if (std::isfinite(value.asDouble())) {
                json.SetDouble(value.asDouble());
            } else {
                LOG_WARN("JSON", "a number that is not finite is written as null");
                json.SetNull();
            }
            break;
        case Type::BOOLEAN:
            json.SetBool(value.asBool());
            break;
        case Type::STRING: {
            const std::string text = value.asString();
            json.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
            break;
        }
        default:
            json.SetNull();
            break;  // no value, integer-keyed maps
    }
}

}  // namespace JSONParser
