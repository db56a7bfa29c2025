/*
 * Checks how the current language is picked at load and what a later switch does. A stored choice
 * comes first, then the device's language if it is one of ours, then English; a text missing in
 * the current language falls back to English and then to its own key. Each test points the file
 * search at the fixtures, fakes a device code, loads, and reads the singleton back. Reports sent
 * to Analytics are gathered in `reports`, so a switch can be checked against the line it sent.
 */
#include "game/app/LanguageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempSettingsFolder.h"
#include "game/services/Analytics.h"
#include "platform/engine/Device.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/ReportMatch.h"

namespace {

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempSettingsFolder::searchIn({std::string(QUIVERLINE_FIXTURES_DIR) + "/app/"});
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });
    }
    void TearDown() override {
        // The recorder captures this fixture, so it must go before the fixture does; a later
        // report would otherwise write into a destroyed vector.
        Analytics::setRecorder(nullptr);
        engine::Device::setLanguageCodeOverride("");
    }
    static LanguageManager& languages() { return *Singleton<LanguageManager>::_singleton; }
    static engine::UserDefault& settings() { return *engine::UserDefault::getInstance(); }
    // The code must be set before load(), which chooses by it. A second call within one test plays
    // the next start of the game on the same settings.
    void startWithDevice(const char* code) {
        engine::Device::setLanguageCodeOverride(code);
        languages().load();
    }

    TempSettingsFolder folder;
    std::vector<std::string> reports;
};

TEST_F(LanguageManagerTest, DeviceLanguageOfOursIsChosenAndStoredWithEnglishAndKeyFallback) {
    startWithDevice("vi_VN");
    EXPECT_EQ(languages().getCurrent(), 1);
    EXPECT_EQ(settings().getIntegerForKey("game_language", -1), 1);
    EXPECT_EQ(languages().getString("hello"), "Xin chào");
    EXPECT_EQ(languages().getString("only_en"), "Only in English");
    EXPECT_EQ(languages().getString("no_such_key"), "no_such_key");
    EXPECT_EQ(languages().getString("count"), "count");  // a number in the file is not a text
    // Names come in the current language: index 0 is English, shown here by its Vietnamese name.
    EXPECT_EQ(languages().getName(0), "Tiếng Anh");
    EXPECT_EQ(languages().getCount(), 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(LanguageManagerTest, ForeignDeviceLanguageLeavesEnglishAndStoresNothing) {
    startWithDevice("fr");
    EXPECT_EQ(languages().getCurrent(), 0);
    EXPECT_FALSE(settings().hasKey("game_language"));
    EXPECT_EQ(languages().getString("hello"), "Hello");
    // Asked again at the next start: a Vietnamese device now wins.
    startWithDevice("vi");
    EXPECT_EQ(languages().getCurrent(), 1);
}

TEST_F(LanguageManagerTest, StoredChoiceWinsOverTheDevice) {
    // 0 is a real choice and not the same as a missing key, so stored English holds against a
    // Vietnamese device.
    settings().setIntegerForKey("game_language", 0);
    startWithDevice("vi");
    EXPECT_EQ(languages().getCurrent(), 0);
    EXPECT_EQ(languages().getString("hello"), "Hello");
}

TEST_F(LanguageManagerTest, SwitchingReportsStoresAndReloads) {
    startWithDevice("en");
    languages().setCurrent(0);  // already current: nothing
    EXPECT_TRUE(reports.empty());
    languages().setCurrent(1);
    EXPECT_EQ(languages().getString("hello"), "Xin chào");
    EXPECT_EQ(settings().getIntegerForKey("game_language", -1), 1);
    languages().setCurrent(0);
    EXPECT_EQ(languages().getString("hello"), "Hello");
    EXPECT_EQ(settings().getIntegerForKey("game_language", -1), 0);
    // Both names are read before the switch, in the language being left.
    EXPECT_PRED2(test_support::reportsMatch, reports,
                 (std::vector<std::string>{"change_lang_ev current_lang=English new_lang=Tiếng Việt",
                                           "change_lang_ev current_lang=Tiếng Việt new_lang=Tiếng Anh"}));
}

TEST_F(LanguageManagerTest, BadOrMissingFilesLeaveTheirTextsEmpty) {
    struct Case {
        const char* english;  // null: no file at all
        const char* expected;
    };
    // In order: JSON cut short, an array where an object is needed, no file, and a key given
    // twice, where the first value wins. Getting "hello" back means that no text was found, since
    // a lookup then returns the key.
    const Case cases[] = {
        {"{\"hello\": ", "hello"},
        {"[\"hello\", \"Hello\"]", "hello"},
        {nullptr, "hello"},
        {"{\"hello\": \"Hi\", \"hello\": \"Second\"}", "Hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? c.english : "(no file)");
        TempSettingsFolder files;
        if (c.english) files.write("languages/language_en.json", c.english);
        TempSettingsFolder::searchIn({files.dir()});
        startWithDevice("vi");
        // The device asks for Vietnamese but the folder holds at most an English file, so "Hi" in
        // the last case comes through the English fallback.
        EXPECT_EQ(languages().getString("hello"), c.expected);
    }
}

}  // namespace
