// The configuration's merged data: defaults replace the data, merges add and replace keys, and
// position, size and shape read from it with the size falling back to the defaults'.
#include "game/battle/component/ConfigComponent.h"

#include <gtest/gtest.h>

#include "game/app/JSONParser.h"
#include "platform/engine/Ref.h"

namespace {

engine::ValueMap mapOf(const char* json) {
    engine::Value value = JSONParser::valueFromString(json);
    return value.asValueMap();
}

// Components made here are autoreleased; the pool is drained after each test.
class ConfigComponentTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

TEST_F(ConfigComponentTest, DefaultsReplaceTheDataAndMergesAddToIt) {
    ConfigComponent* config = ConfigComponent::create();
    config->setAdditionalData(mapOf(R"({"x": 5, "hp": 1})"));
    config->setDefault(engine::Value(mapOf(R"({"hp": 10, "size": [40, 80], "skills": {"a": 1}})")));
    EXPECT_EQ(config->getData().count("x"), 0u);  // the earlier data is gone
    config->setAdditionalData(engine::Value(mapOf(R"({"hp": 12, "y": 7.5, "skills": {"b": 2}})")));
    config->setAdditionalData(engine::Value(3));  // not a map: ignored

    const engine::ValueMap& data = config->getData();
    EXPECT_EQ(data.at("hp").asInt(), 12);
    EXPECT_EQ(data.at("skills").asValueMap().size(), 2u);
    EXPECT_EQ(config->getDefaults().at("hp").asInt(), 10);  // defaults keep their own copy
    EXPECT_EQ(config->getPosition(), engine::Vec2(0.0f, 7.5f));
    EXPECT_EQ(config->getPositionCenter(), engine::Vec2(20.0f, 47.5f));
}

TEST_F(ConfigComponentTest, BodySizeFallsBackToTheDefaultsWhenASideIsNotPositive) {
    struct Case {
        const char* data;
        engine::Size expected;
    };
    const Case cases[] = {
        {R"({"size": [30, 60]})", {30, 60}}, {R"({"size": {"width": 30, "height": 60}})", {30, 60}},
        {R"({"size": [0, 60]})", {40, 80}},  {R"({"size": [30, -1]})", {40, 80}},
        {R"({"size": "big"})", {40, 80}},    {R"({})", {40, 80}},
    };
    for (const Case& c : cases) {
        ConfigComponent* config = ConfigComponent::create();
        config->setDefault(engine::Value(mapOf(R"({"size": [40, 80]})")));
        config->getData() = mapOf(c.data);
        const engine::Size size = config->getBodySize();
        EXPECT_EQ(size.width, c.expected.width) << c.data;
        EXPECT_EQ(size.height, c.expected.height) << c.data;
    }
}

TEST_F(ConfigComponentTest, ShapeIsAListOfPointsOrEmpty) {
    ConfigComponent* config = ConfigComponent::create();
    EXPECT_TRUE(config->getBodyShape().empty());
    EXPECT_EQ(config->getDefaultBodySize().width, 0.0f);
    config->setAdditionalData(mapOf(R"({"shape": [[0, 0], [10, 0], [5, 8]]})"));
    const std::vector<engine::Vec2> shape = config->getBodyShape();
    ASSERT_EQ(shape.size(), 3u);
    EXPECT_EQ(shape[2], engine::Vec2(5.0f, 8.0f));
}

}  // namespace
