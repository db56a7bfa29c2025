/*
 * Pins down the free-standing helpers of Utils: splitting and formatting text, chance rolls,
 * merging and reading values, converting lists, and looking up files, nodes and animation frames.
 * Most tests run a table of inputs with SCOPED_TRACE naming the failing row, and the odd inputs
 * matter as much as the plain ones, because callers get a default or an empty result instead of an
 * error. Shared state is handled test by test: the random seed is set before rolls are made,
 * TempSettingsFolder puts the file paths back, and the animation fixture takes its frames out of
 * the cache.
 */
#include "game/app/Utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempSettingsFolder.h"
#include "game/app/JSONParser.h"
#include "game/app/Random.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/support/LogCapture.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// A separator closes a piece, and what follows the last one counts only if it is not empty. So
// "a,b," gives two pieces and ",," gives two empty ones, while a leading or doubled separator does
// leave an empty piece.
TEST(Utils, ParseStringSplitsAtEverySeparator) {
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* text;
        Pieces pieces;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {",", {""}},
        {",,", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::parseString(c.text, ','), c.pieces);
    }
}

TEST(Utils, RectFromStringNeedsExactlyFourNumbers) {
    // Starts from 9s, which none of the texts contain, so a write from a text with the wrong count
    // would show.
    engine::Rect rect(9, 9, 9, 9);
    for (const char* text : {"", "1,2,3", "1,2,3,4,5"}) {
        Utils::getRectFromString(rect, text);
        EXPECT_EQ(rect.origin, engine::Vec2(9, 9)) << text;
    }
    Utils::getRectFromString(rect, "1,2,3,4");
    EXPECT_EQ(rect.origin, engine::Vec2(1, 2));
    EXPECT_EQ(rect.size, engine::Size(3, 4));
    // A piece that is no number still counts towards the four and reads as 0, and a space before a
    // number is accepted: width becomes 0, height 4.
    Utils::getRectFromString(rect, "-1.5, 2.25,x,4");
    EXPECT_EQ(rect.origin, engine::Vec2(-1.5f, 2.25f));
    EXPECT_EQ(rect.size, engine::Size(0, 4));
}

// The short form drops whole hours, so 3661 seconds read "01:01". The long form neither wraps at a
// day nor cuts the hours to two digits: 360000 / 3600 gives "100:00:00".
TEST(Utils, FormatsDurations) {
    struct Case {
        int seconds;
        const char* minSec;
        const char* hourMinSec;
    };
    const Case cases[] = {
        {0, "00:00", "00:00:00"},    {59, "00:59", "00:00:59"},    {61, "01:01", "00:01:01"},
        {3599, "59:59", "00:59:59"}, {3600, "00:00", "01:00:00"},  // minutes are taken within the hour
        {3661, "01:01", "01:01:01"}, {86399, "59:59", "23:59:59"}, {360000, "00:00", "100:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Utils::toMinSecString(c.seconds), c.minSec);
        EXPECT_EQ(Utils::toHourMinSecString(c.seconds), c.hourMinSec);
    }
}

TEST(Utils, PercentRateBounds) {
    // A fixed seed makes the count of hits the same on every run.
    Random::setSeed(12345);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(Utils::isPercentRate(0, 100));
        EXPECT_TRUE(Utils::isPercentRate(100, 100));
        EXPECT_TRUE(Utils::isPercentRate(1, 1));
        // A chance of 30 in 100 should hit about 300 times in 1000. The spread is about 14.5, so
        // the limits of 200 and 400 leave nearly seven times that on either side.
        if (Utils::isPercentRate(30, 100)) ++hits;
    }
    EXPECT_GT(hits, 200);
    EXPECT_LT(hits, 400);
    // A total of 0 counts as a miss, not a division by zero.
    EXPECT_FALSE(Utils::isPercentRate(5, 0));
}

TEST(Utils, SameSeedGivesTheSameRolls) {
    // With 64 even rolls, two unrelated sequences would agree by chance once in 2^64.
    auto rolls = [] {
        std::vector<bool> out;
        for (int i = 0; i < 64; ++i) out.push_back(Utils::isPercentRate(50, 100));
        return out;
    };
    Random::setSeed(7);
    const std::vector<bool> first = rolls();
    Random::setSeed(7);
    EXPECT_EQ(rolls(), first);
    // Gives the seed that was set, not a state moved on by the 64 rolls made since.
    EXPECT_EQ(Random::getSeed(), 7u);
}

// The merge changes target in place. Under "stats", atk and base survive, bonus goes from 2 to 9
// and crit is added; the list [1,2] becomes [3], since lists are replaced whole and not joined or
// merged by index.
TEST(Utils, SetAdditionalDataMergesMapsDeeplyAndReplacesTheRest) {
    ValueMap target =
        JSONParser::valueFromString(
            R"({"keep":1,"hp":10,"stats":{"atk":5,"def":{"base":1,"bonus":2}},"list":[1,2],"word":"a"})")
            .asValueMap();
    const ValueMap source =
        JSONParser::valueFromString(
            R"({"hp":20,"stats":{"def":{"bonus":9},"crit":3},"list":[3],"word":{"x":1},"new":true})")
            .asValueMap();
    Utils::setAdditionalData(target, source);
    const Value expected = JSONParser::valueFromString(
        R"({"keep":1,"hp":20,"stats":{"atk":5,"crit":3,"def":{"base":1,"bonus":9}},"list":[3],"word":{"x":1},"new":true})");
    EXPECT_EQ(Value(target), expected);

    // A map over a non-map replaces it; a non-map over a map replaces the map.
    ValueMap t2{{"a", Value(ValueMap{{"b", Value(1)}})}};
    Utils::setAdditionalData(t2, ValueMap{{"a", Value(2)}});
    EXPECT_EQ(t2.at("a"), Value(2));
}

TEST(Utils, ReadsValuesWithDefaults) {
    // Values of a ValueMap are converted to the type asked for: the text "12" reads as 12, the
    // number 3 as "3", and the text "false" as false although it is not empty.
    const ValueMap map{{"n", Value("12")}, {"f", Value(2.5f)}, {"b", Value("false")}, {"s", Value(3)}};
    EXPECT_EQ(Utils::getInt(map, "n", -1), 12);
    EXPECT_EQ(Utils::getInt(map, "missing", -1), -1);
    EXPECT_FLOAT_EQ(Utils::getFloat(map, "f", 0), 2.5f);
    EXPECT_FALSE(Utils::getBool(map, "b", true));
    EXPECT_TRUE(Utils::getBool(map, "missing", true));
    EXPECT_EQ(Utils::getString(map, "s", "d"), "3");
    EXPECT_TRUE(Utils::keyExist(map, "n"));
    // Keys are case sensitive.
    EXPECT_FALSE(Utils::keyExist(map, "N"));

    // The JSON overloads are stricter than those for ValueMap. A number may change between whole
    // and fractional, so 1.5 reads as 1 and 4 as 4.0, but a number is not turned into text or a
    // bool; the default comes back instead.
    rapidjson::Document doc;
    ASSERT_TRUE(JSONParser::parseDocument(R"({"i":4,"f":1.5,"t":true,"one":1,"s":"x","big":1e300})", doc));
    EXPECT_EQ(Utils::getInt(doc, "i", 0), 4);
    EXPECT_EQ(Utils::getInt(doc, "f", 0), 1);
    EXPECT_EQ(Utils::getInt(doc, "s", -1), -1);  // another kind: the default, not a crash
    EXPECT_FLOAT_EQ(Utils::getFloat(doc, "i", 0), 4.0f);
    EXPECT_TRUE(Utils::getBool(doc, "t", false));
    EXPECT_FALSE(Utils::getBool(doc, "one", true));  // only JSON true is true
    EXPECT_TRUE(Utils::getBool(doc, "missing", true));
    EXPECT_EQ(Utils::getString(doc, "s", ""), "x");
    EXPECT_EQ(Utils::getString(doc, "i", "d"), "d");
    // Looking for a key inside a plain number also gives the default.
    EXPECT_EQ(Utils::getInt(doc["i"], "nested", 8), 8);  // not an object
}

TEST(Utils, ValueListsToPointsSizesAndVectors) {
    // Only entries of exactly two elements become points, so [3], [4,5,6] and "x" are skipped and
    // the rest keep their order. Text inside a pair is converted: [7.5,"8"] becomes (7.5, 8).
    const Value list = JSONParser::valueFromString(R"([[1,2],[3],[4,5,6],"x",[7.5,"8"]])");
    const std::vector<engine::Vec2> points = Utils::vectorPointFromValue(list);
    EXPECT_EQ(points, (std::vector<engine::Vec2>{{1, 2}, {7.5f, 8}}));
    // A single point or size follows the same rule of two elements, but has nothing to skip and
    // falls back to the default-constructed value.
    EXPECT_EQ(Utils::pointFromValue(JSONParser::valueFromString("[1,2,3]")), engine::Vec2());
    EXPECT_EQ(Utils::sizeFromValue(JSONParser::valueFromString("[64,32]")), engine::Size(64, 32));
    EXPECT_EQ(Utils::sizeFromValue(Value(3)), engine::Size());
    EXPECT_TRUE(Utils::vectorPointFromValue(Value("no")).empty());

    // Each element is converted by itself and none is dropped: 2.5 is cut to 2 as an int and true
    // becomes 1, while the text form keeps "2.5" and "true".
    const Value mixed = JSONParser::valueFromString(R"([1,"2",2.5,true])");
    EXPECT_EQ(Utils::vectorIntFromValue(mixed), (std::vector<int>{1, 2, 2, 1}));
    EXPECT_EQ(Utils::vectorFloatFromValue(mixed), (std::vector<float>{1, 2, 2.5f, 1}));
    EXPECT_EQ(Utils::vectorStringFromValue(mixed), (std::vector<std::string>{"1", "2", "2.5", "true"}));
    EXPECT_TRUE(Utils::vectorIntFromValue(Value(ValueMap{})).empty());
}

TEST(Utils, DigitsAndMetres) {
    EXPECT_EQ(Utils::getFirstDigit(7), 7);
    EXPECT_EQ(Utils::getFirstDigit(10), 1);
    EXPECT_EQ(Utils::getFirstDigit(987654), 9);
    EXPECT_EQ(Utils::getLastDigit(987654), 4);
    // Coordinates are divided by 32: 64 / 32 = 2 and -16 / 32 = -0.5, with the sign kept.
    const b2Vec2 m = Utils::convertFromVec2(engine::Vec2(64, -16));
    EXPECT_FLOAT_EQ(m.x, 2.0f);
    EXPECT_FLOAT_EQ(m.y, -0.5f);
}

}  // namespace

namespace {

// The compressed .pvr.ccz wins over a .png of the same name. The files hold a single byte, since
// the lookup goes by existence and does not decode the image.
TEST(Utils, FileNameTakesTheFirstExistingImageKind) {
    TempSettingsFolder folder;
    folder.write("ui/both.png", "x");
    folder.write("ui/both.pvr.ccz", "x");
    folder.write("ui/photo.jpg", "x");
    TempSettingsFolder::searchIn({folder.dir()});
    struct Case {
        const char* name;
        const char* result;
    };
    const Case cases[] = {{"ui/both", "ui/both.pvr.ccz"}, {"ui/photo", "ui/photo.jpg"}, {"ui/none", ""}};
    for (const Case& c : cases) {
        // getFileName writes its answer into its argument, adding the extension it found or
        // emptying the string when there is none, so each row works on a copy.
        std::string name = c.name;
        Utils::getFileName(name);
        EXPECT_EQ(name, c.result) << c.name;
    }
}

}  // namespace

namespace {

TEST(Utils, FindNodePrefersADirectChildThenSearchesChildrenInOrder) {
    engine::Node* root = engine::Node::create();
    // Keeps the tree alive through the test; the release at the end belongs to this.
    root->retain();
    auto add = [](engine::Node* parent, const char* name) {
        engine::Node* child = engine::Node::create();
        child->setName(name);
        parent->addChild(child);
        return child;
    };
    engine::Node* first = add(root, "first");
    // Sits one level deeper than the target under "second", so finding it first shows that a whole
    // branch is searched before the next sibling.
    engine::Node* deepTarget = add(add(first, "inner"), "target");
    engine::Node* second = add(root, "second");
    engine::Node* secondTarget = add(second, "target");

    EXPECT_EQ(Utils::findNode(root, "target"), deepTarget);  // depth first through "first"
    EXPECT_EQ(Utils::findNode(second, "target"), secondTarget);
    // Added last, so it wins for being a direct child and not for its place among the children.
    engine::Node* direct = add(root, "target");
    EXPECT_EQ(Utils::findNode(root, "target"), direct);  // a direct child wins over any deeper one
    EXPECT_EQ(Utils::findNode(root, "nobody"), nullptr);
    EXPECT_EQ(Utils::findNode(nullptr, "target"), nullptr);
    EXPECT_EQ(Utils::findNode(root, "first"), first);

    root->release();
    // Empties the pool after the root is released, so nothing this test left there is carried into
    // the next one.
    engine::AutoreleasePool::getInstance().clear();
}

}  // namespace

namespace {

// Frames of the sprite-frame cache named for a test, taken out again when it ends.
class UtilsAnimationTest : public ::testing::Test {
protected:
    // The cache is a singleton, so a frame left behind could satisfy a lookup in another test,
    // such as one that expects it to be missing.
    void TearDown() override {
        for (const std::string& name : _added)
            engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    }
    // The picture is a 4 x 4 block of 255s at four bytes a pixel, 64 bytes in all. Only the
    // identity of the returned frame matters: tests compare these pointers with what getAnimation
    // gives.
    engine::SpriteFrame* addFrame(const std::string& name) {
        engine::Texture2D* texture =
            engine::Texture2D::createWithData(std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4);
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        _added.push_back(name);
        return frame;
    }

private:
    std::vector<std::string> _added;
};

TEST_F(UtilsAnimationTest, FramesComeInNumberOrderFromFirstToLast) {
    using Frames = std::vector<engine::SpriteFrame*>;
    // Sized one past the highest number so that the index equals the number in the name; element 0
    // stays unset and is not read, and the same goes for plain below 9.
    engine::SpriteFrame* padded[4];
    for (int i = 1; i <= 3; ++i) padded[i] = addFrame("hit_0" + std::to_string(i) + ".png");
    engine::SpriteFrame* plain[13];
    // Runs from 9 to 12 because ordering by name would put spark10 ahead of spark9.
    for (int i = 9; i <= 12; ++i) plain[i] = addFrame("spark" + std::to_string(i));
    // The name holds a real percent sign, which the format has to write as "%%".
    engine::SpriteFrame* percent = addFrame("100%_7");

    LogCapture log(engine::log::Level::Warn);
    struct Case {
        const char* format;
        // Last comes before first, as in the parameters of getAnimation.
        int last;
        int first;
        Frames frames;
    };
    const Case cases[] = {
        {"hit_%02d.png", 3, 1, {padded[1], padded[2], padded[3]}},
        {"hit_%02d.png", 2, 2, {padded[2]}},
        {"spark%d", 12, 9, {plain[9], plain[10], plain[11], plain[12]}},  // past one digit
        {"spark%i", 10, 10, {plain[10]}},
        {"100%%_%d", 7, 7, {percent}},
        {"hit_%02d.png", 1, 3, {}},  // nothing from 3 up to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Utils::getAnimation(c.format, c.last, c.first), c.frames);
    }
    // An empty range is not worth a warning either. The front() after it is evaluated only when
    // the check fails, so it does not touch an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(UtilsAnimationTest, MissingFramesAreLeftOutWithOneLineAndBadFormatsGiveNone) {
    engine::SpriteFrame* one = addFrame("coin_1");
    engine::SpriteFrame* four = addFrame("coin_4");
    {
        LogCapture log(engine::log::Level::Warn);
        // Frames 2 and 3 are missing, so the result closes up to two entries, and the single line
        // names coin_2, the first one not found.
        EXPECT_EQ(Utils::getAnimation("coin_%d", 4, 1), (std::vector<engine::SpriteFrame*>{one, four}));
        ASSERT_EQ(log.lines.size(), 1u) << "one line for the call, not one per frame";
        EXPECT_NE(log.lines[0].find("coin_2"), std::string::npos) << log.lines[0];
    }
    // A format that would read a second number, a text or none at all gives no frames.
    for (const char* format :
         {"coin_1", "coin_%d_%d", "coin_%s", "coin_%x", "coin_%", "coin_%099999999999d"}) {
        SCOPED_TRACE(format);
        // A new capture for each format, so the count of one line applies to that call alone.
        LogCapture log(engine::log::Level::Warn);
        // coin_1 and coin_4 are still in the cache, so "coin_1" is turned down for having no
        // number to fill in and not for want of a frame.
        EXPECT_TRUE(Utils::getAnimation(format, 4, 1).empty());
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

}  // namespace
