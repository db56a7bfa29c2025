// One argument or result of a static call into the Java side: an int, a boolean, a string or an
// array of strings (the only kinds the helper classes exchange with the game).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace java {

struct JavaValue {
    enum class Kind { Void, Int, Bool, String, StringArray };
    Kind kind = Kind::Void;
    int number = 0;  // Int, and Bool as 0 or 1
    std::string text;
    std::vector<std::string> texts;

    static JavaValue ofInt(int value) {
        JavaValue v;
        v.kind = Kind::Int;
        v.number = value;
        return v;
    }
    static JavaValue ofBool(bool value) {
        JavaValue v;
        v.kind = Kind::Bool;
        v.number = value ? 1 : 0;
        return v;
    }
    static JavaValue ofString(std::string value) {
        JavaValue v;
        v.kind = Kind::String;
        v.text = std::move(value);
        return v;
    }
    static JavaValue ofStrings(std::vector<std::string> values) {
        JavaValue v;
        v.kind = Kind::StringArray;
        v.texts = std::move(values);
        return v;
    }
};

using JavaArgs = std::vector<JavaValue>;

}  // namespace java
