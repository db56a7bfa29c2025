// The analytics log: one JSON line per report with typed, escaped values, kept in memory until a
// flush or the close, appended to what earlier runs wrote.
#include "platform/sdk/EventLog.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/AnalyticsLog.h"
#include "tests/support/TestEnvironment.h"

namespace {

using sdk::EventLog;
using sdk::Param;

// Drives the shared log instance through its public calls and judges it mainly by the file it
// leaves behind. The fixture opens the instance on the test folder before each test and closes it
// afterwards. A test reports events, brings them to disk with a flush, a close or a full buffer,
// then reads the file back and parses or shortens its lines. The test outside the fixture needs an
// open that fails, so it must not start from an opened log.
class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(log().open(test_support::testFolder())); }
    void TearDown() override { log().close(); }

    static EventLog& log() { return EventLog::getInstance(); }
    static std::string path() { return test_support::testFolder() + EventLog::kFileName; }
    // Reads the file afresh on each call, so a test can compare what is on disk before and after a
    // flush.
    static std::vector<std::string> lines() {
        std::vector<std::string> found;
        std::istringstream in(test_support::fileText(path()));
        for (std::string line; std::getline(in, line);) found.push_back(line);
        return found;
    }
};

TEST_F(EventLogTest, EveryValueKeepsItsTypeAndAnyTextIsEscaped) {
    // The raw line break is the risky part: unescaped, it would split the report in two and the
    // count of two lines below would fail.
    const std::string text = "say \"hi\"\n\tback\\slash \x01 Tiếng Việt";
    // 4000000000 is above the 32-bit limit of 2147483647, so it survives only if the value stays
    // 64 bits wide throughout.
    const Param params[] = {Param::ofInt("level", 7), Param::ofString("name", text),
                            Param::ofDouble("location", 2.5), Param::ofInt("big", 4000000000LL),
                            Param::ofDouble("broken", std::nan(""))};
    log().logEvent("firebase", "player_died_ev", params, 5);
    log().setUserProperty("firebase", "current_level", "3");
    log().flush();

    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 2u);
    rapidjson::Document event;
    event.Parse(written[0].c_str());
    ASSERT_FALSE(event.HasParseError()) << written[0];
    EXPECT_STREQ(event["sdk"].GetString(), "firebase");
    EXPECT_STREQ(event["event"].GetString(), "player_died_ev");
    const rapidjson::Value& values = event["params"];
    ASSERT_TRUE(values["level"].IsInt());
    EXPECT_EQ(values["level"].GetInt(), 7);
    ASSERT_TRUE(values["name"].IsString());
    EXPECT_EQ(std::string(values["name"].GetString(), values["name"].GetStringLength()), text);
    ASSERT_TRUE(values["location"].IsDouble());
    EXPECT_EQ(values["location"].GetDouble(), 2.5);
    EXPECT_EQ(values["big"].GetInt64(), 4000000000LL);
    EXPECT_TRUE(values["broken"].IsNull()) << "JSON has no NaN: the line stays readable";
    // The order of the keys is the order they were given in.
    std::vector<std::string> keys;
    // RapidJSON keeps members in document order, so this loop sees the keys as they stand in the
    // line.
    for (const auto& member : values.GetObject()) keys.emplace_back(member.name.GetString());
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "name", "location", "big", "broken"}));

    EXPECT_EQ(test_support::shortReport(written[1]), "user_property current_level=3");
}

TEST_F(EventLogTest, TextThatIsNotUtf8StillMakesAValidLine) {
    // C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it, so C3
    // alone becomes "?" and the bracket stays. FF never occurs in UTF-8 and becomes the second
    // "?".
    const std::string comment = "ok \xC3\x28 \xFF end";
    const Param params[] = {Param::ofString("comment", comment)};
    log().logEvent("firebase", "show_rate_ev", params, 1);
    log().flush();
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 1u);
    rapidjson::Document event;
    // Without this flag RapidJSON does not check the encoding of strings, and bad bytes could pass
    // as a good parse.
    event.Parse<rapidjson::kParseValidateEncodingFlag>(written[0].c_str());
    ASSERT_FALSE(event.HasParseError()) << written[0];
    EXPECT_STREQ(event["params"]["comment"].GetString(), "ok ?( ? end");
}

TEST_F(EventLogTest, LinesWaitInMemoryUntilAFlushOrTheCloseAndAppendToEarlierRuns) {
    const Param params[] = {Param::ofInt("value", 1)};
    log().logEvent("firebase", "first", params, 1);
    EXPECT_TRUE(lines().empty()) << "nothing reaches the disk in the middle of a frame";
    log().flush();
    EXPECT_EQ(lines().size(), 1u);

    log().logEvent("firebase", "second", params, 1);
    log().close();
    EXPECT_EQ(lines().size(), 2u) << "the end of the run writes what waits";
    log().logEvent("firebase", "dropped", params, 1);  // closed: goes nowhere

    // Opening the same folder again stands for a new run. Exactly three lines at the end show that
    // the file was not truncated and the dropped event was not saved up for later.
    ASSERT_TRUE(log().open(test_support::testFolder()));
    log().logEvent("firebase", "third", params, 1);
    log().close();
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(test_support::shortReport(written[0]), "first value=1");
    EXPECT_EQ(test_support::shortReport(written[2]), "third value=1");
}

TEST_F(EventLogTest, ALongBattleWritesItsLinesOnceTheBufferIsFull) {
    const std::string filler(200, 'x');
    const Param params[] = {Param::ofString("filler", filler)};
    size_t logged = 0;
    // Nothing here calls flush, so the first line seen on disk comes from the log's own write. The
    // bound of 10000 ends the loop if that write never happens.
    while (lines().empty()) {
        log().logEvent("firebase", "earn_virtual_currency", params, 1);
        ASSERT_LT(++logged, 10000u);
    }
    const size_t written = test_support::fileText(path()).size();
    EXPECT_GE(written, EventLog::kFlushThresholdBytes) << "not before the buffer filled";
    // All lines are equally long, so written / logged is the length of one. With a threshold of
    // 1000 and lines of 300 bytes, for example, the fourth line would bring 1200, which is at
    // least 1000 and below 1300.
    EXPECT_LT(written, EventLog::kFlushThresholdBytes + written / logged);
    EXPECT_EQ(lines().size(), logged);
}

TEST_F(EventLogTest, AnObserverSeesEveryLineAsItIsMade) {
    std::vector<std::string> seen;
    log().setObserver([&seen](std::string_view line) { seen.emplace_back(line); });
    const Param params[] = {Param::ofString("name", "a")};
    log().logEvent("appsflyer", "af_level_achieved", params, 1);
    // The observer holds a reference to a local vector while the log outlives the test, so it is
    // removed before any assertion can return early.
    log().setObserver(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], R"({"sdk":"appsflyer","event":"af_level_achieved","params":{"name":"a"}})");
}

TEST(EventLogOpen, AFolderThatCannotBeWrittenIsRefusedAndNothingIsKept) {
    EventLog& log = EventLog::getInstance();
    EXPECT_FALSE(log.open(test_support::testFolder() + "no/such/folder/"));
    EXPECT_FALSE(log.isOpen());
    const Param params[] = {Param::ofInt("value", 1)};
    log.logEvent("firebase", "lost", params, 1);  // nowhere to go, and no crash
    log.flush();
}

}  // namespace
