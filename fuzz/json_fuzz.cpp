// Fuzzes the JSON reader every configuration file and JSON save slot goes through, and the writer
// that turns the values back into text: what was read must survive being written and read again.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/app/JSONParser.h"
#include "platform/engine/Value.h"

namespace {

// Deep equality of what was read and what was read again after writing it.
bool survives(const engine::Value& before, const engine::Value& after) {
    using Type = engine::Value::Type;
    if (before.getType() != after.getType()) return false;
    if (before.getType() == Type::VECTOR) {
        const engine::ValueVector& a = before.asValueVector();
        const engine::ValueVector& b = after.asValueVector();
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!survives(a[i], b[i])) return false;
        }
        return true;
    }
    if (before.getType() == Type::MAP) {
        const engine::ValueMap& a = before.asValueMap();
        const engine::ValueMap& b = after.asValueMap();
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a) {
            auto it = b.find(key);
            if (it == b.end() || !survives(value, it->second)) return false;
        }
        return true;
    }
    return before == after;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::Value first = JSONParser::valueFromString(text);

    // Whatever was read writes as JSON that reads back to the same value: a save slot written by
    // the game must load again. Numbers, strings (any bytes), lists and maps all keep their values.
    const std::string written = JSONParser::toString(first);
    const engine::Value second = JSONParser::valueFromString(written);
    if (!first.isNull() && !survives(first, second)) std::abort();
    if (first.isNull() && written != "null") std::abort();
    return 0;
}
