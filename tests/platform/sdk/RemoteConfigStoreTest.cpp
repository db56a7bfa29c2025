// Remote configuration: what a start fetches answers from the start after; registered defaults
// answer for the keys without a value; a broken remote file keeps the values fetched before.
#include "platform/sdk/RemoteConfigStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace {

using sdk::RemoteConfigStore;

class RemoteConfigStoreTest : public ::testing::Test {
protected:
    void TearDown() override { store().resetForTesting(); }

    static RemoteConfigStore& store() { return RemoteConfigStore::getInstance(); }
    static void writeRemote(const std::string& text) {
        std::ofstream(test_support::testFolder() + RemoteConfigStore::kRemoteFileName) << text;
    }
    // A new launch: the process forgets everything but the folder.
    static void launch() {
        store().resetForTesting();
        store().start(test_support::testFolder());
    }
    static std::string valueOf(const std::string& key) {
        std::string value;
        return store().getValue(key, value) ? value : "(none)";
    }
};

TEST_F(RemoteConfigStoreTest, AValueFetchedAtOneStartAnswersFromTheNext) {
    writeRemote(R"({"click_button_ev": false, "pn_list": "day1,day2", "ratio": 0.5, "count": 3})");
    launch();
    EXPECT_EQ(valueOf("click_button_ev"), "(none)") << "fetched now, active at the next start";
    store().setDefault("click_button_ev", "true");
    EXPECT_EQ(valueOf("click_button_ev"), "true") << "the default answers meanwhile";

    launch();
    store().setDefault("click_button_ev", "true");
    EXPECT_EQ(valueOf("click_button_ev"), "false");
    EXPECT_EQ(valueOf("pn_list"), "day1,day2");
    EXPECT_EQ(valueOf("ratio"), "0.5");
    EXPECT_EQ(valueOf("count"), "3");
    EXPECT_EQ(valueOf("missing"), "(none)");

    // The remote value removed: one more start with it, then the default again.
    writeRemote("{}");
    launch();
    EXPECT_EQ(valueOf("click_button_ev"), "false");
    launch();
    EXPECT_EQ(valueOf("click_button_ev"), "(none)");
}

TEST_F(RemoteConfigStoreTest, ABrokenRemoteFileIsAFailedFetchAndTheEarlierValuesStay) {
    writeRemote(R"({"enable_admob": false})");
    launch();
    for (const char* broken : {"{\"enable_admob\": ", "[1, 2]", ""}) {
        SCOPED_TRACE(broken);
        writeRemote(broken);
        launch();
        EXPECT_EQ(valueOf("enable_admob"), "false");
    }
}

TEST(RemoteValue, ReadsAsABoolean) {
    for (const char* yes : {"true", "TRUE", "1", "yes", "on"})
        EXPECT_TRUE(sdk::remoteValueIsTrue(yes)) << yes;
    for (const char* no : {"false", "0", "", "no", "off", "maybe"})
        EXPECT_FALSE(sdk::remoteValueIsTrue(no)) << no;
}

}  // namespace
