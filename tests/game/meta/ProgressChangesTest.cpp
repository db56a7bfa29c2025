// A level gained and an upgrade bought are each one change of the save: a kill between their writes
// leaves the save as it was, and the finished change has all of its parts.
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "game/meta/EquipmentManager.h"
#include "game/stage/LevelManager.h"
#include "tests/game/save/KillBetweenWrites.h"

namespace {

// Each test hands one progress change to save_kill::killAfterEachWrite and judges the Outcome it
// returns: the save before, one save per kill, and the save of the run that finished.
// expectWholeOrNothing checks the kills, then the test compares the finished save slot by slot.
// The managers read the real assets, so init must come after SetUp has selected them.
class ProgressChangesTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        useRealAssets();
    }
    // The number of writes is exact: a change that starts to write one slot more or less fails
    // here even if it is still whole, and the caller's count must follow.
    static void expectWholeOrNothing(const save_kill::Outcome& outcome, size_t writes) {
        EXPECT_EQ(outcome.killed.size(), writes);
        for (size_t n = 0; n < outcome.killed.size(); ++n)
            EXPECT_EQ(save_kill::differences(outcome.before, outcome.killed[n]), "")
                << "killed after write " << n + 1;
        EXPECT_TRUE(outcome.finishedCleanly);
    }
};

TEST_F(ProgressChangesTest, ALevelGainedGivesItsPointWithIt) {
    LevelManager* levels = LevelManager::getInstance();
    levels->init();
    ASSERT_EQ(levels->getLevel(), 1);
    const int toNext = levels->getExpToNext();
    ASSERT_GT(toNext, 0);
    const save_kill::Outcome outcome =
        save_kill::killAfterEachWrite([levels, toNext] { levels->AddExp(toNext + 3, 30); });
    expectWholeOrNothing(outcome, 3);
    // The gain is toNext + 3, so toNext pays for level 2 and the remaining 3 stay as experience.
    EXPECT_EQ(save_kill::differences(outcome.before, outcome.finished),
              "slot 11 (PLAYER_EXP): 0.0 -> 3.0\n"
              "slot 12 (PLAYER_LEVEL): 1.0 -> 2.0\n"
              "slot 14 (SKILL_POINTS): 1.0 -> 2.0\n");
}

TEST_F(ProgressChangesTest, AnUpgradeAndItsPriceGoTogether) {
    setWallet(100000, 1000);
    EquipmentManager* equipment = EquipmentManager::getInstance();
    equipment->init();
    const save_kill::Outcome outcome = save_kill::killAfterEachWrite([equipment] {
        // _exit ends the process at once with a nonzero status, so a refused upgrade cannot pass
        // for a finished one.
        if (equipment->upgradeEquipment("bow_01", EquipmentType::BOW) != "success") _exit(5);
    });
    expectWholeOrNothing(outcome, 2);
    const std::string changed = save_kill::differences(outcome.before, outcome.finished);
    // rfind from position 0 is a test for the beginning of the text. The price comes from the
    // assets, so the gold left over is not pinned.
    EXPECT_EQ(changed.rfind("slot 0 (GOLD): 100000.0 -> ", 0), 0u) << changed;
    EXPECT_NE(changed.find("\nslot 9 (OWNED_EQUIPMENT): "), std::string::npos) << changed;
    EXPECT_NE(changed.find("-> [{\"bow_01\":{\"level\":1,"), std::string::npos) << changed;
}

}  // namespace
