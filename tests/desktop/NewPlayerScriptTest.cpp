// A new player through the real `quiverline` command, headless, by touches alone: from a fresh save
// through the whole first-run tutorial (tests/fixtures/desktop/new_player.txt), and the same again
// to the same save; and players who skip the tutorial from a guide screen over the armory or over
// the skill tree, after which every screen below it is theirs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/ScriptedRun.h"

using namespace scripted_run;

namespace {

// What the run did, in order: the screens it opened and the buttons reported as pressed.
std::vector<std::string> path(const std::string& output) {
    std::vector<std::string> steps;
    for (const std::string& step : record(output)) {
        const test_support::ReportLine report = test_support::parseReport(step);
        if (report.event == "screen") steps.push_back(step);
        if (report.event == "click_button_ev") steps.push_back("click_button_ev " + report.params.at("name"));
    }
    return steps;
}

struct TimedRun {
    CommandResult result;
    std::time_t began = 0;
    std::time_t ended = 0;
};

TimedRun playNewPlayer(const fs::path& folder) {
    TimedRun run;
    run.began = std::time(nullptr);
    run.result = runCommand(headlessRun(folder, "new_player.txt"));
    run.ended = std::time(nullptr);
    return run;
}

}  // namespace

// The whole first-run tutorial from a fresh save: every guide comes and is followed by a tap on the
// control it draws, each screen hands over to the next, and the start of the third stage finishes
// the tutorial. The save holds what each step gave or changed. A second run of the same script and
// seed leaves the same save, but for the wall-clock time of the daily claim.
TEST(NewPlayerScript, AFreshSavePlaysTheWholeTutorialByTouchesAndReplaysToTheSameSave) {
    const fs::path firstFolder = freshFolder("new-player-1");
    const TimedRun first = playNewPlayer(firstFolder);
    ASSERT_EQ(first.result.exitCode, 0) << first.result.output;
    const std::vector<std::string> expected = {
        // The first battle, won; the win popup's home.
        "screen Loading", "screen InGame", "screen WinScreen", "click_button_ev win_menuClick",
        // The menu: the daily reward claimed, the bow's chest, the guide to the armory.
        "screen LoadScene", "screen MainScene", "screen DailyScene", "click_button_ev daily_exitButton",
        "click_button_ev daily_getDailyReward", "screen ShopPopUp", "screen TutorialScene",
        "click_button_ev main_armoryButton",
        // The armory's four guides: select, upgrade, equip (no report of its own), home.
        "screen ArmoryScene2", "screen TutorialScene", "click_button_ev armory_itemCLick",
        "screen TutorialScene", "click_button_ev armory_upgradeButton", "screen TutorialScene",
        "screen TutorialScene", "click_button_ev armory_exitButton",
        // A new menu and its guide to the next stage; stage 2 won, home.
        "screen LoadScene", "screen MainScene", "screen TutorialScene", "click_button_ev main_nextButton",
        "screen LoadScene", "screen InGame", "screen WinScreen", "click_button_ev win_menuClick",
        // The menu's guide to the skill tree; its two guides; out of it, four support items given.
        "screen LoadScene", "screen MainScene", "screen TutorialScene", "click_button_ev main_skillButton",
        "screen SkillScene", "screen TutorialScene", "click_button_ev skill_skillClick",
        "screen TutorialScene", "click_button_ev skill_lvUPSkill", "click_button_ev skill_exitButton",
        "screen ShopPopUp", "screen ShopPopUp", "screen ShopPopUp", "screen ShopPopUp",
        // The last guide to the next stage: stage 3 begins.
        "screen TutorialScene", "click_button_ev main_nextButton", "screen LoadScene", "screen InGame"};
    EXPECT_EQ(path(first.result.output), expected) << first.result.output;
    EXPECT_EQ(reportsOf(first.result.output, "tutorial_begin"), 1);
    EXPECT_EQ(reportsOf(first.result.output, "tutorial_complete"), 1);
    EXPECT_EQ(linesStarting(first.result.output, "I/battle: stage 1 won"), 1);
    EXPECT_EQ(linesStarting(first.result.output, "I/battle: stage 2 won"), 1);
    EXPECT_EQ(reportsOf(first.result.output, "spend_virtual_currency name=gold value=50"), 1)
        << "the bow's upgrade was paid";
    EXPECT_EQ(warnings(first.result.output), std::vector<std::string>{});

    const std::map<int, std::string> save = saveSlots(firstFolder);
    EXPECT_EQ(slotText(save, SaveKey::TUTORIAL_STEP), "17.0") << "finished";
    EXPECT_EQ(slotText(save, SaveKey::EQUIPPED_BOW), "bow_11");
    EXPECT_NE(slotText(save, SaveKey::OWNED_EQUIPMENT).find("\"bow_11\":{\"level\":1,"), std::string::npos)
        << slotText(save, SaveKey::OWNED_EQUIPMENT);
    // The attack skill (the fourth) at level 1 and the critical hit after it unlocked, its point spent.
    EXPECT_EQ(slotText(save, SaveKey::SKILL_LEVELS), "[0,-1,-1,1,0,-1,0,-1,-1,-1]");
    EXPECT_EQ(slotText(save, SaveKey::SKILL_POINTS), "0.0");
    EXPECT_EQ(slotText(save, SaveKey::SUPPORT_ITEMS),
              "{\"item_guild_line1\":2,\"item_atk_up1\":2,\"item_shield1\":2,\"item_heal1\":2}");
    EXPECT_EQ(slotText(save, SaveKey::LATEST_STAGE), "2.0") << "two stages won";
    EXPECT_EQ(slotText(save, SaveKey::PLAY_COUNT), "3.0") << "three battles begun";
    EXPECT_EQ(slotText(save, SaveKey::DAILY_REWARD_DAY), "1.0") << "the first day's reward claimed";
    const double claimed = slotNumber(save, SaveKey::LAST_DAILY_REWARD_TIME);
    EXPECT_GE(claimed, static_cast<double>(first.began));
    EXPECT_LE(claimed, static_cast<double>(first.ended));

    const fs::path secondFolder = freshFolder("new-player-2");
    const TimedRun second = playNewPlayer(secondFolder);
    ASSERT_EQ(second.result.exitCode, 0) << second.result.output;
    EXPECT_EQ(path(second.result.output), expected);
    std::map<int, std::string> again = saveSlots(secondFolder);
    const double claimedAgain = slotNumber(again, SaveKey::LAST_DAILY_REWARD_TIME);
    EXPECT_GE(claimedAgain, static_cast<double>(second.began));
    EXPECT_LE(claimedAgain, static_cast<double>(second.ended));
    // The one slot the wall clock writes: the same as the first run's, once both are this run's time.
    again[static_cast<int>(SaveKey::LAST_DAILY_REWARD_TIME)] =
        slotText(save, SaveKey::LAST_DAILY_REWARD_TIME);
    EXPECT_EQ(again, save);
    fs::remove_all(firstFolder);
    fs::remove_all(secondFolder);
}

// A returning player mid-tutorial taps a guide screen's skip button and yes to its question, both by
// touch. The question shows from the menu's own package, the tutorial ends for good, and every screen
// below the guide leaves its tutorial mode: over the armory, its list and its way home answer and the
// menu it leads to sends no guide; over the skill tree over the menu, the tree's close button answers
// and the menu takes the back key (which it ignores during the tutorial) with its quit question.
TEST(NewPlayerScript, SkippingFromAGuideByTouchFreesEveryScreenBelowIt) {
    const struct {
        int step;  // where the player left the tutorial
        const char* script;
        std::vector<std::string> path;
    } cases[] = {
        {5,
         "skip_armory.txt",
         {"screen Loading", "screen MainScene", "screen DailyScene", "click_button_ev daily_exitButton",
          "click_button_ev daily_getDailyReward", "screen TutorialScene", "click_button_ev main_armoryButton",
          "screen ArmoryScene2", "screen TutorialScene", "screen SkipPopup", "click_button_ev quit_yesButton",
          // The armory's own list and way home, the menu's skill tree without a guide.
          "click_button_ev armory_itemCLick", "click_button_ev armory_exitButton", "screen LoadScene",
          "screen MainScene", "click_button_ev main_skillButton", "screen SkillScene",
          "click_button_ev skill_skillClick", "click_button_ev skill_exitButton"}},
        {9,
         "skip_skills.txt",
         {"screen Loading", "screen MainScene", "screen DailyScene", "click_button_ev daily_exitButton",
          "click_button_ev daily_getDailyReward", "screen TutorialScene", "click_button_ev main_skillButton",
          "screen SkillScene", "screen TutorialScene", "screen SkipPopup", "click_button_ev quit_yesButton",
          // The tree's close button, then the menu's back key.
          "click_button_ev skill_exitButton", "screen QuitPopup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const fs::path folder = freshFolder("skip");
        prepareSaveAtTutorialStep(folder, c.step);
        const CommandResult run = runCommand(headlessRun(folder, c.script));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(path(run.output), c.path) << run.output;
        EXPECT_EQ(warnings(run.output), std::vector<std::string>{})
            << "the question draws from the menu's package";
        const std::map<int, std::string> save = saveSlots(folder);
        EXPECT_EQ(slotText(save, SaveKey::TUTORIAL_STEP), "17.0") << "the tutorial is over, and stays so";
        fs::remove_all(folder);
    }
}

// The scripts are written by tests/fixtures/desktop/make_tutorial_scripts.py: the committed ones are
// what it writes, so a changed step is changed there.
TEST(NewPlayerScript, TheScriptsAreWhatTheirGeneratorWrites) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path out = freshFolder("tutorial-scripts");
    const CommandResult made =
        runCommand("python3 " + fixture("make_tutorial_scripts.py") + " " + out.string());
    ASSERT_EQ(made.exitCode, 0) << made.output;
    for (const char* name : {"new_player.txt", "skip_armory.txt", "skip_skills.txt", "window_path.txt"}) {
        auto read = [](const fs::path& file) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        };
        EXPECT_EQ(read(out / name), read(fixture(name))) << name << ": run make_tutorial_scripts.py";
    }
    fs::remove_all(out);
}
