// The skill screen in the first-run tutorial: the guide screens point at the attack skill, then at
// the level-up, with nothing else answering meanwhile; a skipped tutorial frees the screen.
#include "game/screens/SkillPopup.h"
#include "game/screens/TutorialScene.h"
#include "tests/game/screens/SkillPopupTestScene.h"

namespace skill_screen {
namespace {

using S = SkillTreeType;
using Mode = SkillPopup::TutorialMode;

class SkillPopupTutorialTest : public SkillScene {
protected:
    // The names of the controls that answer touches now.
    static std::vector<std::string> answering(BaseLayer* popup) {
        std::vector<std::string> names;
        for (int i = 0; i < kSkillTreeTypeCount; ++i) {
            const char* name = SkillPopup::nodeName(static_cast<S>(i));
            if (child(popup, name)->isTouchable()) names.push_back(name);
        }
        for (const char* name : {"lvlupButton", "exitButton"})
            if (child(popup, name)->isTouchable()) names.push_back(name);
        return names;
    }
    // Taps everything that should not answer; none of it may change the screen.
    void tapTheRest(SkillPopup* popup, const std::vector<std::string>& names) {
        const int selected = popup->getSelectedSkill();
        for (const std::string& name : names) tap(child(popup, name));
        frames(1);
        EXPECT_EQ(popup->getSelectedSkill(), selected);
        EXPECT_EQ(top(), "SkillScene");
        EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_ATK), 0);
    }
    // Runs until a guide screen of that kind is the top layer; it, or null after a second.
    TutorialScene* guideOnTop(int kind) {
        runUntil([kind] { return topAs<TutorialScene>() && topAs<TutorialScene>()->getKind() == kind; },
                 1.0f);
        TutorialScene* guide = topAs<TutorialScene>();
        return guide && guide->getKind() == kind ? guide : nullptr;
    }
};

TEST_F(SkillPopupTutorialTest, TheGuidesLeadToTheLevelUpWithNothingElseAnswering) {
    save(kNewLevels, 1, 10);
    SkillPopup* popup = openSkills();
    EXPECT_EQ(popup->getTutorialMode(), Mode::SELECT);
    EXPECT_EQ(popup->getSelectedSkill(), -1);
    EXPECT_TRUE(boxedSkills(popup).empty()) << "the guide draws its own highlight";
    EXPECT_NE(heldSkeleton(part(skillNode(popup, S::BONUS_ATK), "anim")), nullptr);
    EXPECT_EQ(child(popup, "buttonLabel")->getText(), "Level up");
    EXPECT_EQ(answering(popup), std::vector<std::string>{"skillAtk"});
    // Before the guide comes.
    tapTheRest(popup, {"skillHP", "skillExp", "lvlupButton", "exitButton"});
    EXPECT_TRUE(popup->onBackPressed());
    frames(1);
    EXPECT_EQ(top(), "SkillScene") << "the back key waits for the tutorial";

    TutorialScene* select = guideOnTop(7);
    ASSERT_NE(select, nullptr);
    tap(select->getControl());
    ASSERT_TRUE(
        runUntil([popup] { return popup->getSelectedSkill() == static_cast<int>(S::BONUS_ATK); }, 1.0f));
    EXPECT_EQ(events.count(EventId::TUTORIAL_SELECT_SKILL), 1);
    EXPECT_EQ(boxedSkills(popup), std::vector<S>{S::BONUS_ATK});
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 1) << "the screen's own click, the guide's is silent";
    EXPECT_EQ(popup->getTutorialMode(), Mode::UPGRADE);
    EXPECT_EQ(answering(popup), std::vector<std::string>{"lvlupButton"});
    EXPECT_EQ(savedStep(), 10);

    TutorialScene* levelUp = guideOnTop(8);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(layers()->getLayers().size(), 3u) << "the first guide has gone";
    tap(levelUp->getControl());
    ASSERT_TRUE(runUntil([] { return skills()->getCurrentLevelOfSkill(S::BONUS_ATK) == 1; }, 1.0f));
    EXPECT_EQ(savedStep(), 11);
    EXPECT_EQ(savedPoints(), 0);
    EXPECT_EQ(popup->getTutorialMode(), Mode::NONE);
    run(0.5f);
    EXPECT_EQ(top(), "SkillScene") << "no guide after the level-up";
    // Free again: every open node (the new critical chance too, once shown) and the way out; the
    // level-up waits for a point.
    EXPECT_EQ(answering(popup),
              (std::vector<std::string>{"skillExp", "skillAtk", "skillCRR", "skillHP", "exitButton"}));
    tap(child(popup, "exitButton"));
    frames(2);
    EXPECT_EQ(layers()->getTopLayer(), menu);
    EXPECT_EQ(savedStep(), 11);
}

TEST_F(SkillPopupTutorialTest, AQuickTapBeforeItsGuideComesTakesTheGuidesPlace) {
    save(kNewLevels, 1, 10);
    SkillPopup* popup = openSkills();
    tap(skillNode(popup, S::BONUS_ATK));
    EXPECT_EQ(popup->getTutorialMode(), Mode::UPGRADE);
    // The selection's guide never comes; the level-up's does.
    TutorialScene* guide = guideOnTop(8);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(layers()->getLayers().size(), 3u);
    tap(guide->getControl());
    ASSERT_TRUE(runUntil([] { return skills()->getCurrentLevelOfSkill(S::BONUS_ATK) == 1; }, 1.0f));
    EXPECT_EQ(savedStep(), 11);
    EXPECT_EQ(top(), "SkillScene");
}

TEST_F(SkillPopupTutorialTest, ASkippedTutorialFreesTheScreenAndStaysFinished) {
    save(kNewLevels, 1, 10);
    SkillPopup* popup = openSkills();
    ASSERT_NE(guideOnTop(7), nullptr);
    // The skip question has finished the tutorial when the guide hears of it.
    store().setInt(SaveKey::TUTORIAL_STEP, 17);
    sendEvent(EventId::TUTORIAL_SKIPPED, nullptr);
    frames(1);
    EXPECT_EQ(events.count(EventId::TUTORIAL_CLOSED), 1);
    EXPECT_EQ(top(), "SkillScene");
    EXPECT_EQ(popup->getTutorialMode(), Mode::NONE);
    EXPECT_EQ(savedStep(), 17);
    EXPECT_EQ(answering(popup), (std::vector<std::string>{"skillExp", "skillAtk", "skillHP", "exitButton"}));
    tap(skillNode(popup, S::BONUS_ATK));
    EXPECT_EQ(popup->getTutorialMode(), Mode::NONE) << "no guide after the tutorial";
    tap(child(popup, "lvlupButton"));
    run(0.5f);
    EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_ATK), 1);
    EXPECT_EQ(top(), "SkillScene");
    EXPECT_EQ(savedStep(), 17);
    EXPECT_TRUE(popup->onBackPressed());
    frames(2);
    EXPECT_EQ(layers()->getTopLayer(), menu);
}

TEST_F(SkillPopupTutorialTest, OpeningAfterTheSkillStepsNeedsNoGuide) {
    struct Case {
        const char* name;
        const char* levels;
        int step;
        Mode mode;
    };
    const Case cases[] = {
        // Attack already raised at the selection step: the guide goes straight to the level-up.
        {"attack raised at step 10", "[0,-1,-1,1,0,-1,0,-1,-1,-1]", 10, Mode::UPGRADE},
        // A run cut short between the press and the level-up: step 11 with attack still at 0.
        {"attack at 0 at step 11", kNewLevels, 11, Mode::NONE},
        {"attack at 0 at step 13", kNewLevels, 13, Mode::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save(c.levels, 1, c.step);
        SkillPopup* popup = openSkills();
        EXPECT_EQ(popup->getSelectedSkill(), static_cast<int>(S::BONUS_ATK));
        EXPECT_EQ(popup->getTutorialMode(), c.mode);
        EXPECT_TRUE(child(popup, "lvlupButton")->isTouchable());
        EXPECT_EQ(child(popup, "exitButton")->isTouchable(), c.mode == Mode::NONE);
        EXPECT_EQ(savedStep(), c.step);
        layers()->popLayer();
        frames(1);
    }
}

}  // namespace
}  // namespace skill_screen
