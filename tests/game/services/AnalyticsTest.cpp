// The analytics catalogue as the services receive it: the remote switches and when a change takes
// effect, the stored first levels, the counters, and the typed parameters in analytics.jsonl.
#include "game/services/Analytics.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/save/SaveManager.h"
#include "game/services/FirebaseUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/sdk/AppsFlyerX.h"
#include "platform/sdk/EventLog.h"
#include "tests/platform/engine/support/LogCapture.h"
#include "tests/support/AnalyticsLog.h"
#include "tests/support/ReportMatch.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Each report the catalogue hands to its recorder lands in `reports`. Tests that skip launch() run
// on a catalogue that was never initialised and still get reports, as the click test shows; tests
// about remote values need launch().
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });
    }
    void TearDown() override {
        Analytics::resetForTesting();
        FirebaseUtils::resetForTesting();
    }

    // A start of the game as far as analytics goes: the app over the writable folder, then the
    // catalogue. What the process held before is gone; the folder stays.
    void launch() {
        // Both resets come before both inits, so this start cannot reuse switches or counters held
        // by the one before. `reports` is left alone, so counts in a test run on across launches.
        Analytics::resetForTesting();
        FirebaseUtils::resetForTesting();
        // Stored values outlive this reload, including those a test set just before launch(): the
        // counters test stores 4 and expects the next video to be number 5.
        engine::UserDefault::getInstance()->reload();
        // A failed ASSERT in a helper returns from the helper only. The calling test would go on,
        // with the catalogue not initialised.
        ASSERT_TRUE(FirebaseUtils::init());
        Analytics::init();
        // The catalogue was reset above, so the recorder is installed again; the one from SetUp is
        // not relied on.
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next launch() reads it.
    static void writeRemote(const std::string& text) {
        std::ofstream(test_support::testFolder() + "remote_config.json") << text;
    }
    // The lines of analytics.jsonl, written out first.
    static std::vector<std::string> written() {
        // Without the flush the file could lack events that were reported but not yet written.
        FirebaseUtils::flush();
        std::vector<std::string> lines;
        std::istringstream in(test_support::fileText(test_support::testFolder() + sdk::EventLog::kFileName));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The parameters of the last line of analytics.jsonl for `event`.
    static rapidjson::Document lastParams(const std::string& event) {
        // Stays a JSON null when no line matches, which is why callers assert IsObject() before
        // they read a key.
        rapidjson::Document found;
        for (const std::string& line : written()) {
            rapidjson::Document parsed;
            parsed.Parse(line.c_str());
            if (!parsed.HasParseError() && parsed.HasMember("event") &&
                event == parsed["event"].GetString()) {
                // Each match overwrites the one before, so the last line wins. The copy uses the
                // allocator of `found` because `parsed` dies at the end of each pass.
                found.CopyFrom(parsed["params"], found.GetAllocator());
            }
        }
        return found;
    }
    // Counts matching reports, at most one per line, over all launches of the test so far.
    int count(const std::string& pattern) const {
        int n = 0;
        for (const std::string& line : reports) n += test_support::reportHas(line, pattern) ? 1 : 0;
        return n;
    }

    std::vector<std::string> reports;
};

TEST_F(AnalyticsTest, ARemoteSwitchTurnedOffStopsItsEventFromTheNextLaunchOn) {
    // The first launch fetches this value and the second applies it. The press in the first launch
    // is therefore still sent, and the two in the second are not, which leaves the count at 1.
    writeRemote(R"({"click_button_ev": false})");
    launch();
    Analytics::Event::clickButton("a");
    EXPECT_EQ(count("click_button_ev name=a"), 1) << "fetched at this start, active at the next";

    launch();
    Analytics::Event::clickButton("a");
    Analytics::Event::clickButton("b");
    EXPECT_EQ(count("click_button_ev"), 1) << "off from the second launch on";
    EXPECT_EQ(Analytics::getCurrentButton(), "b") << "the last button still follows the presses";
    Analytics::Event::earnVirtualCurrency("gold", 5);
    EXPECT_EQ(count("earn_virtual_currency name=gold value=5"), 1)
        << "the other switches keep the table's value";

    // Switched back on remotely: again one launch later.
    writeRemote(R"({"click_button_ev": true})");
    // This launch still runs on the old `false` and only fetches the new `true`, so the first
    // press of "c" is not sent. The launch after it sends the second press, and "c" is counted
    // once in all.
    launch();
    Analytics::Event::clickButton("c");
    EXPECT_EQ(count("click_button_ev"), 1);
    launch();
    Analytics::Event::clickButton("c");
    EXPECT_EQ(count("click_button_ev name=c"), 1);
}

TEST_F(AnalyticsTest, ASwitchMissingFromTheTableIsOffAndStaysSo) {
    launch();
    EXPECT_FALSE(Analytics::isSwitchOn("scene_name"));
    EXPECT_FALSE(Analytics::isSwitchOn("no_such_switch"));
    Analytics::Property::setCurrentScene("MainScene");
    Analytics::Event::showAd(2, 1);  // "show_ad_ev" is not in the table either
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
    EXPECT_TRUE(Analytics::isSwitchOn("enable_admob"));
    // The fallback passed here is false, so a true result can only come from a value the
    // configuration holds.
    EXPECT_TRUE(FirebaseUtils::RemoteConfig::getBool("enable_admob", false))
        << "the ads bridge reads the default";

    // The start-up takes remote values for the table's switches only: a remote value for another
    // name does not turn it on.
    writeRemote(R"({"scene_name": true, "show_ad_ev": "true"})");
    // Two launches are needed: after one, the remote values would be fetched but not active, and
    // the silence below would prove nothing. One value is a JSON boolean and the other a string,
    // so both forms are tried.
    launch();
    launch();
    Analytics::Property::setCurrentScene("MainScene");
    Analytics::Event::showAd(2, 0);
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
}

TEST_F(AnalyticsTest, WithoutTheAnalyticsAppEverySwitchIsOffAndTheNotificationListEmpty) {
    std::vector<std::string> lists;
    Analytics::setNotificationListReceiver([&lists](const std::string& list) { lists.push_back(list); });
    // This call is what turns the switches off. A catalogue that was never initialised does send
    // clicks, as ClicksNameTheButtonBeforeThemFromTheSecondOn shows.
    Analytics::init();  // FirebaseUtils::init never ran
    Analytics::Event::clickButton("a");
    Analytics::Event::levelUp(1, 12.0f, "next");
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(FirebaseUtils::RemoteConfig::getBool("enable_admob", false), false);
    // One entry that is empty, not no entry: the receiver is told once that there is nothing to
    // plan.
    EXPECT_EQ(lists, std::vector<std::string>{""});
}

TEST_F(AnalyticsTest, TheNotificationListComesFromRemoteConfiguration) {
    // The list is JSON text inside a JSON string, so its quotes are escaped here. The receiver
    // gets it with one level of escaping removed.
    writeRemote(R"({"pn_list": "{\"day1\": 1}"})");
    launch();
    std::vector<std::string> lists;
    Analytics::setNotificationListReceiver([&lists](const std::string& list) { lists.push_back(list); });
    launch();  // the receiver is the planner's, installed before the start-up
    // The single entry expected below means the receiver set before the launch got nothing from
    // it: launch() resets the catalogue before its init. It is installed again here, and initPN()
    // then delivers the list.
    Analytics::setNotificationListReceiver([&lists](const std::string& list) { lists.push_back(list); });
    Analytics::initPN();
    EXPECT_EQ(lists, std::vector<std::string>{R"({"day1": 1})"});
}

TEST_F(AnalyticsTest, TheFirstDeathAndTheFirstArrowPurchaseReportTheirStoredLevel) {
    // The level sent is the larger of the current and the stored one: 7 over 5 gives 7, 7 over 9
    // keeps 9, and a stored 0 gives way to the current level.
    const struct Case {
        int current;
        int stored;
        int sent;
    } cases[] = {{7, 5, 7}, {7, 9, 9}, {7, 0, 7}, {3, 3, 3}};
    SaveManager* save = SaveManager::_singleton;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " over " + std::to_string(c.stored));
        Analytics::setCurrentLevel(c.current);
        // Cleared after the level is set, so the match below covers the two reports of this case
        // and nothing from the case before.
        reports.clear();
        save->setInt(SaveKey::FIRST_DIE_LEVEL, c.stored);
        save->setInt(SaveKey::BUY_ARROW_LEVEL, c.stored);
        Analytics::Event::firstDie("no_click");
        Analytics::Event::BuyArrow("gold_click");
        EXPECT_PRED2(test_support::reportsMatch, reports,
                     (std::vector<std::string>{
                         "first_die ev_highest_level=" + std::to_string(c.sent) + " ev_action=no_click",
                         "buy_arrow ev_highest_level=" + std::to_string(c.sent) + " ev_action=gold_click"}));
        // The level that was sent is also written back. The fallback of -1 equals none of the
        // expected levels, so a missing key would fail here.
        EXPECT_EQ(save->getInt(SaveKey::FIRST_DIE_LEVEL, -1), c.sent);
        EXPECT_EQ(save->getInt(SaveKey::BUY_ARROW_LEVEL, -1), c.sent);
    }
}

TEST_F(AnalyticsTest, CountersAreKeptWhateverTheSwitchesSayAndLastAcrossLaunches) {
    engine::UserDefault::getInstance()->setIntegerForKey("watch_video_count", 4);
    engine::UserDefault::getInstance()->setIntegerForKey("skill_upgrade_count", 10);
    // Fetched by the first launch, active from the second, so the same two events are sent once
    // and then only counted.
    writeRemote(R"({"watch_video_ev": false, "upgrade_skill_ev": false})");
    launch();
    Analytics::Event::watchVideo(0, 25, "win_adsClick");
    Analytics::Event::upgradeSkill("BONUS_ATK");
    // The stored 4 becomes 5 and the stored 10 becomes 11, while click_count starts at 1 because
    // it counts from this launch.
    EXPECT_PRED2(
        test_support::reportsMatch, reports,
        (std::vector<std::string>{
            "watch_video_ev click_count=1 click_count_all_time=5 current_currency=0 gained_currency=25 "
            "button=win_adsClick",
            "upgrade_skill_ev name=BONUS_ATK show_rate_ev_count=11"}));

    launch();  // the switches are off now: nothing is sent, everything is counted
    Analytics::Event::watchVideo(2, 0, "");
    Analytics::Event::upgradeSkill("BONUS_HP");
    // Still the two reports of the first launch. The count since opening began again and stands at
    // 1, while the lasting ones went on to 6 and 12.
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(Analytics::getWatchVideoFromOpen(), 1) << "since this start";
    EXPECT_EQ(Analytics::getWatchVideoFromStart(), 6);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("watch_video_count", 0), 6);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("skill_upgrade_count", 0), 12);
}

TEST_F(AnalyticsTest, ClicksNameTheButtonBeforeThemFromTheSecondOn) {
    Analytics::Event::clickButton("a");
    Analytics::Event::clickButton("b");
    // The exact strings matter: the first click must have no last_name at all, not an empty one.
    // Level is 0 because no level was set.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "click_button_ev level=0 name=a");
    EXPECT_EQ(reports[1], "click_button_ev level=0 name=b last_name=a");
}

TEST_F(AnalyticsTest, TheLogHoldsEachParameterWithItsType) {
    launch();
    // The two levels are kept apart below: 4 is the player's and comes back as user_level, 12 is
    // the current stage and comes back as level.
    SaveManager::_singleton->setInt(SaveKey::PLAYER_LEVEL, 4);
    Analytics::setCurrentLevel(12);
    Analytics::Event::levelUp(1, 59.9f, "next");
    Analytics::Event::playerDied(11.0f);
    Analytics::Event::changeLanguage("English", "Tiếng \"Việt\"");
    Analytics::Event::StartPlay();
    // One count for each of eight skills. The last, 3, is read back below as
    // level_up_hawkeyeattackup_use.
    const int uses[8] = {1, 0, 2, 0, 0, 0, 0, 3};
    Analytics::Event::levelFinish(100, 5, 25, 3, 1, 42.0f, 2, 30, 12, 0, uses);

    // levelUp() and levelFinish() both write an event called "level_up". lastParams() returns the
    // later one, and the total_arrow key asserted next tells them apart.
    const rapidjson::Document levelUp = lastParams("level_up");
    ASSERT_TRUE(levelUp.IsObject());
    // The finish report is the last "level_up"; its own keys.
    ASSERT_TRUE(levelUp.HasMember("level_up_total_arrow"));
    EXPECT_TRUE(levelUp["level"].IsInt());
    EXPECT_EQ(levelUp["level"].GetInt(), 12);
    // Play time is sent in whole tens of seconds, rounded down: 42.0 s becomes 4.
    EXPECT_EQ(levelUp["level_up_play_time"].GetInt(), 4);
    EXPECT_EQ(levelUp["level_up_action"].GetInt(), 2);
    EXPECT_EQ(levelUp["level_up_hawkeyeattackup_use"].GetInt(), 3);
    EXPECT_EQ(levelUp["level_up_user_level"].GetInt(), 4);

    const std::vector<std::string> lines = written();
    std::vector<std::string> shortForms = test_support::shortReports(
        test_support::fileText(test_support::testFolder() + sdk::EventLog::kFileName));
    // Five calls above write a line each. The check protects the indexing below, which also relies
    // on launch() writing no line before the first event.
    ASSERT_GE(shortForms.size(), 5u);
    EXPECT_EQ(shortForms[0], "level_up level_finish_highest_level=0 level=12 value=1 play_time=5 action=next")
        << "59.9 s is five tens of seconds";
    EXPECT_EQ(shortForms[1], "player_died_ev level=12 highest_level=0 location=11");
    rapidjson::Document died;
    died.Parse(lines[1].c_str());
    // The short form prints both numbers alike, so the types can be seen only in the JSON itself:
    // the location stays a floating-point number even when it is whole.
    EXPECT_TRUE(died["params"]["player_died_ev_location"].IsDouble()) << lines[1];
    EXPECT_TRUE(died["params"]["player_died_ev_level"].IsInt()) << lines[1];
    rapidjson::Document language;
    language.Parse(lines[2].c_str());
    // The quotes and the accented letters in the name must leave the line valid JSON and come back
    // unchanged.
    ASSERT_FALSE(language.HasParseError()) << lines[2];
    EXPECT_STREQ(language["params"]["change_lang_ev_new_lang"].GetString(), "Tiếng \"Việt\"");

    const rapidjson::Document start = lastParams("start_play");
    ASSERT_TRUE(start.IsObject());
    EXPECT_EQ(start["start_play_level"].GetInt(), 12);
    EXPECT_EQ(start["start_play_user_level"].GetInt(), 4);
    EXPECT_STREQ(start["start_play_bow_name"].GetString(), "bow_01");
    EXPECT_TRUE(start["start_play_arrow_grade"].IsInt());
    std::vector<std::string> keys;
    for (const auto& member : start.GetObject()) keys.emplace_back(member.name.GetString());
    // The total catches a parameter added or lost beyond the four checked by name above.
    EXPECT_EQ(keys.size(), 17u);
}

TEST_F(AnalyticsTest, TheAttributionKeyIsNeitherLoggedNorWritten) {
    const std::string key = QUIVERLINE_APPSFLYER_DEV_KEY;
    // Makes sure the searches below look for a whole key.
    ASSERT_EQ(key.size(), 22u);
    // The lowest level is set and the capture begun before launch(), so the debug lines of the
    // start-up are searched too.
    engine::log::setMinLevel(engine::log::Level::Debug);
    LogCapture log;
    launch();
    EXPECT_TRUE(sdk::AppsFlyerX::isStarted());
    Analytics::AppsFlyer::levelAchieved(3, 0, 1);
    Analytics::pause();
    EXPECT_FALSE(sdk::AppsFlyerX::isStarted());
    Analytics::resume();
    EXPECT_TRUE(sdk::AppsFlyerX::isStarted());
    // Shut down before the file is read, so the events are written out and the log lines of the
    // shutdown are captured as well.
    FirebaseUtils::shutdown();
    const std::string file = test_support::fileText(test_support::testFolder() + sdk::EventLog::kFileName);
    // Proves that attribution events do reach this file; without that, the absence of the key in
    // it would mean little.
    EXPECT_NE(file.find("\"af_level_achieved\""), std::string::npos) << file;
    EXPECT_EQ(file.find(key), std::string::npos);
    for (const std::string& line : log.lines) EXPECT_EQ(line.find(key), std::string::npos) << line;
    EXPECT_EQ(test_support::fileText(test_support::testFolder() + "UserDefault.json").find(key),
              std::string::npos);
}

}  // namespace
