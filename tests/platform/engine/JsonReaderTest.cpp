// The JSON reader every file from outside goes through: nesting is bounded and read without
// recursion, and a refusal says why and where.
#include "platform/engine/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Depth 3 gives "[[[]]]".
std::string nestedArrays(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// Depth 2 gives {"a":{"a":1}}, so the number of objects equals the depth and the innermost value
// is a plain number.
std::string nestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    text += std::string(static_cast<size_t>(depth), '}');
    return text;
}

}  // namespace

TEST(JsonReader, NestingUpToTheLimitReadsAndPastItIsRefusedWithTheReason) {
    rapidjson::Document document;
    EXPECT_TRUE(engine::json::parse(nestedArrays(engine::json::kMaxDepth), document));
    EXPECT_TRUE(document.IsArray());
    EXPECT_TRUE(engine::json::parse(nestedObjects(engine::json::kMaxDepth), document));

    // One level past the limit is enough to fail. The texts 150000 deep would exhaust the stack of
    // a recursive reader, and the last one never closes, yet must be refused for its depth.
    for (const std::string& text : {nestedArrays(engine::json::kMaxDepth + 1), nestedArrays(150000),
                                    nestedObjects(150000), std::string(150000, '[')}) {
        engine::json::ParseFailure failure;
        EXPECT_FALSE(engine::json::parse(text, document, &failure));
        EXPECT_TRUE(document.IsNull()) << "nothing half-read is left";
        EXPECT_TRUE(failure.tooDeep);
        // Searching backwards from position 0 only matches at the start. The byte number after the
        // prefix is left unchecked.
        EXPECT_EQ(failure.describe().rfind("nested deeper than 256 levels at byte ", 0), 0u)
            << failure.describe();
    }
}

TEST(JsonReader, TextThatIsNotJsonSaysWhatAndWhere) {
    rapidjson::Document document;
    engine::json::ParseFailure failure;
    EXPECT_FALSE(engine::json::parse("{\"a\": [1, 2,]}", document, &failure));
    EXPECT_FALSE(failure.tooDeep);
    // Bytes count from 0: the bracket after the trailing comma is byte 12.
    EXPECT_EQ(failure.describe(), "Invalid value. at byte 12");
    // A document that failed can be used again.
    EXPECT_TRUE(engine::json::parse("{\"a\": [1, 2]}", document));
    EXPECT_EQ(document["a"].Size(), 2u);
}
