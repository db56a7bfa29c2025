// The desktop's local notifications: the list the game's schedule leaves in notifications.json, and
// the real `quiverline` command started by a tap on one of them (--open-notification), whose reward
// is paid into the save and shown on the menu.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/app/JSONParser.h"
#include "game/services/LocalNotification.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/desktop/DesktopKSDKHelper.h"
#include "tests/desktop/ScriptedRun.h"

using namespace scripted_run;

namespace {

// Checks the notification list from the game's calls to the reward in the save. In process,
// LocalNotification's calls reach the DesktopKSDKHelper registered under its class name, draining
// the main-thread queue writes notifications.json, and a newly made helper reads it back. The last
// test starts the real command several times over one folder, where the first run must plan the
// messages before a later one can open any. Clock, time zone and folder are fixed for the
// in-process tests, so due times can be compared as text.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Friday 6 March 2026, 20:00 UTC.
constexpr std::time_t kFridayEvening = 1772827200;

class DesktopNotifications : public ::testing::Test {
protected:
    // Due times are written in local time, so the zone is pinned to UTC, and tzset makes the C
    // library take up the change. The fresh writable folder ensures that a helper finds only the
    // list its own test wrote.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        folder = freshFolder("notifications");
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
    }
    // The registered class, the main-thread queue and the time zone belong to the whole process
    // and would reach later tests. Registering nullptr lets go of this test's helper, and the
    // queue reset drops a write that was never drained.
    void TearDown() override {
        java::registerDesktopClass(java::DesktopKSDKHelper::kClassName, nullptr);
        engine::MainThreadQueue::getInstance().resetForTesting();
        unsetenv("TZ");
        tzset();
        fs::remove_all(folder);
    }
    // Makes a helper whose clock stands still and registers it in place of the one before. A
    // second call in the same test therefore plays the next launch: it knows only what the file
    // holds.
    std::shared_ptr<java::DesktopKSDKHelper> helper() {
        auto made = std::make_shared<java::DesktopKSDKHelper>([] { return kFridayEvening; });
        java::registerDesktopClass(java::DesktopKSDKHelper::kClassName, made);
        return made;
    }
    fs::path folder;
};

TEST_F(DesktopNotifications, TheScheduleIsAListThePlayerCanReadAndTheNextRunReadsBack) {
    auto first = helper();
    // After the text come the delay in seconds, code, kind, day and hour. The delay picks the date
    // and the hour replaces the time of day: Friday 20:00 plus 86400 seconds is Saturday 20:00,
    // which becomes Saturday 10:00.
    kelvra::LocalNotification::showLocalNotification("Weekend hunt!", 86400, 1, 1, 0, 10);
    kelvra::LocalNotification::showLocalNotification("Day one", 3 * 86400, 3, 2, 1, 19);
    kelvra::LocalNotification::showLocalNotification("Daily", 6 * 86400, 6, 3, 0, 19);
    // Withdrawn by the same code, kind and day while the batch is still waiting, so the file never
    // lists it and two entries remain.
    kelvra::LocalNotification::cancelLocalNotification("Daily", 6, 3, 0);
    EXPECT_FALSE(fs::exists(folder / "notifications.json")) << "written after the batch, on the main thread";
    // Runs the queued write, so the file can be read from here on.
    engine::MainThreadQueue::getInstance().drain();

    rapidjson::Document list;
    list.Parse(readFile(folder / "notifications.json").c_str());
    ASSERT_TRUE(list.IsArray());
    ASSERT_EQ(list.Size(), 2u);
    const rapidjson::Value& weekend = list[0];
    EXPECT_EQ(weekend["code"].GetInt(), 1);
    EXPECT_EQ(weekend["kind"].GetInt(), 1);
    EXPECT_STREQ(weekend["kindName"].GetString(), "weekend");
    EXPECT_EQ(weekend["hour"].GetInt(), 10);
    EXPECT_STREQ(weekend["text"].GetString(), "Weekend hunt!");
    EXPECT_STREQ(weekend["due"].GetString(), "2026-03-07 10:00") << "the Saturday morning";
    EXPECT_STREQ(list[1]["due"].GetString(), "2026-03-09 19:00");
    EXPECT_EQ(list[1]["day"].GetInt(), 1);

    auto next = helper();
    ASSERT_EQ(next->getNotifications().size(), 2u);
    EXPECT_EQ(next->getNotifications()[1].text, "Day one");
    // A notification is chosen by its code, not by its place in the list: code 3 is the second
    // entry.
    EXPECT_TRUE(next->choose(3));
    EXPECT_FALSE(next->choose(6)) << "withdrawn";
}

TEST_F(DesktopNotifications, AListThatIsNotOneStartsEmpty) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the helper reads it.
    std::ofstream(folder / "notifications.json") << "{not a list";
    EXPECT_TRUE(helper()->getNotifications().empty());
}

TEST_F(DesktopNotifications, AListedKindTheGameNeverSchedulesIsLeftOut) {
    // Opening a kind other than the game's three would reach the update message's reward, which no
    // schedule holds and so nothing stops from paying at every launch.
    std::ofstream(folder / "notifications.json")
        << R"([{"code": 4, "kind": 7, "day": 0, "hour": 10, "text": "edited", "dueTime": 0},
              {"code": 5, "kind": 0, "day": 0, "hour": 10, "text": "no kind", "dueTime": 0},
              {"code": 6, "kind": 3, "day": 0, "hour": 19, "text": "daily", "dueTime": 0}])";
    // Kinds 7 and 0 lie on either side of the accepted 1 to 3, so only code 6 is left. The dropped
    // codes must not be choosable either, as choosing is what opens a message.
    auto read = helper();
    ASSERT_EQ(read->getNotifications().size(), 1u);
    EXPECT_EQ(read->getNotifications()[0].code, 6);
    EXPECT_FALSE(read->choose(4));
    EXPECT_FALSE(read->choose(5));
}

// How many support items the save holds, of every kind.
int itemsHeld(const std::map<int, std::string>& slots) {
    const std::string text = slotText(slots, SaveKey::SUPPORT_ITEMS);
    // An empty slot reads as this marker, which is not JSON, so it is answered before parsing.
    if (text == "(none)") return 0;
    engine::Value held = JSONParser::valueFromString(text);
    int count = 0;
    // Adds the quantities, not the kinds: two of one item and one of another give 3.
    for (const auto& [name, value] : held.asValueMap()) count += value.asInt();
    return count;
}

TEST(NotificationsRun, ATapOnASupportItemNotificationStartsTheGameAndPaysItOnTheMenu) {
    const fs::path folder = freshFolder("open-notification");
    // Step 17 is the finished tutorial, so no guide screen stands between the start and the menu.
    prepareSaveAtTutorialStep(folder, 17);
    const std::string command = std::string(QUIVERLINE_BINARY) +
                                " --headless --seed 3 --log-level debug --assets " + QUIVERLINE_SOURCE_DIR +
                                "/assets --writable " + folder.string();
    // A short run is enough to plan the messages: it leaves both the list on disk and the rewards
    // in the save.
    const CommandResult planning = runCommand(command + " --frames 5");
    ASSERT_EQ(planning.exitCode, 0) << planning.output;
    ASSERT_TRUE(fs::exists(folder / "notifications.json"));

    // A planned support-item message, as the save keeps it.
    std::map<int, std::string> before = saveSlots(folder);
    engine::Value schedule = JSONParser::valueFromString(slotText(before, SaveKey::NOTIFICATION_REWARDS));
    int code = -1, quantity = 0;
    for (const auto& [key, message] : schedule.asValueMap()) {
        const engine::ValueMap& fields = message.asValueMap();
        // Takes the support-item message with the lowest request code, so the choice does not
        // depend on the map's order: 9 followed by 6 ends at 6, with the quantity of 6. A code of
        // -1 means none has been found yet.
        if (fields.at("type").asInt() == 3 && (code < 0 || fields.at("requestCode").asInt() < code)) {
            code = fields.at("requestCode").asInt();
            // The key must match the save letter for letter, since at() throws on a missing one.
            quantity = fields.at("quantiy").asInt();
        }
    }
    ASSERT_GE(code, 0) << "configs/pn.json plans support items";

    const std::string open = command + " --frames 900 --open-notification " + std::to_string(code);
    const CommandResult tapped = runCommand(open);
    ASSERT_EQ(tapped.exitCode, 0) << tapped.output;
    EXPECT_NE(tapped.output.find("opened notification " + std::to_string(code)), std::string::npos)
        << tapped.output;
    const std::vector<std::string> opened = screens(tapped.output);
    auto menu = std::find(opened.begin(), opened.end(), "MainScene");
    ASSERT_NE(menu, opened.end()) << tapped.output;
    // The search starts at the menu's own entry, so a popup opened before the menu would not
    // count.
    EXPECT_NE(std::find(menu, opened.end(), "ShopPopUp"), opened.end()) << "shown on the menu";
    // An exact sum, so a reward paid twice fails as surely as one not paid.
    EXPECT_EQ(itemsHeld(saveSlots(folder)), itemsHeld(before) + quantity);

    // A code the list does not hold: no tap, nothing paid, the run goes on.
    const int held = itemsHeld(saveSlots(folder));
    const CommandResult unknown = runCommand(command + " --frames 300 --open-notification 9999");
    ASSERT_EQ(unknown.exitCode, 0) << unknown.output;
    EXPECT_NE(unknown.output.find("no notification with code 9999"), std::string::npos) << unknown.output;
    EXPECT_EQ(unknown.output.find("opened notification"), std::string::npos) << unknown.output;
    // This also shows that a further launch does not pay the earlier reward again.
    EXPECT_EQ(itemsHeld(saveSlots(folder)), held);
    fs::remove_all(folder);
}

}  // namespace
