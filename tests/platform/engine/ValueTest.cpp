/*
 * Checks how a Value converts, copies, moves and compares, without fixture or files. The as...
 * readers convert from whatever kind is held, while a mutable container view changes the value
 * itself. Equality bridges the number kinds, but not numbers and text.
 */
#include "platform/engine/Value.h"

#include <gtest/gtest.h>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, NumbersConvertBetweenKindsAndFromText) {
    // Fractions are cut toward zero, so -2.75 gives -2, and 1e12 is held at the largest int,
    // 2147483647. Text is read as far as its leading digits go.
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    const Case cases[] = {
        {Value(3), 3, 3.0, true, "3"},
        {Value(1.5f), 1, 1.5, true, "1.5"},
        {Value(-2.75), -2, -2.75, true, "-2.75"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        {Value("12abc"), 12, 12.0, true, "12abc"},
        {Value("0"), 0, 0.0, false, "0"},
        {Value(), 0, 0.0, false, ""},
        {Value(static_cast<unsigned char>(200)), 200, 200.0, true, "200"},
        {Value(1e12), 2147483647, 1e12, true, "1000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.getDescription());
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, CopiesAreDeepAndMovesLeaveNothing) {
    ValueMap inner{{"hp", Value(10)}};
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}, {"inner", Value(inner)}});
    Value copy = original;
    // The write goes two maps down; if copies shared their inner maps, the original's 10 would
    // turn into 99.
    copy.asValueMap()["inner"].asValueMap()["hp"] = Value(99);
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("hp").asInt(), 10);
    EXPECT_NE(copy, original);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): moved-from state is specified
    EXPECT_EQ(moved.asValueMap().at("inner").asValueMap().at("hp").asInt(), 99);
}

TEST(Value, ContainerViewsOfOtherTypesAreEmptyAndMutableViewsConvert) {
    // Being const selects the read-only views, which leave the number as it is.
    const Value number(5);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    Value v(5);
    // The mutable view turns the 5 into an empty vector before the push, so the size is 1.
    v.asValueVector().push_back(Value(1));
    EXPECT_EQ(v.getType(), Value::Type::VECTOR);
    EXPECT_EQ(v.asValueVector().size(), 1u);
}

TEST(Value, NumbersOfDifferentKindsCompareByValue) {
    EXPECT_EQ(Value(2), Value(2.0));
    // 2.5 is exact in both float and double, so widening doesn't change it.
    EXPECT_EQ(Value(2.5f), Value(2.5));
    EXPECT_NE(Value(2), Value("2"));
}
