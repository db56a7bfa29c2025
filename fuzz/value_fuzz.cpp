// Fuzzes the engine value's conversions: texts read as numbers and booleans, and numbers written
// as their shortest text, which must read back to the very same number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Value.h"

namespace {

template <typename T>
T numberFrom(const uint8_t* data, size_t size) {
    T number{};
    std::memcpy(&number, data, size < sizeof number ? size : sizeof number);
    return number;
}

void convertText(const std::string& text) {
    const engine::Value value(text);
    volatile double sink = 0.0;
    sink = sink + value.asInt() + value.asUnsignedInt() + value.asByte() + value.asDouble();
    sink = sink + static_cast<double>(value.asFloat()) + (value.asBool() ? 1.0 : 0.0);
    if (value.asString() != text) std::abort();
}

void roundTripDouble(double number) {
    const std::string text = engine::Value(number).asString();
    convertText(text);
    if (std::isnan(number)) {
        if (text != "nan") std::abort();
        return;
    }
    // Shortest form, yet exact: the setting or save slot written from it holds the same number.
    if (std::strtod(text.c_str(), nullptr) != number) std::abort();
    if (engine::Value(text).asDouble() != number) std::abort();
}

void roundTripFloat(float number) {
    const std::string text = engine::Value(number).asString();
    convertText(text);
    if (std::isnan(number)) return;
    if (std::strtof(text.c_str(), nullptr) != number) std::abort();
    if (engine::Value(text).asFloat() != number) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    convertText(std::string(reinterpret_cast<const char*>(data), size));
    roundTripDouble(numberFrom<double>(data, size));
    roundTripFloat(numberFrom<float>(data, size));
    // Numbers of every kind convert to each other without undefined behaviour (NaN, huge, negative).
    const engine::Value kinds[] = {
        engine::Value(numberFrom<double>(data, size)), engine::Value(numberFrom<float>(data, size)),
        engine::Value(numberFrom<int>(data, size)), engine::Value(numberFrom<unsigned>(data, size))};
    for (const engine::Value& value : kinds) {
        volatile double sink = 0.0;
        sink = sink + value.asInt() + value.asUnsignedInt() + value.asByte() + value.asDouble();
        sink = sink + static_cast<double>(value.asFloat()) + (value.asBool() ? 1.0 : 0.0);
        if (value.asString().empty()) std::abort();
    }
    return 0;
}
