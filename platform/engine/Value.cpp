/*
 * Holds one value of varying type in a tagged union: `_type` tells which field is live, and text
 * and containers sit on the heap behind pointers the value owns. clear, reset and copyFrom keep
 * the tag and the pointer in step, copies are deep, and moves hand the pointer over. The const
 * accessors convert where they can and otherwise return zero, false, empty text or an empty
 * container. The non-const container accessors instead change the value into the type asked for.
 */
#include "platform/engine/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

namespace engine {

const Value Value::Null;

namespace {

// The const container accessors return references, so a value of another type needs an object that
// outlives the call to refer to.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

// Casting a double that is out of T's range is undefined, so the limits are tested first; NaN
// fails every comparison and needs its own test. As an int, 3e9 gives 2147483647 and -2.7 gives
// -2.
template <typename T>
T clampToInteger(double d) {
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(d);
}

std::string formatNumber(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    // Whole numbers print without an exponent while every digit is exact.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) {
        // The search below would settle on "1.2e+06" for 1200000; here it prints as "1200000".
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.17g", d);
    // Shortest form that reads back to the same double.
    for (int precision = 1; precision <= 17; ++precision) {
        // 0.1 already passes at precision 1, while 0.25 first prints as "0.2", fails, and passes
        // at precision 2.
        char candidate[64];
        std::snprintf(candidate, sizeof candidate, "%.*g", precision, d);
        if (std::strtod(candidate, nullptr) == d) return candidate;
    }
    return buf;
}

// The test reads the text back as a float, so 0.1f prints as "0.1"; as a double the same value
// would need "0.10000000149011612". Nine digits are enough for any finite float. NaN never equals
// itself, so it falls through to formatNumber.
std::string formatFloat(float f) {
    for (int precision = 1; precision <= 9; ++precision) {
        char candidate[64];
        std::snprintf(candidate, sizeof candidate, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(candidate, nullptr) == f) return candidate;
    }
    return formatNumber(static_cast<double>(f));
}

}  // namespace

Value::Value() = default;
Value::Value(unsigned char v) : _type(Type::BYTE) {
    _field.byteVal = v;
}
Value::Value(int v) : _type(Type::INTEGER) {
    _field.intVal = v;
}
Value::Value(unsigned int v) : _type(Type::UNSIGNED) {
    _field.unsignedVal = v;
}
Value::Value(float v) : _type(Type::FLOAT) {
    _field.floatVal = v;
}
Value::Value(double v) : _type(Type::DOUBLE) {
    _field.doubleVal = v;
}
Value::Value(bool v) : _type(Type::BOOLEAN) {
    _field.boolVal = v;
}
// Without this overload a string literal would convert to bool. A null pointer becomes empty text,
// still of type STRING.
Value::Value(const char* v) : _type(Type::STRING) {
    _field.strVal = new std::string(v ? v : "");
}
Value::Value(std::string v) : _type(Type::STRING) {
    _field.strVal = new std::string(std::move(v));
}
Value::Value(ValueVector v) : _type(Type::VECTOR) {
    _field.vectorVal = new ValueVector(std::move(v));
}
Value::Value(ValueMap v) : _type(Type::MAP) {
    _field.mapVal = new ValueMap(std::move(v));
}
Value::Value(ValueMapIntKey v) : _type(Type::INT_KEY_MAP) {
    _field.intKeyMapVal = new ValueMapIntKey(std::move(v));
}

Value::Value(const Value& other) {
    copyFrom(other);
}

// The source is set to NONE, since otherwise both destructors would delete the same object.
Value::Value(Value&& other) noexcept : _type(other._type), _field(other._field) {
    other._type = Type::NONE;
    other._field.intVal = 0;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is complete before the old content goes. That keeps this value intact if an
        // allocation throws, and it allows `other` to be an element inside this value's own
        // container.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // The old heap object has to go before its pointer is overwritten, or it would leak.
        clear();
        _type = other._type;
        _field = other._field;
        other._type = Type::NONE;
        other._field.intVal = 0;
    }
    return *this;
}

Value::~Value() {
    clear();
}

// Deleting a container destroys the values in it, so a whole tree is freed from here. The value
// ends as NONE, which makes a second clear harmless.
void Value::clear() {
    switch (_type) {
        case Type::STRING:
            delete _field.strVal;
            break;
        case Type::VECTOR:
            delete _field.vectorVal;
            break;
        case Type::MAP:
            delete _field.mapVal;
            break;
        case Type::INT_KEY_MAP:
            delete _field.intKeyMapVal;
            break;
        default:
            break;
    }
    _type = Type::NONE;
    _field.intVal = 0;
}

void Value::reset(Type type) {
    // A value that already has the type keeps its content; with any other type the old content is
    // lost.
    if (_type == type) return;
    clear();
    switch (type) {
        case Type::STRING:
            _field.strVal = new std::string();
            break;
        case Type::VECTOR:
            _field.vectorVal = new ValueVector();
            break;
        case Type::MAP:
            _field.mapVal = new ValueMap();
            break;
        case Type::INT_KEY_MAP:
            _field.intKeyMapVal = new ValueMapIntKey();
            break;
        default:
            break;
    }
    // Set after the allocation: if new throws, the value is still NONE and owns nothing.
    _type = type;
}

// Overwrites the field without freeing it, so the value must own nothing yet. The copy constructor
// is the one caller.
void Value::copyFrom(const Value& other) {
    _type = other._type;
    switch (other._type) {
        case Type::STRING:
            _field.strVal = new std::string(*other._field.strVal);
            break;
        case Type::VECTOR:
            _field.vectorVal = new ValueVector(*other._field.vectorVal);
            break;
        case Type::MAP:
            _field.mapVal = new ValueMap(*other._field.mapVal);
            break;
        case Type::INT_KEY_MAP:
            _field.intKeyMapVal = new ValueMapIntKey(*other._field.intKeyMapVal);
            break;
        default:
            _field = other._field;
            break;
    }
}

// Booleans are left out, so true does not equal 1 even though asDouble turns it into 1.0.
bool Value::isNumber() const {
    switch (_type) {
        case Type::BYTE:
        case Type::INTEGER:
        case Type::UNSIGNED:
        case Type::FLOAT:
        case Type::DOUBLE:
            return true;
        default:
            return false;
    }
}

bool Value::operator==(const Value& other) const {
    // Numbers compare by value across types, so an INTEGER 5 equals a DOUBLE 5.0. A FLOAT is
    // widened first, so 0.1f does not equal the double 0.1.
    if (isNumber() && other.isNumber()) return asDouble() == other.asDouble();
    if (_type != other._type) return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return _field.boolVal == other._field.boolVal;
        case Type::STRING:
            return *_field.strVal == *other._field.strVal;
        case Type::VECTOR:
            return *_field.vectorVal == *other._field.vectorVal;
        case Type::MAP:
            return *_field.mapVal == *other._field.mapVal;
        case Type::INT_KEY_MAP:
            return *_field.intKeyMapVal == *other._field.intKeyMapVal;
        default:
            return false;
    }
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BYTE:
            return _field.byteVal;
        case Type::INTEGER:
            return _field.intVal;
        case Type::UNSIGNED:
            return _field.unsignedVal;
        case Type::FLOAT:
            return static_cast<double>(_field.floatVal);
        case Type::DOUBLE:
            return _field.doubleVal;
        case Type::BOOLEAN:
            return _field.boolVal ? 1.0 : 0.0;
        case Type::STRING:
            // Reads the number at the start of the text: "12abc" gives 12, and "abc" gives 0.
            return std::strtod(_field.strVal->c_str(), nullptr);
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    if (_type == Type::FLOAT) return _field.floatVal;
    // Parsed straight to float, which avoids rounding twice by way of double.
    if (_type == Type::STRING) return std::strtof(_field.strVal->c_str(), nullptr);
    return static_cast<float>(asDouble());
}

int Value::asInt() const {
    switch (_type) {
        case Type::INTEGER:
            return _field.intVal;
        case Type::STRING:
            // Text is read as a whole number and stops at the first other character, so "3.9"
            // gives 3 and "1e3" gives 1. "3000000000" is clamped to 2147483647.
            return clampToInteger<int>(
                static_cast<double>(std::strtoll(_field.strVal->c_str(), nullptr, 10)));
        default:
            return clampToInteger<int>(asDouble());
    }
}

unsigned int Value::asUnsignedInt() const {
    switch (_type) {
        case Type::UNSIGNED:
            return _field.unsignedVal;
        // A negative integer keeps its bit pattern, as a C conversion would.
        case Type::INTEGER:
            return static_cast<unsigned int>(_field.intVal);
        case Type::STRING:
            // strtoul accepts a minus sign, so "-1" gives 4294967295, the same as an INTEGER of
            // -1.
            return static_cast<unsigned int>(std::strtoul(_field.strVal->c_str(), nullptr, 10));
        default:
            // Negative floats and doubles are clamped to 0 here, unlike negative integers above.
            return clampToInteger<unsigned int>(asDouble());
    }
}

unsigned char Value::asByte() const {
    // Keeps the low eight bits and does not clamp: 300 gives 44, and an INTEGER of -1 gives 255.
    return static_cast<unsigned char>(asUnsignedInt() & 0xFFu);
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _field.boolVal;
        case Type::STRING: {
            const std::string& s = *_field.strVal;
            // Only these exact texts are false; "0.0" and "False" count as true.
            return !(s.empty() || s == "0" || s == "false");
        }
        default:
            // NONE and the containers are not numbers, so they are false, even a container with
            // elements.
            return isNumber() && asDouble() != 0.0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::STRING:
            return *_field.strVal;
        case Type::BYTE:
            return std::to_string(_field.byteVal);
        case Type::INTEGER:
            return std::to_string(_field.intVal);
        case Type::UNSIGNED:
            return std::to_string(_field.unsignedVal);
        case Type::FLOAT:
            return formatFloat(_field.floatVal);
        case Type::DOUBLE:
            return formatNumber(_field.doubleVal);
        case Type::BOOLEAN:
            return _field.boolVal ? "true" : "false";
        default:
            // NONE and the containers have no plain text form; getDescription is the one that
            // shows them.
            return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    return _type == Type::VECTOR ? *_field.vectorVal : kEmptyVector;
}
// Constness picks the overload: on a non-const value of another type this call throws the old
// content away and leaves an empty vector. To look without changing anything, go through a const
// reference. The result refers to the value's own storage and is valid until the value changes
// type, is assigned to or is destroyed.
ValueVector& Value::asValueVector() {
    reset(Type::VECTOR);
    return *_field.vectorVal;
}
const ValueMap& Value::asValueMap() const {
    return _type == Type::MAP ? *_field.mapVal : kEmptyMap;
}
ValueMap& Value::asValueMap() {
    reset(Type::MAP);
    return *_field.mapVal;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return _type == Type::INT_KEY_MAP ? *_field.intKeyMapVal : kEmptyIntKeyMap;
}
// MAP and INT_KEY_MAP are separate types, so asking a string-keyed map for integer keys discards
// its entries.
ValueMapIntKey& Value::asIntKeyMap() {
    reset(Type::INT_KEY_MAP);
    return *_field.intKeyMapVal;
}

// Builds readable text and calls itself for nested values: a vector of 1, "a" and an empty value
// gives [1, "a", null]. Text goes between quotes as it is, without escapes, so the result is meant
// for reading and not for parsing.
std::string Value::getDescription() const {
    std::ostringstream out;
    switch (_type) {
        case Type::NONE:
            out << "null";
            break;
        case Type::STRING:
            out << '"' << *_field.strVal << '"';
            break;
        case Type::VECTOR: {
            out << '[';
            bool first = true;
            for (const Value& v : *_field.vectorVal) {
                // The separator goes before each element but the first, so no comma trails and an
                // empty vector prints as [].
                out << (first ? "" : ", ") << v.getDescription();
                first = false;
            }
            out << ']';
            break;
        }
        case Type::MAP: {
            out << '{';
            bool first = true;
            for (const auto& [k, v] : *_field.mapVal) {
                out << (first ? "" : ", ") << '"' << k << "\": " << v.getDescription();
                first = false;
            }
            out << '}';
            break;
        }
        case Type::INT_KEY_MAP: {
            out << '{';
            bool first = true;
            for (const auto& [k, v] : *_field.intKeyMapVal) {
                // Integer keys are printed without quotes, which tells this kind of map from a
                // string-keyed one.
                out << (first ? "" : ", ") << k << ": " << v.getDescription();
                first = false;
            }
            out << '}';
            break;
        }
        default:
            out << asString();
            break;
    }
    return out.str();
}

}  // namespace engine
