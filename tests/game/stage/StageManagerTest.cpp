// The stage and level managers on a save and resource folder of their own.
#include "game/stage/StageManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "StageFixtures.h"
#include "game/app/Random.h"
#include "game/app/TempSettingsFolder.h"
#include "game/save/SaveManager.h"
#include "game/stage/LevelManager.h"

namespace {

// Checks how the stage and level managers choose, load, unlock and store progress, using real
// files in a temporary folder. A test that needs maps or saved values writes them first, then
// calls init so the manager picks them up, and its asserts compare the manager's state with the
// save. Both managers outlive a single test, so the fixture resets the loaded map and reopens the
// save around each one. The level tests build on the same fixture and add an experience table.
class StageManagerTest : public ::testing::Test {
protected:
    // The save is closed before the folder is replaced and opened again afterwards, so init works
    // on the new folder.
    void SetUp() override {
        save().close();
        folder = std::make_unique<TempSettingsFolder>();
        save().init();
        // Forget the map an earlier test loaded (the manager lives for the process).
        stage().mapFile.clear();
        // Path and record are cleared together: loadTMXFile skips a path it already holds, so a
        // leftover path would leave the record null.
        engine::assignRetained(stage().mapInfo, static_cast<TiledMapInfo*>(nullptr));
    }
    void TearDown() override {
        stage().mapFile.clear();
        engine::assignRetained(stage().mapInfo, static_cast<TiledMapInfo*>(nullptr));
        // The save is closed while its folder still exists; the folder goes last.
        save().close();
        folder.reset();
    }
    static SaveManager& save() { return *SaveManager::_singleton; }
    static StageManager& stage() { return *StageManager::_singleton; }
    // Stage map file n holds one map property naming it.
    void writeStage(int n, const std::string& xml = "") const {
        // File numbers start at 1 and stage indexes at 0, so index 2 loads 3.tmx. A non-empty xml
        // replaces the whole map, which lets a test plant a broken one.
        folder->write("configs/stage/" + std::to_string(n) + ".tmx",
                      xml.empty()
                          ? "<map width=\"4\" height=\"2\" tilewidth=\"32\" tileheight=\"32\"><properties>"
                            "<property name=\"file\" value=\"" +
                                std::to_string(n) + "\"/></properties><objectgroup name=\"stage\"/></map>"
                          : xml);
    }
    // Call this only after a stage has loaded, since it reads through mapInfo.
    static std::string loadedFile() { return stage().mapInfo->properties.at("file").asString(); }

    std::unique_ptr<TempSettingsFolder> folder;
};

TEST_F(StageManagerTest, StageFilesAndBackgrounds) {
    EXPECT_EQ(StageManager::stageFilePath(0), "configs/stage/1.tmx");
    EXPECT_EQ(StageManager::stageFilePath(199), "configs/stage/200.tmx");
    Random::setSeed(7);
    std::set<std::string> drawn;
    // Indexes outside 0 to 199 draw a random file. 6000 draws over 180 files give about 33 each,
    // enough to meet them all, and the fixed seed repeats the same draws on every run.
    for (int i = 0; i < 2000; ++i) {
        for (int index : {200, 1000, -1}) drawn.insert(StageManager::stageFilePath(index));
    }
    EXPECT_EQ(drawn.size(), 180u);  // every file from 21 to 200, and no other
    EXPECT_EQ(drawn.count("configs/stage/21.tmx"), 1u);
    EXPECT_EQ(drawn.count("configs/stage/200.tmx"), 1u);
    EXPECT_EQ(drawn.count("configs/stage/20.tmx"), 0u);

    struct Case {
        int stage;
        const char* background;
    };
    // Ten stages share a background and the ten backgrounds repeat: 99 / 10 = 9 gives number 10,
    // while 100 / 10 = 10 wraps to number 1.
    for (const Case& c : {Case{0, "background_1"}, Case{9, "background_1"}, Case{10, "background_2"},
                          Case{99, "background_10"}, Case{100, "background_1"}}) {
        EXPECT_EQ(StageManager::backgroundName(c.stage), c.background) << c.stage;
    }
    CapturedLog log;
    EXPECT_EQ(stage().getGameBackground(), nullptr);  // no skeleton in the test's folder: no node, no crash
}

TEST_F(StageManagerTest, OnlyUnlockedStagesArePlayedAndWinsUnlockTheNext) {
    for (int n = 1; n <= 4; ++n) writeStage(n);
    save().setInt(SaveKey::LATEST_STAGE, 2);
    stage().init();
    EXPECT_EQ(stage().currentStage, 2);
    EXPECT_EQ(stage().mapInfo, nullptr);  // init loads nothing

    stage().setCurrentLastestStage();
    EXPECT_EQ(loadedFile(), "3");
    stage().setCurrentStageIndex(3);  // past the latest
    stage().setCurrentStageIndex(-1);
    EXPECT_EQ(stage().currentStage, 2);

    // A replay: winning it (current below latest) is the win popup's business; the index moves.
    stage().setCurrentStageIndex(0);
    EXPECT_EQ(loadedFile(), "1");
    // The unlock counts from the latest stage, not the one being played: with current 0 and latest
    // 2 it opens 3, moves there and loads 4.tmx.
    stage().unlockNextStage();
    EXPECT_EQ(stage().latestStage, 3);
    EXPECT_EQ(stage().currentStage, 3);
    EXPECT_EQ(save().getInt(SaveKey::LATEST_STAGE, 0), 3);
    EXPECT_EQ(loadedFile(), "4");

    stage().ResetStage();
    EXPECT_EQ(stage().latestStage, 0);
    EXPECT_EQ(save().getInt(SaveKey::LATEST_STAGE, 0), 3);  // nothing stored
}

TEST_F(StageManagerTest, TheSameStageIsReadOnceAndABrokenOneIsNotRetried) {
    writeStage(1);
    stage().init();
    stage().setCurrentStageIndex(0);
    TiledMapInfo* first = stage().mapInfo;
    ASSERT_NE(first, nullptr);
    writeStage(1, "<map><broken>");  // not read again: the record stays
    stage().setCurrentStageIndex(0);
    EXPECT_EQ(stage().mapInfo, first);

    CapturedLog log;
    // Clearing the path forces a fresh read, which now meets the broken file. The failed path is
    // still remembered, and that is what stops the second call.
    stage().mapFile.clear();
    stage().loadTMXFile();
    EXPECT_EQ(stage().mapInfo, nullptr);
    EXPECT_EQ(stage().mapFile, "configs/stage/1.tmx");
    EXPECT_EQ(log.lines.size(), 1u);
    stage().loadTMXFile();
    EXPECT_EQ(log.lines.size(), 1u);  // the same path is not tried again
}

class LevelManagerTest : public StageManagerTest {
protected:
    void SetUp() override {
        StageManagerTest::SetUp();
        // Entry 0 is a filler, so the index equals the level and entries 1 to 200 each ask for
        // 100.
        std::string table = "{\"exp\": [0";
        for (int level = 1; level <= 200; ++level) table += ", 100";
        folder->write("configs/level.json", table + "]}");
        levels().init();
    }
    static LevelManager& levels() { return *LevelManager::getInstance(); }
};

TEST_F(LevelManagerTest, ExperienceRaisesAtMostOneLevelPerBattle) {
    EXPECT_EQ(levels().getLevel(), 1);
    EXPECT_EQ(levels().getExpToNext(), 100);
    const int points = save().getInt(SaveKey::SKILL_POINTS, 0);

    levels().AddExp(90, 30);
    levels().AddExp(10, 30);
    EXPECT_EQ(levels().getLevel(), 1);
    EXPECT_EQ(levels().getExp(), 100);  // exactly the requirement stays
    // A level needs more than its requirement: 101 passes 100, and the remaining 1 carries over.
    levels().AddExp(1, 30);
    EXPECT_EQ(levels().getLevel(), 2);
    EXPECT_EQ(levels().getExp(), 1);
    EXPECT_EQ(save().getInt(SaveKey::SKILL_POINTS, 0), points + 1);

    levels().AddExp(1000, 30);  // far more than a level: still one
    EXPECT_EQ(levels().getLevel(), 3);
    // 1 + 1000 - 100 = 901; the surplus is kept although it would cover further levels.
    EXPECT_EQ(levels().getExp(), 901);
    // 901 plus the largest int does not fit in an int, yet the level must still rise by exactly
    // one.
    levels().AddExp(2147483647, 30);  // no overflow
    EXPECT_EQ(levels().getLevel(), 4);
    EXPECT_EQ(save().getInt(SaveKey::PLAYER_LEVEL, 0), 4);

    levels().init();  // what was stored comes back
    EXPECT_EQ(levels().getLevel(), 4);
    // Levels outside the table, which ends at 200, ask for 0.
    EXPECT_EQ(levels().GetExpCurrentLevel(-1), 0);
    EXPECT_EQ(levels().GetExpCurrentLevel(201), 0);
}

TEST_F(LevelManagerTest, TheTopLevelHolds) {
    save().setInt(SaveKey::PLAYER_LEVEL, 199);
    levels().init();
    levels().AddExp(101, 0);
    EXPECT_EQ(levels().getLevel(), 200);
    // On reaching the top the experience is pinned at 100 instead of keeping the remainder of 1,
    // and later gains change nothing.
    EXPECT_EQ(levels().getExp(), 100);  // the requirement of level 199
    levels().AddExp(500, 0);
    EXPECT_EQ(levels().getLevel(), 200);
    EXPECT_EQ(levels().getExp(), 100);
}

// A damaged save's level is played within 1 to 200, and the save is not rewritten for it.
TEST_F(LevelManagerTest, ALevelOutsideTheTableIsPlayedWithinIt) {
    for (int stored : {-5, 201, 2147483647}) {
        save().setInt(SaveKey::PLAYER_LEVEL, stored);
        levels().init();
        EXPECT_EQ(levels().getLevel(), stored < 1 ? 1 : 200) << stored;
        EXPECT_EQ(save().getInt(SaveKey::PLAYER_LEVEL, 0), stored) << "the save is left as it is";
    }
}

TEST_F(LevelManagerTest, FirstDeathsAreReportedOncePerStage) {
    EXPECT_FALSE(levels().checkFirstDie(0));  // the default list holds stage 0
    EXPECT_TRUE(levels().checkFirstDie(5));
    EXPECT_FALSE(levels().checkFirstDie(5));
    // The repeated call for stage 5 added no second entry.
    EXPECT_EQ(save().getString(SaveKey::FIRST_DEATH_STAGES, ""), "[0,5]");
}

}  // namespace
