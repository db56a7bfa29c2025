// What the application does for the save: data.db stands alone (every write copied in from the
// log) when the game goes to the background and when it ends, and a save that cannot be written
// is said once on screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/app/AppDelegate.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/Toast.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "tests/game/app/LayerTestSupport.h"
#include "tests/game/app/TempSettingsFolder.h"

namespace {

SaveManager& save() {
    return *SaveManager::_singleton;
}

// The gold in data.db copied alone (no log beside it) into a folder of its own.
std::string goldOfFileAlone(const std::string& file, const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(file, folder + "/data.db", std::filesystem::copy_options::overwrite_existing);
    auto* files = engine::FileUtils::getInstance();
    const std::string previous = files->getWritablePath();
    save().close();
    files->setWritablePath(folder);
    const std::string gold = save().getString(0, "<missing>");
    save().close();
    files->setWritablePath(previous);
    return gold;
}

}  // namespace

class AppSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        AppDelegate::setFirstLayerFactory([]() -> BaseLayer* { return TestLayer::create({}); });
    }
    void TearDown() override {
        AppDelegate::setFirstLayerFactory(nullptr);
        LayerManager::getInstance()->setScene(nullptr);
        engine::Director::getInstance()->reset();
        save().resetForTesting();
    }
    std::string file() const { return folder.dir() + "data.db"; }
    TempSettingsFolder folder;
};

TEST_F(AppSaveTest, TheBackgroundAndTheEndLeaveDataDbStandingAlone) {
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        save().setInt(SaveKey::GOLD, 1234);
        // Still only in the log: a copy of the file alone would not have it.
        EXPECT_NE(goldOfFileAlone(file(), folder.dir() + "running"), "1234.0");

        save().setInt(SaveKey::GOLD, 2345);
        app.applicationDidEnterBackground();
        EXPECT_EQ(goldOfFileAlone(file(), folder.dir() + "background"), "2345.0");

        app.applicationWillEnterForeground();
        save().setInt(SaveKey::GOLD, 3456);
    }
    EXPECT_EQ(goldOfFileAlone(file(), folder.dir() + "ended"), "3456.0");
}

TEST_F(AppSaveTest, ASaveThatCannotBeWrittenIsSaidOnceOnScreen) {
    // Something that is not a file where data.db should be: nothing can be saved this run.
    std::filesystem::create_directory(file());
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::Node* toast = Toast::current();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(Toast::currentText(), LanguageManager::_singleton->getString("save_unwritable"));
    EXPECT_FALSE(save().canSave());

    // Writes go on (into memory) without a second message.
    for (int i = 0; i < 10; ++i) save().setInt(SaveKey::GOLD, i);
    EXPECT_EQ(Toast::current(), toast);
    EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 9);
}

TEST_F(AppSaveTest, AWritableSaveShowsNoMessage) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    save().setInt(SaveKey::GOLD, 1);
    EXPECT_TRUE(save().canSave());
    EXPECT_EQ(Toast::current(), nullptr);
}
