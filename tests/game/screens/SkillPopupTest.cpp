#include "game/screens/SkillPopup.h"

#include "game/screens/PopupFail.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRichText.h"
#include "tests/game/save/KillBetweenWrites.h"
#include "tests/game/screens/SkillPopupTestScene.h"

namespace skill_screen {
namespace {

using S = SkillTreeType;

class SkillPopupTest : public SkillScene {
protected:
    // Gives how much of one image in a node is uncovered, from 0 to 1. A part that is not an image
    // gives -1, which no check can mistake for a real fraction.
    static float revealOf(BaseLayer* popup, S skill, const char* image) {
        auto* picture = part(skillNode(popup, skill), image)->as<ui::UIImage>();
        return picture ? picture->getRevealFraction() : -1.0f;
    }
    // Reads the text only when the holder has exactly one child. An old description left beside
    // the new one would give "(none)", so each comparison with a real text also proves the old one
    // was removed.
    static std::string description(BaseLayer* popup) {
        auto* holder = child(popup, "skillText2")->as<ui::UIComponent>();
        if (!holder || holder->getChildCount() != 1) return "(none)";
        return holder->getChildAt(0)->getText();
    }
    // Taps a skill's node, then the level-up button, and lets the level-up run.
    void levelUp(SkillPopup* popup, S skill) {
        // The node goes first because the button raises whatever is selected. The single frame
        // applies the level-up and starts a reveal if a skill opens, so callers find that reveal
        // at its very beginning.
        tap(skillNode(popup, skill));
        tap(child(popup, "lvlupButton"));
        frames(1);
    }
    // Lets a running reveal end.
    void revealWhole() { run(0.5f); }
};

TEST_F(SkillPopupTest, OpensOnTheSavedTreeWithAttackSelected) {
    // Experience is at 3, attack at 5, critical chance at 1 and hit points at 2. Gold at 0 is open
    // while the five skills at -1 are locked. Tutorial step 17 keeps the guides out of the way.
    save("[3,0,-1,5,1,-1,2,-1,-1,-1]", 4, 17);
    SkillPopup* popup = openSkills();
    ASSERT_EQ(top(), "SkillScene");
    struct Expected {
        S skill;
        const char* page;
        const char* level;  // null: locked, not written
    };
    // Level texts carry a leading space, and an open skill at level 0 is still written, as " 0".
    // Attack shows "selected" in place of "unlock", so the page alone does not tell a node's
    // level.
    const Expected expected[] = {
        {S::BONUS_EXP, "unlock", " 3"},    {S::BONUS_GOLD, "unlock", " 0"},
        {S::BONUS_ARROW, "lock", nullptr}, {S::BONUS_ATK, "selected", " 5"},
        {S::BONUS_CRIT, "unlock", " 1"},   {S::BONUS_CRIT_DAMAGE, "lock", nullptr},
        {S::BONUS_HP, "unlock", " 2"},     {S::BONUS_DEF, "lock", nullptr},
        {S::BONUS_BLOCK, "lock", nullptr}, {S::BONUS_PENETRATE, "lock", nullptr},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(SkillPopup::nodeName(e.skill));
        EXPECT_EQ(page(popup, e.skill), e.page);
        // Locked nodes must not answer touches, and the null level doubles as the mark of a locked
        // skill here.
        EXPECT_EQ(skillNode(popup, e.skill)->isTouchable(), e.level != nullptr);
        if (e.level) {
            EXPECT_EQ(levelText(popup, e.skill), e.level);
        }
    }
    EXPECT_EQ(popup->getSelectedSkill(), static_cast<int>(S::BONUS_ATK));
    EXPECT_EQ(boxedSkills(popup), std::vector<S>{S::BONUS_ATK});
    EXPECT_EQ(child(popup, "skillPoint")->getText(), "4");
    EXPECT_EQ(child(popup, "spTitle")->getText(), "Skill points");
    EXPECT_EQ(child(popup, "buttonLabel")->getText(), "Level up");
    EXPECT_TRUE(glowShown(popup));
    EXPECT_TRUE(child(popup, "lvlupButton")->isTouchable());
    EXPECT_FALSE(child(popup, "lvlupButton")->isGrayed());
    // Attack climbs by 2.5 a level in the fixture's table.
    EXPECT_EQ(description(popup), "<b>Attack</b> +12.5%");
    EXPECT_FALSE(popup->isBannerEnabled());
    // The opening selection is silent, yet reported.
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 0);
    EXPECT_EQ(reportsWith("click_button_ev name=skill_skillClick"), 1);
}

TEST_F(SkillPopupTest, ALevelUpSpendsAPointSavesAtOnceAndRevealsTheNextSkill) {
    SkillPopup* popup = openSkills();  // a new player's tree, one point
    EXPECT_EQ(description(popup), "<b>Attack</b> +0.0%");
    tap(child(popup, "lvlupButton"));
    EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_ATK), 0) << "applied on the next frame";
    frames(1);

    EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_ATK), 1);
    EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_CRIT), 0);
    EXPECT_EQ(popup->getSkillPoints(), 0);
    // The helpers close the store and read it again, so these two checks see what was really
    // written rather than the manager's copy. Attack goes from 0 to 1 and critical chance from -1
    // to 0, for one point.
    EXPECT_EQ(savedPoints(), 0);
    EXPECT_EQ(savedLevels(), "[0,-1,-1,1,0,-1,0,-1,-1,-1]");
    EXPECT_EQ(timesPlayed("sfx_upgrade_skill.mp3"), 1);
    EXPECT_EQ(child(popup, "skillPoint")->getText(), "0");
    EXPECT_EQ(levelText(popup, S::BONUS_ATK), " 1");
    EXPECT_EQ(description(popup), "<b>Attack</b> +2.5%");
    // No point left: the button greys, loses its glow and stops answering; its caption stays.
    EXPECT_TRUE(child(popup, "lvlupButton")->isGrayed());
    EXPECT_FALSE(child(popup, "lvlupButton")->isTouchable());
    EXPECT_FALSE(glowShown(popup));
    EXPECT_EQ(child(popup, "buttonLabel")->getText(), "Level up");
    // The critical chance opens (before attack itself is raised) and is reported with attack.
    ASSERT_EQ(reportsWith("upgrade_skill_ev"), 2);
    // Comparing the positions of the first matches proves the order. A missing critical chance
    // line would give the end position and fail, and the count of two above guards against a
    // missing attack line.
    EXPECT_LT(std::find_if(reports.begin(), reports.end(),
                           [](const std::string& r) {
                               return test_support::reportHas(r, "upgrade_skill_ev name=BONUS_CRIT");
                           }),
              std::find_if(reports.begin(), reports.end(), [](const std::string& r) {
                  return test_support::reportHas(r, "upgrade_skill_ev name=BONUS_ATK");
              }));
    // Opening a skill counts as an upgrade too, so one spent point moves the stored counter from 0
    // to 2, and the second report carries that 2.
    EXPECT_EQ(reportsWith("upgrade_skill_ev show_rate_ev_count=2"), 1);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("skill_upgrade_count", 0), 2);
    EXPECT_EQ(reportsWith("click_button_ev name=skill_lvUPSkill"), 1);

    // The reveal: the cord grows from the top, then the icon; the node waits for it.
    EXPECT_EQ(page(popup, S::BONUS_CRIT), "unlock");
    EXPECT_EQ(levelText(popup, S::BONUS_CRIT), " 0");
    EXPECT_EQ(popup->getRevealedSkill(), static_cast<int>(S::BONUS_CRIT));
    EXPECT_FALSE(skillNode(popup, S::BONUS_CRIT)->isTouchable());
    // Frames are counted from the one that applied the level-up. After 5 more the cord is partway
    // and the icon still hidden, after 15 the cord is whole and the icon partway, and after 21 the
    // reveal is over. The loose bounds of 0.2 and 0.8 leave room for small changes of timing.
    frames(5);
    EXPECT_GT(revealOf(popup, S::BONUS_CRIT, "line"), 0.2f);
    EXPECT_LT(revealOf(popup, S::BONUS_CRIT, "line"), 0.8f);
    EXPECT_EQ(revealOf(popup, S::BONUS_CRIT, "skill"), 0.0f);
    tap(skillNode(popup, S::BONUS_CRIT));
    EXPECT_EQ(popup->getSelectedSkill(), static_cast<int>(S::BONUS_ATK))
        << "a node being revealed ignores taps";
    frames(10);
    EXPECT_EQ(revealOf(popup, S::BONUS_CRIT, "line"), 1.0f);
    EXPECT_GT(revealOf(popup, S::BONUS_CRIT, "skill"), 0.2f);
    EXPECT_LT(revealOf(popup, S::BONUS_CRIT, "skill"), 0.8f);
    frames(6);
    EXPECT_EQ(popup->getRevealedSkill(), -1);
    EXPECT_EQ(revealOf(popup, S::BONUS_CRIT, "skill"), 1.0f);
    tap(skillNode(popup, S::BONUS_CRIT));
    EXPECT_EQ(popup->getSelectedSkill(), static_cast<int>(S::BONUS_CRIT));
    EXPECT_EQ(page(popup, S::BONUS_CRIT), "selected");
    EXPECT_EQ(page(popup, S::BONUS_ATK), "unlock");
    EXPECT_EQ(boxedSkills(popup), std::vector<S>{S::BONUS_CRIT});
    EXPECT_EQ(description(popup), "Critical chance +0.0%");
    // One click in the whole test: the level-up has its own sound, and the tap on the node still
    // being revealed made none.
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 1);
}

TEST_F(SkillPopupTest, EachBranchOpensItsNextSkillOnItsFirstLevelOnly) {
    struct Case {
        const char* name;
        const char* levels;
        S raised;
        const char* after;
        int revealed;  // -1: nothing opens
    };
    // The last number is the enum index of the skill that opens, such as 1 for gold or 7 for
    // defence. Pierce needs arrows, critical damage and block all raised: block's first level
    // opens it when the other two are at 1, but not in the case where they are still locked.
    const Case cases[] = {
        {"experience opens gold", kNewLevels, S::BONUS_EXP, "[1,0,-1,0,-1,-1,0,-1,-1,-1]", 1},
        {"a second level opens nothing", "[1,0,-1,0,-1,-1,0,-1,-1,-1]", S::BONUS_EXP,
         "[2,0,-1,0,-1,-1,0,-1,-1,-1]", -1},
        {"gold opens arrows", "[1,0,-1,0,-1,-1,0,-1,-1,-1]", S::BONUS_GOLD, "[1,1,0,0,-1,-1,0,-1,-1,-1]", 2},
        {"hit points open defence", kNewLevels, S::BONUS_HP, "[0,-1,-1,0,-1,-1,1,0,-1,-1]", 7},
        {"arrows end their branch", "[1,1,0,0,-1,-1,0,-1,-1,-1]", S::BONUS_ARROW,
         "[1,1,1,0,-1,-1,0,-1,-1,-1]", -1},
        {"block ends its branch", "[0,-1,-1,0,-1,-1,1,1,0,-1]", S::BONUS_BLOCK, "[0,-1,-1,0,-1,-1,1,1,1,-1]",
         -1},
        {"the three branch ends open pierce", "[1,1,1,1,1,1,1,1,0,-1]", S::BONUS_BLOCK,
         "[1,1,1,1,1,1,1,1,1,0]", 9},
        {"pierce is the last skill", "[1,1,1,1,1,1,1,1,1,0]", S::BONUS_PENETRATE, "[1,1,1,1,1,1,1,1,1,1]",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save(c.levels, 5, 17);
        SkillPopup* popup = openSkills();
        levelUp(popup, c.raised);
        EXPECT_EQ(savedLevels(), c.after);
        // Five points become four in every case, so opening a skill costs nothing beyond the level
        // that triggered it.
        EXPECT_EQ(savedPoints(), 4);
        EXPECT_EQ(popup->getRevealedSkill(), c.revealed);
        if (c.revealed == static_cast<int>(S::BONUS_PENETRATE)) {
            // Pierce is joined by three cords, one from each branch. Three frames in, all of them
            // must be partway, which shows that they grow together and not one after another.
            frames(3);
            for (const char* cord : {"line", "line2", "line3"}) {
                EXPECT_GT(revealOf(popup, S::BONUS_PENETRATE, cord), 0.0f) << cord;
                EXPECT_LT(revealOf(popup, S::BONUS_PENETRATE, cord), 1.0f) << cord;
            }
            revealWhole();
            for (const char* cord : {"line", "line2", "line3", "skill"})
                EXPECT_EQ(revealOf(popup, S::BONUS_PENETRATE, cord), 1.0f) << cord;
            EXPECT_TRUE(skillNode(popup, S::BONUS_PENETRATE)->isTouchable());
        }
        // The screen is taken off by hand, without its exit button, so that the next case opens a
        // new one on its own save.
        layers()->popLayer();
        frames(1);
    }
}

TEST_F(SkillPopupTest, ARefusedLevelUpChangesNothingAndLeavesTheNextOneFree) {
    struct Case {
        const char* name;
        const char* levels;
        int points;
        S selected;
        const char* caption;
    };
    // Gold's values stop at level 2 in the fixture's table; the screen stops every skill at 20.
    const Case cases[] = {
        {"no point", "[0,-1,-1,4,-1,-1,0,-1,-1,-1]", 0, S::BONUS_ATK, "Level up"},
        {"attack at the screen's top", "[0,-1,-1,20,0,-1,0,-1,-1,-1]", 3, S::BONUS_ATK, "MAX"},
        {"gold at the top of its values", "[1,2,0,4,-1,-1,0,-1,-1,-1]", 3, S::BONUS_GOLD, "MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save(c.levels, c.points, 17);
        SkillPopup* popup = openSkills();
        tap(skillNode(popup, c.selected));
        ASSERT_EQ(popup->getSelectedSkill(), static_cast<int>(c.selected));
        EXPECT_EQ(child(popup, "buttonLabel")->getText(), c.caption);
        EXPECT_TRUE(child(popup, "lvlupButton")->isGrayed());
        EXPECT_FALSE(child(popup, "lvlupButton")->isTouchable());
        EXPECT_FALSE(glowShown(popup));
        // Neither a tap nor the tutorial's level-up of attack, which asks whatever the button shows,
        // gets through.
        tap(child(popup, "lvlupButton"));
        frames(1);
        // The event raises attack whatever is selected. In the gold case attack stands at 4 with
        // points to spend, so sending it there could bring a level-up that is quite valid.
        if (c.selected == S::BONUS_ATK) {
            sendEvent(EventId::TUTORIAL_UPGRADE_SKILL, nullptr);
            frames(1);
        }
        EXPECT_EQ(savedLevels(), c.levels);
        EXPECT_EQ(savedPoints(), c.points);
        EXPECT_EQ(timesPlayed("sfx_upgrade_skill.mp3"), 0);
        EXPECT_EQ(top(), "SkillScene") << "no message for a button that says why";
        // With a point to spend, the next level-up goes through.
        if (c.points > 0) {
            levelUp(popup, S::BONUS_EXP);
            // Character 0 of the saved text is the bracket, so character 1 is experience's level.
            // With "[1,2,..." that gives 1 and an expected 2. It works only while that level has a
            // single digit.
            EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_EXP), c.levels[1] - '0' + 1);
            EXPECT_EQ(savedPoints(), c.points - 1);
            // The level-up just made played its sound, and the next case expects to have heard
            // none.
            audio->played.clear();
        }
        layers()->popLayer();
        frames(1);
    }
}

TEST_F(SkillPopupTest, TapsBeforeALevelUpRunsSpendOnePoint) {
    save(kNewLevels, 3, 17);
    SkillPopup* popup = openSkills();
    tap(child(popup, "lvlupButton"));
    tap(child(popup, "lvlupButton"));
    sendEvent(EventId::TUTORIAL_UPGRADE_SKILL, nullptr);
    // Three requests came in before any frame ran. Two frames give a queued second request time to
    // show itself, yet attack is at 1 and the points went from 3 to 2.
    frames(2);
    EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_ATK), 1);
    EXPECT_EQ(savedPoints(), 2);
    // A tap in a later frame is a second level-up, during the reveal too.
    ASSERT_EQ(popup->getRevealedSkill(), static_cast<int>(S::BONUS_CRIT));
    tap(child(popup, "lvlupButton"));
    frames(1);
    EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_ATK), 2);
    EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_CRIT), 0);
    EXPECT_EQ(savedPoints(), 1);
}

TEST_F(SkillPopupTest, ASecondRevealShowsTheFirstWholeAtOnce) {
    save(kNewLevels, 3, 17);
    SkillPopup* popup = openSkills();
    levelUp(popup, S::BONUS_EXP);
    ASSERT_EQ(popup->getRevealedSkill(), static_cast<int>(S::BONUS_GOLD));
    // Stops gold's reveal partway, so that the next level-up has an unfinished one to complete.
    // The screen tracks one revealed skill at a time, and gold would otherwise risk staying half
    // drawn and untouchable.
    frames(2);
    levelUp(popup, S::BONUS_ATK);
    EXPECT_EQ(popup->getRevealedSkill(), static_cast<int>(S::BONUS_CRIT));
    EXPECT_EQ(revealOf(popup, S::BONUS_GOLD, "line"), 1.0f);
    EXPECT_EQ(revealOf(popup, S::BONUS_GOLD, "skill"), 1.0f);
    EXPECT_TRUE(skillNode(popup, S::BONUS_GOLD)->isTouchable());
    EXPECT_FALSE(skillNode(popup, S::BONUS_CRIT)->isTouchable());
    revealWhole();
    EXPECT_TRUE(skillNode(popup, S::BONUS_CRIT)->isTouchable());
}

TEST_F(SkillPopupTest, TheDescriptionFollowsTheLevelAndPushesTheButtonUnderIt) {
    save("[0,-1,-1,5,-1,-1,0,-1,-1,-1]", 2, 17);
    SkillPopup* popup = openSkills();
    auto* holder = child(popup, "skillText2")->as<ui::UIComponent>();
    ASSERT_EQ(holder->getChildCount(), 1);
    auto* text = holder->getChildAt(0)->as<ui::UIRichText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getWidth(), 306.0f);
    EXPECT_EQ(text->getHeight(), 50.0f);
    EXPECT_EQ(text->getX(), 153.0f);
    EXPECT_EQ(text->getY(), 25.0f);
    EXPECT_EQ(description(popup), "<b>Attack</b> +12.5%");
    // The level-up block sits its gap under the text, its members with it.
    const float blockY = holder->getY() + std::max(50.0f, text->getTextHeight()) + 75.0f;
    EXPECT_EQ(child(popup, "buttonLevel")->getY(), blockY);
    EXPECT_EQ(child(popup, "lvlupButton")->getY(), blockY);
    EXPECT_EQ(child(popup, "buttonLabel")->getY(), blockY + 4.0f);
    levelUp(popup, S::BONUS_ATK);
    EXPECT_EQ(description(popup), "<b>Attack</b> +15.0%");
    EXPECT_EQ(holder->getChildCount(), 1) << "the old text goes";
    levelUp(popup, S::BONUS_HP);
    EXPECT_EQ(description(popup), "Hit points +2.5%");
    EXPECT_EQ(child(popup, "lvlupButton")->getY(), blockY) << "placed again, not moved twice";
}

TEST_F(SkillPopupTest, TheDescriptionTakesTheValueAndAPercentSign) {
    struct Case {
        const char* text;
        float value;
        const char* shown;
    };
    // Only the first x_value and the first percent are replaced, each independently of the other.
    // Values get one decimal: 7.25 lies exactly halfway and comes out as 7.2.
    const Case cases[] = {
        {"Attack +x_valuepercent", 12.5f, "Attack +12.5%"},
        {"Rate percent, no value", 3.0f, "Rate %, no value"},
        {"x_value and x_value, percent and percent", 2.0f, "2.0 and x_value, % and percent"},
        {"Plain", 1.0f, "Plain"},
        // A translation's own percent signs are text, never a format.
        {"100% %s %n +x_value", 7.25f, "100% %s %n +7.2"},
    };
    for (const Case& c : cases) EXPECT_EQ(SkillPopup::describe(c.text, c.value), c.shown) << c.text;
}

TEST_F(SkillPopupTest, LeavingSavesThePointsAndTellsTheMenu) {
    save(kNewLevels, 3, 17);
    SkillPopup* popup = openSkills();
    levelUp(popup, S::BONUS_ATK);
    // Something else wrote the slot meanwhile: leaving writes the screen's count back.
    store().setInt(SaveKey::SKILL_POINTS, 40);
    // Taken as a base because the taps before it may have clicked as well. Only the exit's own
    // click is counted.
    const int clicks = timesPlayed("sfx_click.mp3");
    tap(child(popup, "exitButton"));
    tap(child(popup, "exitButton"));
    // Read before any frame runs, so the points are written by the tap itself and not when the
    // screen goes. The count is 3 less the one spent, and the 40 is overwritten.
    EXPECT_EQ(savedPoints(), 2);
    EXPECT_EQ(reportsWith("click_button_ev name=skill_exitButton"), 1);
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks + 1);
    EXPECT_EQ(top(), "SkillScene") << "gone on the next frame";
    // The second tap on the exit must not take a second layer off, which would remove the menu
    // too.
    frames(2);
    EXPECT_EQ(layers()->getTopLayer(), menu) << "one screen left, the menu stays";
    EXPECT_EQ(events.count(EventId::WALLET_REFRESH), 1);
}

TEST_F(SkillPopupTest, TheBackKeyLeavesOnlyOnceTheMenuTutorialIsOver) {
    struct Case {
        int step;
        bool leaves;
    };
    // Steps 13 and 14 are the two sides of the limit. The key is pressed twice in each case, and a
    // leaving screen must still go once and send one wallet refresh.
    for (const Case c : {Case{13, false}, Case{14, true}, Case{17, true}}) {
        SCOPED_TRACE(c.step);
        save("[0,-1,-1,2,-1,-1,0,-1,-1,-1]", 2, c.step);
        SkillPopup* popup = openSkills();
        store().setInt(SaveKey::SKILL_POINTS, 40);
        EXPECT_TRUE(popup->onBackPressed()) << "always consumed";
        EXPECT_TRUE(popup->onBackPressed());
        frames(2);
        EXPECT_EQ(layers()->getTopLayer() == menu, c.leaves);
        // The 40 put in the slot tells the outcomes apart: leaving writes the screen's own 2 over
        // it, while a refused key writes nothing.
        EXPECT_EQ(savedPoints(), c.leaves ? 2 : 40);
        EXPECT_EQ(events.count(EventId::WALLET_REFRESH), c.leaves ? 1 : 0);
        if (!c.leaves) layers()->popLayer();
        frames(1);
        // The log belongs to the whole test, so it is emptied to let the next case count its own
        // refreshes from zero.
        events.posts.clear();
    }
}

// The point spent, the level it buys and the skill it opens are one change: a kill between their
// writes leaves the point unspent and the tree as it was.
TEST_F(SkillPopupTest, ALevelUpIsKeptWholeOrNotAtAll) {
    SkillPopup* popup = openSkills();  // a new player's tree, one point, attack selected
    const save_kill::Outcome outcome = save_kill::killAfterEachWrite([this, popup] {
        tap(child(popup, "lvlupButton"));
        frames(1);
    });
    // Levels and points sit in two slots, so fewer than two snapshots would mean that the moment
    // between their writes was not covered.
    ASSERT_GE(outcome.killed.size(), 2u);
    for (const save_kill::Snapshot& killed : outcome.killed)
        EXPECT_EQ(save_kill::differences(outcome.before, killed), "");
    // The finished save must differ in these two slots and nowhere else. The levels change in two
    // places at once, attack raised to 1 and critical chance opened at 0.
    EXPECT_EQ(save_kill::differences(outcome.before, outcome.finished),
              "slot 13 (SKILL_LEVELS): [0,-1,-1,0,-1,-1,0,-1,-1,-1] -> [0,-1,-1,1,0,-1,0,-1,-1,-1]\n"
              "slot 14 (SKILL_POINTS): 1.0 -> 0.0\n");
}

}  // namespace
}  // namespace skill_screen
