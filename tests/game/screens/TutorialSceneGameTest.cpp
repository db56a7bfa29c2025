// The guide screens on the game's own files: skipping the tutorial from a guide over the armory, and
// from one over the skill tree over the menu, ends the tutorial for every screen below it.
#include "game/screens/ArmoryScene.h"
#include "game/screens/ShopPopup.h"
#include "game/screens/ShopWidgets.h"
#include "game/screens/SkillPopup.h"
#include "game/screens/SkipPopup.h"
#include "game/screens/TutorialScene.h"
#include "platform/engine/Button.h"
#include "tests/game/screens/MenuGameScene.h"

namespace menu_screens {
namespace {

// Walks the tutorial from the menu by waiting for each guide by its kind and tapping its control,
// then skips it through the guide's own button and the yes of the question.
class TutorialSceneGameTest : public MenuGameScene {
protected:
    // Runs frames for up to 3 s until a guide of this kind is on top. The top is read again
    // afterwards, so a timeout or a guide of another kind gives null, which callers assert on.
    TutorialScene* waitForGuide(int kind) {
        runUntil([kind] { return topAs<TutorialScene>() && topAs<TutorialScene>()->getKind() == kind; },
                 3.0f);
        auto* guide = topAs<TutorialScene>();
        return guide && guide->getKind() == kind ? guide : nullptr;
    }
    // The guide's skip button where it stands over the screen below, then a tap on yes to its
    // question, drawn from the menu's package.
    void skip() {
        auto* guide = topAs<TutorialScene>();
        ASSERT_NE(guide, nullptr);
        const engine::Vec2 place = guide->getSkipButton()->getPosition();
        // Node positions count y up from the bottom while taps count it down from the top, hence
        // the flip over the 720 high screen: a y of 675 is tapped at 45.
        tapAt(place.x, 720.0f - place.y);
        // The question opens on the frame after the click, not within it.
        frames(1);
        auto* question = topAs<SkipPopup>();
        ASSERT_NE(question, nullptr) << ::testing::PrintToString(stack());
        ui::UIObject* yes = child(question, "yesButton");
        ASSERT_NE(yes, nullptr) << "the menu's package has no skip question";
        EXPECT_TRUE(shown(yes) && shown(child(question, "noButton")));
        EXPECT_EQ(textOf(child(question, "question")), ShopWidgets::language("skipQuestion"));
        tap(yes);
        // Outlasts the 0.1 s between the yes and its event, so callers can check the screens below
        // straight away.
        run(0.3f);
    }
    static ui::UIObject* exitOf(BaseLayer* screen) { return child(screen, "exitButton"); }
};

TEST_F(TutorialSceneGameTest, SkippingFromAGuideOverTheArmoryEndsItsTutorial) {
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 4);
    enterMenu();
    // From step 4 the menu brings up the shop popup first. Its OK is tapped only once it is no
    // longer busy, and that leads to the guide to the armory.
    ASSERT_TRUE(runUntil([] { return topAs<ShopPopup>() && !topAs<ShopPopup>()->isBusy(); }, 3.0f));
    tap(child(layers()->getTopLayer(), "okButton"));
    TutorialScene* toArmory = waitForGuide(1);
    ASSERT_NE(toArmory, nullptr);
    tap(toArmory->getControl());
    ASSERT_NE(waitForGuide(5), nullptr);
    // The guide lies on top, so the armory is taken from the bottom of the stack.
    auto* armory = dynamic_cast<ArmoryScene*>(layers()->getLayers().front());
    ASSERT_NE(armory, nullptr);
    EXPECT_FALSE(exitOf(armory)->isTouchable()) << "only the guide's control is pressed in the tutorial";
    skip();
    EXPECT_EQ(tutorialStep(), MainLayer::kTutorialFinished);
    EXPECT_EQ(events.count(EventId::TUTORIAL_CLOSED), 1);
    EXPECT_EQ(stack(), std::vector<std::string>{"ArmoryScene2"});
    EXPECT_FALSE(armory->isTutorialMode());
    // The same button was untouchable before the skip, so this shows the armory itself left its
    // tutorial mode, not just that the guide went.
    EXPECT_TRUE(exitOf(armory)->isTouchable());
    run(1.0f);
    EXPECT_EQ(stack(), std::vector<std::string>{"ArmoryScene2"}) << "no guide comes back";
}

TEST_F(TutorialSceneGameTest, SkippingFromAGuideOverTheSkillTreeEndsTheTutorialOfItAndOfTheMenu) {
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 9);
    MainLayer* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    TutorialScene* toSkills = waitForGuide(2);
    ASSERT_NE(toSkills, nullptr);
    tap(toSkills->getControl());
    ASSERT_NE(waitForGuide(7), nullptr);
    // Found by scene name, which differs from the class name. The menu is still at the bottom
    // here, so the front layer would be the wrong one.
    auto* skills = dynamic_cast<SkillPopup*>(layers()->getLayerByName("SkillScene"));
    ASSERT_NE(skills, nullptr);
    EXPECT_NE(skills->getTutorialMode(), SkillPopup::TutorialMode::NONE);
    skip();
    EXPECT_EQ(events.count(EventId::TUTORIAL_CLOSED), 1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainScene", "SkillScene"}));
    EXPECT_EQ(skills->getTutorialMode(), SkillPopup::TutorialMode::NONE);
    ASSERT_TRUE(exitOf(skills)->isTouchable());
    // Leaving the skill tree puts the menu back on top, where a menu still in its tutorial could
    // open another guide.
    tap(exitOf(skills));
    ASSERT_TRUE(runUntil([] { return stack() == std::vector<std::string>{"MainScene"}; }, 1.0f));
    EXPECT_GE(menu->getTutorialStep(), MainLayer::kTutorialMenuDone);
    // Gives a late guide a full second to appear before the stack is checked again.
    run(1.0f);
    EXPECT_EQ(stack(), std::vector<std::string>{"MainScene"}) << "the menu takes no tutorial step";
    EXPECT_TRUE(menu->isClickable());
}

}  // namespace
}  // namespace menu_screens
