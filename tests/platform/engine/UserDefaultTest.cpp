/*
 * Checks that settings stored by key come back unchanged from their JSON file, and that a missing,
 * unfit or damaged value gives the caller's default. The settings object is one shared instance
 * that keeps values in memory, so the tests call reload to make it read the file again. Each test
 * gets its own writable folder, and the file is found through that path. Changes are written at
 * once, and only when a value really differs.
 */
#include "platform/engine/UserDefault.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/FileUtils.h"
#include "platform/engine/support/FileUtilsScope.h"
#include "platform/engine/support/LogCapture.h"

using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { settings->reload(); }  // a fresh, empty writable folder per test

    // The path is put together on each call, because the writable path can change while a test
    // runs.
    std::string settingsFile() const {
        return FileUtils::getInstance()->getWritablePath() + UserDefault::kFileName;
    }
    bool settingsFileExists() const { return FileUtils::getInstance()->isFileExist(settingsFile()); }

    FileUtilsScope scope;
    UserDefault* settings = UserDefault::getInstance();
};

}  // namespace

TEST_F(UserDefaultTest, EveryTypeSurvivesAReload) {
    EXPECT_FALSE(settings->hasKey("sound_on"));
    EXPECT_TRUE(settings->getBoolForKey("sound_on", true)) << "default before anything is stored";

    settings->setBoolForKey("sound_on", false);
    // The smallest int, written as a subtraction because 2147483648 alone does not fit an int.
    settings->setIntegerForKey("coins", -2147483647 - 1);
    // Neither 0.1 nor 1/3 has an exact binary form, so the exact comparisons below hold only if
    // enough digits are written.
    settings->setFloatForKey("volume", 0.1f);
    settings->setDoubleForKey("played", 1.0 / 3.0);
    settings->setStringForKey("language", "vi \"quoted\" \xc3\xa0");
    settings->setStringForKey("empty", "");
    settings->reload();

    // The default passed is the opposite of the stored value, so a lost key cannot pass for a kept
    // one.
    EXPECT_FALSE(settings->getBoolForKey("sound_on", true));
    EXPECT_EQ(settings->getIntegerForKey("coins", 7), -2147483647 - 1);
    EXPECT_EQ(settings->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(settings->getDoubleForKey("played"), 1.0 / 3.0);
    EXPECT_EQ(settings->getStringForKey("language"), "vi \"quoted\" \xc3\xa0");
    // An empty string is a stored value, not a missing key, so the default "x" must not take its
    // place.
    EXPECT_TRUE(settings->hasKey("empty"));
    EXPECT_EQ(settings->getStringForKey("empty", "x"), "");

    settings->deleteValueForKey("coins");
    // Without the reload this would only show that the key left memory, not that it left the file.
    settings->reload();
    EXPECT_FALSE(settings->hasKey("coins"));
    EXPECT_EQ(settings->getIntegerForKey("coins", 7), 7);
}

TEST_F(UserDefaultTest, AValueOfTheWrongKindGivesTheDefault) {
    settings->setStringForKey("name", "archer");
    // Text that merely starts with a number is refused whole; it must not be read as 12.
    settings->setStringForKey("partly", "12abc");
    EXPECT_EQ(settings->getIntegerForKey("name", 5), 5);
    EXPECT_EQ(settings->getIntegerForKey("partly", 5), 5);
    EXPECT_TRUE(settings->getBoolForKey("name", true));
    EXPECT_EQ(settings->getDoubleForKey("name", 2.5), 2.5);
}

TEST_F(UserDefaultTest, SettingTheSameValueWritesNothing) {
    settings->setBoolForKey("music_on", true);
    settings->setIntegerForKey("level", 3);
    ASSERT_TRUE(settingsFileExists());

    // With the file gone, any write would bring it back.
    std::remove(settingsFile().c_str());
    settings->setBoolForKey("music_on", true);
    settings->setIntegerForKey("level", 3);
    settings->deleteValueForKey("never_set");
    EXPECT_FALSE(settingsFileExists());

    settings->setIntegerForKey("level", 4);
    EXPECT_TRUE(settingsFileExists()) << "a real change is written at once";
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("level"), 4);
    // The write brought back the whole set of settings, not just the changed key, although the
    // file had been removed.
    EXPECT_TRUE(settings->getBoolForKey("music_on"));
}

TEST_F(UserDefaultTest, ABrokenFileGivesDefaultsOneLineAndIsKeptAside) {
    // The last one nests 150 000 levels: read by recursion it would overflow the stack.
    const std::string deep = "{\"sound_on\": " + std::string(150000, '[') + std::string(150000, ']') + "}";
    // In order: text cut off inside a key, an empty file, valid JSON that is an array instead of
    // an object, and the deep nesting.
    const std::string broken[] = {"{\"sound_on\": \"false\", \"coi", "", "[1, 2]", deep};
    for (const std::string& text : broken) {
        std::string path = scope.scratch.put("data/UserDefault.json", text);
        // The copy kept from the round before is removed, so the check below sees one made in this
        // round.
        std::remove((path + ".bad").c_str());
        LogCapture log;
        settings->reload();
        // The first text holds a readable "false" for this key before it breaks off, yet the
        // default is expected: a damaged file is not used in part.
        EXPECT_TRUE(settings->getBoolForKey("sound_on", true)) << text.substr(0, 40);
        EXPECT_EQ(log.count("SETTINGS"), 1u) << text.substr(0, 40);
        EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path + ".bad"), text);
        EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path), text) << "the original is not deleted";
    }
    // The next change writes a good file again.
    settings->setBoolForKey("sound_on", false);
    settings->reload();
    EXPECT_FALSE(settings->getBoolForKey("sound_on", true));
}

TEST_F(UserDefaultTest, AHandWrittenFileWithTypedValuesReads) {
    // Here false, 42 and 1.5 stand as bare JSON values without quotes, and each getter must accept
    // its own kind.
    scope.scratch.put("data/UserDefault.json",
                      R"({"vibrate_on": false, "best": 42, "speed": 1.5, "lang": "en"})");
    settings->reload();
    EXPECT_FALSE(settings->getBoolForKey("vibrate_on", true));
    EXPECT_EQ(settings->getIntegerForKey("best"), 42);
    EXPECT_EQ(settings->getFloatForKey("speed"), 1.5f);
    EXPECT_EQ(settings->getStringForKey("lang"), "en");
}

TEST_F(UserDefaultTest, AnotherWritablePathMeansAnotherFile) {
    settings->setIntegerForKey("slot", 1);
    ScratchFolder other;
    FileUtils::getInstance()->setWritablePath(other.path());
    // No reload is called: the changed path alone makes the settings drop the old values and look
    // in the new folder.
    EXPECT_FALSE(settings->hasKey("slot")) << "settings follow the writable path";
    settings->setIntegerForKey("slot", 2);
    FileUtils::getInstance()->setWritablePath(scope.scratch.path() + "data/");
    // Going back finds 1 again, so the 2 was written to the other folder only.
    EXPECT_EQ(settings->getIntegerForKey("slot"), 1);
}
