// The skill screen in the first-run tutorial: the attack skill to select, then the level-up to press,
// each by a tap on the real control or by the guide screen's event, with nothing else answering.
#include "game/screens/SkillPopup.h"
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
};

TEST_F(SkillPopupTutorialTest, OnlyWhatTheGuidePointsAtAnswersUntilTheLevelUp) {
    for (const bool byEvents : {false, true}) {
        SCOPED_TRACE(byEvents ? "by the guide screens' events" : "by taps");
        save(kNewLevels, 1, 10);
        SkillPopup* popup = openSkills();
        EXPECT_EQ(popup->getTutorialMode(), Mode::SELECT);
        EXPECT_TRUE(popup->isScheduled("delayTutorial")) << "the guide screen follows";
        EXPECT_EQ(popup->getSelectedSkill(), -1);
        EXPECT_TRUE(boxedSkills(popup).empty()) << "the guide draws its own highlight";
        EXPECT_NE(heldSkeleton(part(skillNode(popup, S::BONUS_ATK), "anim")), nullptr);
        EXPECT_EQ(child(popup, "buttonLabel")->getText(), "Level up");
        EXPECT_EQ(answering(popup), std::vector<std::string>{"skillAtk"});
        tapTheRest(popup, {"skillHP", "skillExp", "lvlupButton", "exitButton"});
        EXPECT_TRUE(popup->onBackPressed());
        frames(1);
        EXPECT_EQ(top(), "SkillScene") << "the back key waits for the tutorial";

        if (byEvents) {
            sendEvent(EventId::TUTORIAL_SELECT_SKILL, nullptr);
        } else {
            tap(skillNode(popup, S::BONUS_ATK));
        }
        EXPECT_EQ(popup->getSelectedSkill(), static_cast<int>(S::BONUS_ATK));
        EXPECT_EQ(boxedSkills(popup), std::vector<S>{S::BONUS_ATK});
        EXPECT_EQ(timesPlayed("sfx_click.mp3"), 1);
        EXPECT_EQ(popup->getTutorialMode(), Mode::UPGRADE);
        EXPECT_EQ(answering(popup), std::vector<std::string>{"lvlupButton"});
        EXPECT_EQ(savedStep(), 10);
        tapTheRest(popup, {"skillHP", "skillExp", "skillAtk", "exitButton"});

        if (byEvents) {
            sendEvent(EventId::TUTORIAL_UPGRADE_SKILL, nullptr);
        } else {
            tap(child(popup, "lvlupButton"));
        }
        EXPECT_EQ(savedStep(), 11) << "the step goes on with the press";
        EXPECT_EQ(popup->getTutorialMode(), Mode::NONE);
        frames(1);
        EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_ATK), 1);
        EXPECT_EQ(savedPoints(), 0);
        run(0.5f);
        // Free again: every open node (the new critical chance too, once shown) and the way out; the
        // level-up waits for a point.
        EXPECT_EQ(answering(popup),
                  (std::vector<std::string>{"skillExp", "skillAtk", "skillCRR", "skillHP", "exitButton"}));
        EXPECT_FALSE(popup->isScheduled("delayTutorial"));
        tap(child(popup, "exitButton"));
        frames(2);
        EXPECT_EQ(layers()->getTopLayer(), menu);
        EXPECT_EQ(savedStep(), 11);
        audio->played.clear();
    }
}

TEST_F(SkillPopupTutorialTest, ASkippedTutorialFreesTheScreenAndStaysFinished) {
    save(kNewLevels, 1, 10);
    SkillPopup* popup = openSkills();
    ASSERT_EQ(popup->getTutorialMode(), Mode::SELECT);
    // The skip popup has finished the tutorial before the guide screen tells the screens below.
    store().setInt(SaveKey::TUTORIAL_STEP, 17);
    sendEvent(EventId::TUTORIAL_CLOSED, nullptr);
    EXPECT_EQ(popup->getTutorialMode(), Mode::NONE);
    EXPECT_FALSE(popup->isScheduled("delayTutorial")) << "no guide screen comes any more";
    EXPECT_EQ(savedStep(), 17);
    EXPECT_EQ(answering(popup), (std::vector<std::string>{"skillExp", "skillAtk", "skillHP", "exitButton"}));
    tap(skillNode(popup, S::BONUS_ATK));
    EXPECT_EQ(popup->getTutorialMode(), Mode::NONE) << "no guide after the tutorial";
    tap(child(popup, "lvlupButton"));
    frames(1);
    EXPECT_EQ(skills()->getCurrentLevelOfSkill(S::BONUS_ATK), 1);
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
