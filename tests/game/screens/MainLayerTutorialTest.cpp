// The first-run tutorial's steps in the main menu on the fixture's screens: the bow given once as
// the menu first opens (step 3 counting as 4), the guide screens each step pushes, the four support
// items given one after another, and the guide to the next stage starting the battle that ends the
// menu's part of the tutorial.
#include "game/app/Utils.h"
#include "game/meta/EquipmentManager.h"
#include "game/screens/MainLayer.h"
#include "game/screens/ShopPopup.h"
#include "game/screens/TutorialScene.h"
#include "tests/game/screens/MenuTestScene.h"

namespace menu_screens {
namespace {

class MainLayerTutorialTest : public MenuScene {
protected:
    // The menu at a tutorial step, opened and given a frame to take its step.
    MainLayer* openAt(int step) {
        Player learner;
        learner.tutorialStep = step;
        returningPlayer(learner);
        MainLayer* menu = openMenu();
        frames(1);
        return menu;
    }
    static int bowDuplicates() {
        const engine::ValueMap state =
            EquipmentManager::getInstance()->getEquipmentSaveData("bow_11", EquipmentType::BOW);
        return state.empty() ? -1 : Utils::getInt(state, "duplicate", 0);  // -1: not owned
    }
    static int guideKind() {
        auto* guide = topAs<TutorialScene>();
        return guide ? guide->getKind() : 0;
    }
    // Closes the reward popup on top once its chest has opened.
    void closeReward() {
        ASSERT_TRUE(runUntil([] { return topAs<ShopPopup>() && !topAs<ShopPopup>()->isBusy(); }, 2.0f));
        tap(child(layers()->getTopLayer(), "okButton"));
        frames(2);
    }
};

TEST_F(MainLayerTutorialTest, TheMenuFirstGivesABowOutOfAChestThenPointsAtTheArmory) {
    for (int step : {3, 4}) {
        SCOPED_TRACE(step);
        events.posts.clear();
        MainLayer* menu = openAt(step);
        EXPECT_EQ(events.count(EventId::TUTORIAL_MENU_STEP), 1);
        EXPECT_EQ(bowDuplicates(), step == 3 ? 0 : 1) << "given once, a duplicate when already owned";
        EXPECT_FALSE(menu->isClickable());
        EXPECT_EQ(top(), "MainScene");
        run(0.15f);
        EXPECT_EQ(tutorialStep(), 5);
        auto* gift = topAs<ShopPopup>();
        ASSERT_NE(gift, nullptr);
        EXPECT_TRUE(gift->isBusy()) << "the chest opens on screen";
        closeReward();
        // Back on the menu, the next step: the guide to the armory on the next frame.
        ASSERT_TRUE(runUntil([] { return guideKind() == 1; }, 0.2f));
        EXPECT_EQ(stack(), (std::vector<std::string>{"MainScene", "TutorialScene"}));
        EXPECT_EQ(events.count(EventId::TUTORIAL_MENU_STEP), 2);
        EXPECT_EQ(bowDuplicates(), step == 3 ? 0 : 1) << "no second bow";
    }
}

TEST_F(MainLayerTutorialTest, EachStepPushesItsGuide) {
    const struct {
        int step;
        int guide;
        int saved;  // the step the save holds afterwards
    } steps[] = {{5, 1, 5}, {7, 3, 7}, {8, 3, 7}, {9, 2, 9}, {10, 2, 9}, {15, 3, 15}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        MainLayer* menu = openAt(s.step);
        ASSERT_TRUE(runUntil([] { return guideKind() != 0; }, 0.1f));
        EXPECT_EQ(guideKind(), s.guide);
        EXPECT_EQ(tutorialStep(), s.saved);
        EXPECT_EQ(stack().size(), 2u);
        run(0.5f);
        EXPECT_EQ(stack().size(), 2u) << "one guide";
        (void)menu;
    }
    // Past its part of the tutorial the menu takes no step.
    events.posts.clear();
    openAt(MainLayer::kTutorialMenuDone);
    run(0.5f);
    EXPECT_EQ(stack(), std::vector<std::string>{"MainScene"});
    EXPECT_EQ(events.count(EventId::TUTORIAL_MENU_STEP), 0);
}

TEST_F(MainLayerTutorialTest, FourSupportItemsComeOneAfterAnotherThenTheGuideToTheNextStage) {
    openAt(11);
    const struct {
        const char* name;
        SupportItem item;
    } gifts[] = {{"Heal", SupportItem::HEAL},
                 {"Shield", SupportItem::BLOCK},
                 {"Attack", SupportItem::ATTACK},
                 {"Guide", SupportItem::GUIDE}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(gifts[i].name);
        ASSERT_TRUE(runUntil([] { return topAs<ShopPopup>() != nullptr; }, 0.2f));
        EXPECT_FALSE(topAs<ShopPopup>()->isBusy()) << "shown at once";
        EXPECT_EQ(textOf(child(layers()->getTopLayer(), "itemName")), std::string(gifts[i].name) + " x2");
        EXPECT_EQ(InventoryManager::getInstance()->getItemQuantity(gifts[i].item), 2);
        EXPECT_EQ(tutorialStep(), 12 + i);
        closeReward();
    }
    for (SupportItem other : {SupportItem::HOLY_WATER, SupportItem::BARRIER})
        EXPECT_EQ(InventoryManager::getInstance()->getItemQuantity(other), 0);
    ASSERT_TRUE(runUntil([] { return guideKind() == 3; }, 0.2f));

    // The guide's next button is the menu's: the battle of the latest stage, the tutorial one on.
    auto* guide = topAs<TutorialScene>();
    tap(guide->getControl());
    ASSERT_TRUE(runUntil([] { return top() == "LoadScene"; }, 1.5f));
    EXPECT_EQ(reportsWith("click_button_ev name=main_nextButton"), 1);
    EXPECT_EQ(tutorialStep(), MainLayer::kTutorialMenuDone);
    EXPECT_EQ(StageManager::_singleton->currentStage, 5);
}

}  // namespace
}  // namespace menu_screens
