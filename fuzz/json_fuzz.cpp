// Fuzzes the JSON reader every configuration file and JSON save slot goes through, and the writer
// that turns the values back into text: what was read must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/app/JSONParser.h"
#include "platform/engine/Value.h"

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
    if (!first.isNull() && first != second) std::abort();
    if (first.isNull() && written != "null") std::abort();
    return 0;
}
