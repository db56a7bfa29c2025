// The game as `./scripts/play.sh` plays it with a display: the real `quiverline` command in a window
// of an X server of its own (skipped without Xvfb), frames following the clock, the mouse's touches
// from an input script (tests/fixtures/desktop/window_path.txt). A player past the tutorial goes once
// round the screens between battles, and the save and the settings keep what was done.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/ScriptedRun.h"
#include "tests/desktop/VirtualDisplay.h"

using namespace scripted_run;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Start, the menu, next, the battle won, home, the armory (an item equipped), home, the skill tree
// (a level up), the settings (the language changed), the menu, next: every screen opens on its
// way, the window's run names no missing child, skeleton or sound, and what the player did is kept.
TEST(WindowPath, APlayerGoesRoundTheScreensBetweenBattlesInAWindow) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path folder = freshFolder("window-path");
    // The save a new player's tutorial leaves, played headless first.
    const CommandResult tutorial = runCommand(headlessRun(folder, "new_player.txt"));
    ASSERT_EQ(tutorial.exitCode, 0) << tutorial.output;
    ASSERT_EQ(slotText(saveSlots(folder), SaveKey::TUTORIAL_STEP), "17.0");

    CommandResult windowed;
    {
        VirtualDisplay display;
        ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
        // The X and GL driver libraries keep some allocations until exit: no leak report for this
        // child (the headless runs check the same screens for leaks).
        windowed =
            runCommand("env DISPLAY=" + display.name() +
                       " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                       QUIVERLINE_BINARY + " --seed 7 --log-level debug --assets " + QUIVERLINE_SOURCE_DIR +
                       "/assets --writable " + folder.string() + " --script " + fixture("window_path.txt"));
    }
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    EXPECT_NE(windowed.output.find("1280x720 window, drawn by "), std::string::npos) << windowed.output;
    const std::vector<std::string> expected = {
        "Loading",      "MainScene", "LoadScene", "InGame",     "WinScreen",    "LoadScene", "MainScene",
        "ArmoryScene2", "LoadScene", "MainScene", "SkillScene", "SettingScene", "LoadScene", "InGame"};
    EXPECT_EQ(screens(windowed.output), expected) << windowed.output;
    EXPECT_EQ(linesStarting(windowed.output, "I/battle: stage 3 won"), 1) << windowed.output;
    EXPECT_EQ(reportsOf(windowed.output, "upgrade_skill_ev name=BONUS_ATK"), 1);
    EXPECT_EQ(reportsOf(windowed.output, "change_lang_ev current_lang=English"), 1);
    EXPECT_EQ(warnings(windowed.output), std::vector<std::string>{});

    const std::map<int, std::string> save = saveSlots(folder);
    EXPECT_EQ(slotText(save, SaveKey::EQUIPPED_BOW), "bow_01") << "the old bow, equipped in the armory";
    EXPECT_EQ(slotText(save, SaveKey::LATEST_STAGE), "3.0") << "stage 3 won";
    EXPECT_EQ(slotText(save, SaveKey::SKILL_LEVELS), "[0,-1,-1,2,0,-1,0,-1,-1,-1]") << "the attack skill up";
    EXPECT_EQ(slotText(save, SaveKey::SKILL_POINTS), "0.0") << "the new level's point spent";
    EXPECT_EQ(slotText(save, SaveKey::PLAY_COUNT), "5.0")
        << "stages 3 and 4 begun after the tutorial's three";
    EXPECT_EQ(slotText(save, SaveKey::TUTORIAL_STEP), "17.0");
    // The second language of the settings' list, kept where the game keeps its settings.
    EXPECT_NE(readFile(folder / "UserDefault.json").find("\"game_language\": \"1\""), std::string::npos)
        << readFile(folder / "UserDefault.json");
    fs::remove_all(folder);
}
