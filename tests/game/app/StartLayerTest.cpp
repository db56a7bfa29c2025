/*
 * Drives the start screen from its creation to the layer that replaces it, against saves written
 * for each case. A test puts a save in place, sets up the stage manager and only then creates the
 * screen, because the save decides whether the preload is for the battle or the menu and may be
 * rewritten on the way. Frames are then run by hand while the progress bars follow the preload,
 * until TaptoStart swaps the layer. The last tests check the game's own package and the
 * application's start-up. Save, stage, layer and file managers are shared singletons, so the order
 * of setting up and closing them matters.
 */
#include "game/app/StartLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/app/AppDelegate.h"
#include "game/app/Commons.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/LoadingLayer.h"
#include "game/app/SoundUtils.h"
#include "game/battle/GameLayer.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/MainLayer.h"
#include "game/stage/StageManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISettings.h"
#include "tests/game/app/LoadingTestHarness.h"

// Tests that call startScreen() get a screen that outlives its place in the layer manager; the
// others create a StartLayer directly and leave held null.
class StartLayerTest : public LoadingScene {
protected:
    void SetUp() override {
        LoadingScene::SetUp();
        // The fixture first (its package and resource list), then the game's assets for the battle
        // that follows.
        useRoot(assetsRoot(), {fixtureRoot()});
        // The player as start-up reads it: the battle that follows needs the player's skeleton.
        PlayerManager::getInstance()->init();
        EquipmentManager::getInstance()->init();
    }
    void TearDown() override {
        // Balances the retain in startScreen(), and comes before the base class takes down what
        // the screen was running in.
        if (held) held->release();
        LoadingScene::TearDown();
    }

    // A start screen made the only layer, held so the test can look at it after it is replaced.
    StartLayer* startScreen() {
        // EXPECT with an early return stands here because gtest's ASSERT macros need a function
        // that returns void; callers assert on the null themselves.
        StartLayer* start = StartLayer::create();
        EXPECT_NE(start, nullptr);
        if (!start) return nullptr;
        // TaptoStart replaces this layer, so without a reference of its own the test would read
        // bars of a screen that may be gone. There is one held slot: a second call in the same
        // test would overwrite it and leave the first retain without its release.
        start->retain();
        held = start;
        LayerManager::getInstance()->setLayer(start);
        return start;
    }
    // Null when the start screen has no child of that name or the child is not a Loading.
    static Loading* preloadOf(StartLayer* start) {
        return dynamic_cast<Loading*>(start->getChildByName("loading"));
    }
    // Null when the component has no bar of that name, which the test without a main bar relies
    // on.
    static ui::UIProgressBar* bar(StartLayer* start, const char* name) {
        return start->getUIComponent()->getChild<ui::UIProgressBar>(name);
    }

    StartLayer* held = nullptr;
};

// A tutorial broken off midway goes back to step 0 and stage 0 even with a later stage saved,
// while a level 5 player who never began it counts as having finished it. Only the first kind,
// like a fresh install, preloads the battle.
TEST_F(StartLayerTest, TheSaveDecidesWhatIsPreloadedAndIsFixedOnTheWay) {
    struct Case {
        const char* what;
        std::function<void()> save;
        LoadingType type;
        int tutorialStep;  // after the start screen is made
        int stage;         // the current stage index after
    };
    const Case cases[] = {
        {"fresh install", [] { SaveManager::_singleton->init(); }, LoadingType::Game, 0, 0},
        {"tutorial left at step 2",
         [] {
             existingSave(2, 1);
             SaveManager::_singleton->setInt(SaveKey::LATEST_STAGE, 5);
         },
         LoadingType::Game, 0, 0},
        {"tutorial finished", [] { existingSave(9, 6); }, LoadingType::Menu, 9, 0},
        {"tutorial not begun, level 5", [] { existingSave(0, 5); }, LoadingType::Menu,
         StartLayer::kTutorialFinished, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The save open so far belongs to another folder, so it is closed before the writable path
        // moves.
        SaveManager::_singleton->close();
        TempSettingsFolder save;  // a save folder of this case
        // TempSettingsFolder has just pointed the resource root at its own empty folder; the
        // screen needs the assets, so only the writable path stays temporary.
        engine::FileUtils::getInstance()->setResourceRoot(assetsRoot());
        c.save();
        StageManager::_singleton->init();
        StartLayer* start = StartLayer::create();
        ASSERT_NE(start, nullptr);
        ASSERT_NE(preloadOf(start), nullptr);
        EXPECT_EQ(preloadOf(start)->getType(), c.type);
        EXPECT_EQ(SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0), c.tutorialStep);
        EXPECT_EQ(StageManager::_singleton->currentStage, c.stage);
        // Closed while the folder still exists, since the destructor of the local save deletes it
        // at the end of each pass.
        SaveManager::_singleton->close();
    }
}

// The counterpart of the level 5 case above: with the same tutorial step 0, level 2 loses its gold
// and stages where level 5 is sent to the menu.
TEST_F(StartLayerTest, ALowLevelPlayerWhoNeverBeganTheTutorialStartsFromAFreshSave) {
    existingSave(0, 2);
    SaveManager::_singleton->setInt(SaveKey::GOLD, 123456);
    SaveManager::_singleton->setInt(SaveKey::LATEST_STAGE, 7);
    Commons::init();
    StageManager::_singleton->init();
    // Shows that the wallet had taken up the old amount, so the 5000 read later can only come from
    // a second read after the reset.
    ASSERT_EQ(Commons::getCurrentGold(), 123456);

    StartLayer* start = StartLayer::create();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(preloadOf(start)->getType(), LoadingType::Game);
    // The default of -1 is no valid amount, so a key missing after the reset would fail here too.
    EXPECT_EQ(SaveManager::_singleton->getInt(SaveKey::GOLD, -1), 5000);
    EXPECT_EQ(Commons::getCurrentGold(), 5000) << "the wallet reads the reset save";
    EXPECT_EQ(StageManager::_singleton->latestStage, 0);
    EXPECT_EQ(StageManager::_singleton->currentStage, 0);
    EXPECT_EQ(SaveManager::_singleton->getInt(SaveKey::PLAYER_LEVEL, -1), 1);
}

TEST_F(StartLayerTest, BarsFollowThePreloadThenStepToAHundredAndTheFirstBattleStarts) {
    SaveManager::_singleton->init();  // fresh install: the first battle
    StageManager::_singleton->init();
    StartLayer* start = startScreen();
    ASSERT_NE(start, nullptr);
    ui::UIProgressBar* mainBar = bar(start, "mainProgress");
    ui::UIProgressBar* subBar = bar(start, "subProgress");
    ui::UIObject* hint = start->getUIComponent()->getChild("arrow");
    // Checked together because every later step dereferences all three.
    ASSERT_TRUE(mainBar && subBar && hint);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(ui::UISettings::fontPathFor("Baloo Bhai"), "fonts/BalooBhai-Regular.ttf");

    // The limit of 120 frames makes a preload that never ends fail at the assertion below instead
    // of hanging the run.
    for (int i = 0; i < 120 && !start->isDone(); ++i) {
        frames(1);
        // The bar trails the preload by two points: half done reads 48 and fully done 98. Those
        // two points are left for the timed steps that follow.
        ASSERT_NEAR(mainBar->getValue(), preloadOf(start)->getProgress() * 100.0 - 2.0, 1e-4);
    }
    ASSERT_TRUE(start->isDone());
    EXPECT_DOUBLE_EQ(mainBar->getValue(), 98.0);
    EXPECT_DOUBLE_EQ(subBar->getValue(), 98.0);

    // The extra hundredth of a second carries over: this run ends just past the first step, and
    // the next run of exactly one step ends just past the second.
    run(StartLayer::kFakeStepSeconds + 0.01f);
    EXPECT_DOUBLE_EQ(mainBar->getValue(), 99.0);
    // At 99 nothing has been replaced yet; the switch belongs to the step that reaches 100.
    EXPECT_EQ(LayerManager::getInstance()->getTopLayer(), start);
    run(StartLayer::kFakeStepSeconds);
    EXPECT_DOUBLE_EQ(mainBar->getValue(), 100.0);
    EXPECT_DOUBLE_EQ(subBar->getValue(), 100.0);
    // Two children share the name "arrow": the component's own is the hint that appears at the
    // end, the one inside the sub bar is hidden by then.
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(subBar->getChild("arrow")->isVisible());

    // TaptoStart has run: the preload is gone and the battle is the only layer.
    EXPECT_EQ(start->getChildByName("loading"), nullptr);
    EXPECT_EQ(ui::UISettings::getButtonSound(), "ui://MainScreen/BGM_Main Menu.mp3");
    EXPECT_FLOAT_EQ(ui::UISettings::getButtonSoundVolume(), 1.0f);
    ASSERT_EQ(LayerManager::getInstance()->getLayers().size(), 1u);
    EXPECT_NE(dynamic_cast<GameLayer*>(LayerManager::getInstance()->getTopLayer()), nullptr);
    GameLayer* battle = dynamic_cast<GameLayer*>(LayerManager::getInstance()->getTopLayer());
    // Long enough for further steps if the timer were still going. The pointer is compared, not
    // the type, as a second GameLayer would pass a type check.
    run(3.0f);
    EXPECT_DOUBLE_EQ(mainBar->getValue(), 100.0) << "the steps stop at a hundred";
    EXPECT_EQ(LayerManager::getInstance()->getLayers().front(), battle) << "no second battle";
}

TEST_F(StartLayerTest, WithoutAMainBarTheLastStretchStillReachesAHundredAndStarts) {
    // The fixture's package with its start screen's "mainProgress" renamed, in a folder of this test.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string package = files->getStringFromFile(fixtureRoot() + "UI/Loading/package.json");
    // Matches the exact spelling in the package, including the space after the colon; a package
    // written with other spacing stops at the assertion below.
    const std::string mainBar = "\"name\": \"mainProgress\"";
    const size_t at = package.find(mainBar);  // the first one is the start screen's
    ASSERT_NE(at, std::string::npos);
    ASSERT_LT(at, package.find("\"LoadScene\""));
    package.replace(at, mainBar.size(), "\"name\": \"otherProgress\"");
    const std::string root = folder->dir() + "/nobar/";
    ASSERT_TRUE(files->createDirectory(root + "UI/Loading"));
    ASSERT_TRUE(files->writeStringToFile(package, root + "UI/Loading/package.json"));
    // The changed folder is named ahead of the fixture's, so its package.json is the one found
    // while everything else still comes from the fixture.
    useRoot(assetsRoot(), {root, fixtureRoot()});

    SaveManager::_singleton->init();  // fresh install: the first battle
    StageManager::_singleton->init();
    StartLayer* start = startScreen();
    ASSERT_NE(start, nullptr);
    // Proves that the renamed package is the one in use; otherwise the test would pass without
    // trying the case.
    ASSERT_EQ(bar(start, "mainProgress"), nullptr);
    ui::UIProgressBar* subBar = bar(start, "subProgress");
    ASSERT_NE(subBar, nullptr);
    for (int i = 0; i < 120 && !start->isDone(); ++i) frames(1);
    ASSERT_TRUE(start->isDone());
    // Covers both steps in one run, 98 to 100, with the sub bar as the only one left to show them.
    run(2.0f * StartLayer::kFakeStepSeconds + 0.01f);
    EXPECT_DOUBLE_EQ(subBar->getValue(), 100.0);
    EXPECT_TRUE(start->getUIComponent()->getChild("arrow")->isVisible());
    EXPECT_NE(dynamic_cast<GameLayer*>(LayerManager::getInstance()->getTopLayer()), nullptr)
        << "TaptoStart ran";
}

TEST_F(StartLayerTest, WithTheTutorialFinishedTapToStartOpensTheMenuToItsMusic) {
    existingSave(StartLayer::kTutorialFinished, 8);
    StageManager::_singleton->init();
    StartLayer* start = startScreen();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(preloadOf(start)->getType(), LoadingType::Menu);
    frames(2);
    // Called directly, without waiting for the bars to reach 100.
    start->TaptoStart();
    EXPECT_EQ(start->getChildByName("loading"), nullptr);
    // The screen is already replaced here and lives on only through the retain in startScreen().
    start->TaptoStart();
    LayerManager* layers = LayerManager::getInstance();
    ASSERT_EQ(layers->getLayers().size(), 1u) << "a second tap opens nothing more";
    EXPECT_NE(dynamic_cast<MainLayer*>(layers->getTopLayer()), nullptr);
    EXPECT_EQ(layers->getCurrentPackageName(), "UI/MainScreen") << "the package the start screen preloaded";
    EXPECT_EQ(SoundUtils::getLastMusic(), "sound/BGM_Main Menu.mp3");
    EXPECT_EQ(SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0), StartLayer::kTutorialFinished);
}

TEST_F(StartLayerTest, TheGamesPackageHoldsEverythingTheStartAndLoadingScreensLookFor) {
    // Replaces the fixture set in SetUp with the game's own folders, so names missing from the
    // real package show up here.
    useRoot(assetsRoot(), {"anims", "images", "fonts", "sounds"});
    SaveManager::_singleton->init();
    StageManager::_singleton->init();
    StartLayer* start = startScreen();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->getUIComponent(), nullptr) << "the start screen's component";
    for (const char* name : {"mainProgress", "subProgress"}) EXPECT_NE(bar(start, name), nullptr) << name;
    // Repeats the check above as an ASSERT because the next line dereferences the bar; the loop
    // uses EXPECT to report both names.
    ASSERT_NE(bar(start, "subProgress"), nullptr);
    EXPECT_NE(bar(start, "subProgress")->getChild("arrow"), nullptr);
    ui::UIObject* hint = start->getUIComponent()->getChild("arrow");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(ui::UISettings::fontPathFor("Baloo Bhai")));

    LoadingLayer* between = LoadingLayer::create(LoadingType::Game, nullptr);
    ASSERT_NE(between, nullptr);
    ASSERT_NE(between->getUIComponent(), nullptr) << "the loading screen's component";
    for (const char* name : {"mainProgress", "subProgress"}) {
        EXPECT_NE(between->getUIComponent()->getChild<ui::UIProgressBar>(name), nullptr) << name;
    }
    EXPECT_NE(between->getUIComponent()->getChild("arrow"), nullptr);
}

TEST_F(StartLayerTest, StartUpMakesTheStartScreenTheFirstLayerUnlessTheEmbedderWantsNone) {
    // No language files here: start-up's texts stay empty for the tests that follow.
    useRoot(folder->dir(), {fixtureRoot()});
    // Without a factory the start screen is the first layer; with a factory that returns null
    // there is no layer at all.
    for (bool embedderWantsNone : {false, true}) {
        SCOPED_TRACE(embedderWantsNone);
        if (embedderWantsNone) AppDelegate::setFirstLayerFactory([]() -> BaseLayer* { return nullptr; });
        // The layer manager lets go of its scene before the director is reset, and the same order
        // is kept after the checks.
        LayerManager::getInstance()->setScene(nullptr);
        director->reset();  // start-up runs its own scene
        {
            AppDelegate app;
            ASSERT_TRUE(app.applicationDidFinishLaunching());
            const auto& layers = LayerManager::getInstance()->getLayers();
            if (embedderWantsNone) {
                EXPECT_TRUE(layers.empty());
            } else {
                ASSERT_EQ(layers.size(), 1u);
                EXPECT_NE(dynamic_cast<StartLayer*>(layers.front()), nullptr);
            }
            LayerManager::getInstance()->setScene(nullptr);
            director->reset();
        }
        // The factory is a static setting that outlives the AppDelegate, so it is cleared before
        // the next pass or test.
        AppDelegate::setFirstLayerFactory(nullptr);
        SaveManager::_singleton->close();
    }
}
