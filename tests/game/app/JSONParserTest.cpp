/*
 * Checks the two directions between JSON text and engine values. Reading gives an empty value, not
 * an error, for malformed text, for nesting that is too deep and for numbers the engine types
 * cannot hold; such a number inside a container costs just its own entry. Writing gives compact
 * text, and the round trips show that what is written can be read back to an equal value.
 */
#include "game/app/JSONParser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Type = engine::Value::Type;

namespace {

TEST(JSONParser, ConvertsEachKindOfJsonValue) {
    struct Case {
        const char* text;
        Type type;
        double number;
    };
    // The spelling decides the type: "3" is an integer, while "2e2" is a float although it equals
    // 200. An integer has to fit in 32 bits, so -2147483648 is still read and 3000000000 is not.
    const Case cases[] = {
        {"1.5", Type::FLOAT, 1.5},
        {"3", Type::INTEGER, 3},
        {"-2147483648", Type::INTEGER, -2147483648.0},
        {"2e2", Type::FLOAT, 200},
        {"3000000000", Type::NONE, 0},            // past 32 bits, within 64
        {"-9223372036854775808", Type::NONE, 0},  // the 64-bit minimum
        {"18446744073709551615", Type::NONE, 0},  // the unsigned 64-bit maximum
        {"1e39", Type::NONE, 0},                  // a double, but beyond the float range
        {"1e400", Type::NONE, 0},                 // beyond even a double
        {"true", Type::BOOLEAN, 1},
        {"false", Type::BOOLEAN, 0},
        {"null", Type::NONE, 0},
        {"\"text\"", Type::STRING, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Value v = JSONParser::valueFromString(c.text);
        EXPECT_EQ(v.getType(), c.type);
        // The number column counts just for numbers and booleans; for the other rows its 0 means
        // nothing. The fractions used are exact in a float, so widening to double changes nothing.
        if (v.isNumber() || c.type == Type::BOOLEAN) {
            EXPECT_DOUBLE_EQ(v.asDouble(), c.number);
        }
    }
}

TEST(JSONParser, OutOfRangeNumbersInsideContainersBecomeNoValueWithoutLosingTheRest) {
    const Value v = JSONParser::valueFromString(R"({"big":1e400,"wide":3000000000,"ok":[1,2.5]})");
    ASSERT_EQ(v.getType(), Type::MAP);
    const ValueMap& map = v.asValueMap();
    // The key stays in the map with an empty value, so looking it up with at() does not throw.
    EXPECT_TRUE(map.at("big").isNull());
    EXPECT_TRUE(map.at("wide").isNull());
    EXPECT_EQ(map.at("ok"), Value(ValueVector{Value(1), Value(2.5f)}));
}

TEST(JSONParser, TheLargestFloatReadsBackAfterBeingWritten) {
    // This short form lies slightly below FLT_MAX, but FLT_MAX is the nearest float, so the
    // conversion rounds to it.
    const engine::Value largest = JSONParser::valueFromString("3.4028234e38");
    ASSERT_EQ(largest.getType(), engine::Value::Type::FLOAT);
    EXPECT_EQ(largest.asFloat(), FLT_MAX);
    // The writer has to keep enough digits here: text rounded up to 3.402824e38 would be past the
    // float range and read back as no value.
    const engine::Value again = JSONParser::valueFromString(JSONParser::toString(largest));
    ASSERT_EQ(again.getType(), engine::Value::Type::FLOAT) << JSONParser::toString(largest);
    EXPECT_EQ(again.asFloat(), FLT_MAX);
    EXPECT_EQ(JSONParser::valueFromString("-3.4028234663852886e38").asFloat(), -FLT_MAX);
    EXPECT_TRUE(JSONParser::valueFromString("3.5e38").isNull()) << "past the float range is no value";
}

TEST(JSONParser, RepeatedKeyKeepsTheFirstMember) {
    // The second "hp" is dropped rather than replacing the first, so the answer is 1 and not 2.
    const Value v = JSONParser::valueFromString(R"({"hp":1,"hp":2})");
    EXPECT_EQ(v.asValueMap().at("hp").asInt(), 1);
}

TEST(JSONParser, BadTextGivesNoValue) {
    // Parsing is strict: a trailing comma, text after the value, comments and single quotes make
    // the whole text invalid, with no partial result.
    for (const char* text : {"", "{", "[1,]", "{\"a\":1} x", "// comment\n{}", "{'a':1}"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(JSONParser::valueFromString(text).isNull());
    }
    // Nesting deep enough to exhaust the stack of a recursive conversion is refused instead.
    EXPECT_TRUE(JSONParser::valueFromString(std::string(100000, '[')).isNull());
    // The brackets are balanced here, so depth alone can be the reason for refusal. With 200
    // levels accepted and 300 refused, the limit lies somewhere between.
    EXPECT_TRUE(JSONParser::valueFromString(std::string(300, '[') + std::string(300, ']')).isNull());
    EXPECT_FALSE(JSONParser::valueFromString(std::string(200, '[') + std::string(200, ']')).isNull());
}

TEST(JSONParser, WritesCompactTextOfEveryEngineType) {
    struct Case {
        Value value;
        const char* text;
    };
    // A map with integer keys has no JSON form and is written as null. The unsigned 4000000000 is
    // written in full, although reading that text gives no value, being past 32 bits.
    const Case cases[] = {
        {Value(static_cast<unsigned char>(7)), "7"},
        {Value(-3), "-3"},
        {Value(4000000000u), "4000000000"},
        {Value(0.5f), "0.5"},
        {Value(1.25), "1.25"},
        {Value(true), "true"},
        {Value("a\"b"), "\"a\\\"b\""},
        {Value(), "null"},
        {Value(engine::ValueMapIntKey{{1, Value(2)}}), "null"},
        {Value(ValueVector{Value(1), Value(ValueVector{}), Value(ValueMap{})}), "[1,[],{}]"},
        {Value(ValueMap{{"k", Value(ValueVector{Value(false)})}}), "{\"k\":[false]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.getDescription());
        EXPECT_EQ(JSONParser::toString(c.value), c.text);
    }
}

TEST(JSONParser, MapWithListRoundTripsThroughText) {
    const Value original(ValueMap{
        {"name", Value("bow_11")},
        {"levels", Value(ValueVector{Value(1), Value(2.5f), Value("three"), Value(true)})},
        {"inner", Value(ValueMap{{"hp", Value(-40)}, {"empty", Value(ValueVector{})}})},
    });
    const std::string text = JSONParser::toString(original);
    // None of the keys or texts above contains a space or line break, so one found here could come
    // just from the writer's layout.
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
    EXPECT_EQ(JSONParser::valueFromString(text), original);
}

TEST(JSONParser, MissingFileGivesNoValue) {
    EXPECT_TRUE(JSONParser::valueFromFile("no/such/config.json").isNull());
    // Reading a file that does exist shows that the empty value above is due to the missing file
    // and not to file reading as such.
    const Value v =
        JSONParser::valueFromFile(std::string(QUIVERLINE_FIXTURES_DIR) + "/app/languages/language_en.json");
    EXPECT_EQ(v.getType(), Type::MAP);
}

}  // namespace
