// The first-run tutorial in the armory through its guide screens (each tapped as a player taps it),
// list taps ignored while it runs, a refusal that does not stop it, leaving it when it is skipped;
// and the way home, which advances the tutorial step once.
#include "game/app/EventManager.h"
#include "game/screens/TutorialScene.h"
#include "tests/game/screens/ArmoryTestScene.h"

namespace armory_screen {
namespace {

// The tutorial's armory: the first bow and the gift bow, nothing else of the kind.
constexpr const char* kGift =
    R"([{"bow_01":{"duplicate":0,"grade":0,"level":0},"bow_11":{"duplicate":0,"grade":0,"level":0}},)"
    R"({"hat_01":{}},{"armor_01":{}},{"arrow_01":{}}])";

class ArmoryTutorial : public ArmoryTestScene {
protected:
    // The armory in the tutorial, the step as the menu's armory button leaves it.
    ArmoryScene* openInTutorial(const char* owned, const char* bow = "bow_01") {
        save()->setInt(SaveKey::TUTORIAL_STEP, 13);
        own(owned, bow);
        wallet(1000, 0);
        return openArmory();
    }
    // The guide screen on top once it has come; null when none came.
    TutorialScene* guide() {
        runUntil([] { return topAs<TutorialScene>() != nullptr; }, 0.5f);
        return topAs<TutorialScene>();
    }
    // The guide's kind once it has come; 0 when none came.
    int guideKind() {
        TutorialScene* shown = guide();
        return shown ? shown->getKind() : 0;
    }
    // A tap on the guide's control, and the time its action and the armory's answer take.
    void tapGuide() {
        TutorialScene* shown = guide();
        ASSERT_NE(shown, nullptr);
        tap(shown->getControl());
        run(TutorialScene::kActionDelay + 0.05f);
    }
    // The controls a player can press now, by name.
    static std::vector<std::string> touchable(ArmoryScene* armory) {
        std::vector<std::string> names;
        for (const char* name : {"BowButton", "HatButton", "ClothesButton", "ArrowButton", "equipButton",
                                 "coinUpgrade", "exitButton", "LArrow", "RArrow"}) {
            if (child(armory, name)->isTouchable()) names.push_back(name);
        }
        return names;
    }
    static auto* list(ArmoryScene* armory) { return dynamic_cast<ui::UIList*>(child(armory, "ListItem")); }
    using Names = std::vector<std::string>;
};

TEST_F(ArmoryTutorial, SelectUpgradeEquipAndGoHomeWithListTapsIgnored) {
    ArmoryScene* armory = openInTutorial(kGift);
    ASSERT_NE(armory, nullptr);
    EXPECT_EQ(touchable(armory), Names{});
    EXPECT_FALSE(list(armory)->isScrollEnabled());
    EXPECT_EQ(top(), "ArmoryScene2") << "the guide comes a moment later";
    EXPECT_EQ(guideKind(), 5);

    tapGuide();
    EXPECT_EQ(top(), "ArmoryScene2");
    EXPECT_EQ(armory->getSelectedId(), "bow_11");
    EXPECT_EQ(wearing(armory, "bow"), "bow_11");
    EXPECT_TRUE(armory->isTutorialMode());
    EXPECT_EQ(touchable(armory), Names{"coinUpgrade"});
    // A tap on the list before the next guide covers it changes nothing.
    const int clicks = reportsWith("click_button_ev name=armory_itemCLick");
    tap(armory->getCellOf("bow_01"));
    EXPECT_EQ(armory->getSelectedId(), "bow_11");
    EXPECT_EQ(list(armory)->getSelectedIndex(), 1);
    EXPECT_EQ(reportsWith("click_button_ev name=armory_itemCLick"), clicks);

    EXPECT_EQ(guideKind(), 4);
    // The guide's copy of the upgrade button asks what the armory's own charges.
    EXPECT_EQ(child(guide(), "priceText")->getText(), "50");
    EXPECT_EQ(child(armory, "priceText")->getText(), "50");
    tapGuide();
    EXPECT_EQ(saved("bow_11", EquipmentType::BOW), "0/1/0");
    EXPECT_EQ(Commons::getCurrentGold(), 950);
    EXPECT_EQ(touchable(armory), Names{"equipButton"});

    EXPECT_EQ(guideKind(), 6);
    tapGuide();
    EXPECT_EQ(save()->getString(SaveKey::EQUIPPED_BOW, ""), "bow_11");
    EXPECT_EQ(touchable(armory), Names{"exitButton"});

    // The last guide stays on top; the way home replaces every layer.
    EXPECT_EQ(guideKind(), 9);
    tapGuide();
    EXPECT_EQ(save()->getInt(SaveKey::TUTORIAL_STEP, 0), 14);
    EXPECT_TRUE(runUntil([] { return layers()->getLayerByName("ArmoryScene2") == nullptr; }, 1.0f));
    EXPECT_EQ(layers()->getLayerByName("TutorialScene"), nullptr);
    EXPECT_EQ(save()->getInt(SaveKey::TUTORIAL_STEP, 0), 14) << "once";
}

// The menu's last tutorial steps leave its armory button free: a player who comes in then, the
// gift bow not worn, goes through the same guides to the way home.
TEST_F(ArmoryTutorial, LateInTheTutorialEveryStepStillLeadsToTheNext) {
    for (int step : {14, 15}) {
        SCOPED_TRACE(step);
        save()->setInt(SaveKey::TUTORIAL_STEP, step);
        own(kGift);
        wallet(1000, 0);
        ArmoryScene* armory = openArmory();
        ASSERT_NE(armory, nullptr);
        for (int kind : {5, 4, 6}) {
            ASSERT_EQ(guideKind(), kind);
            tapGuide();
        }
        EXPECT_EQ(saved("bow_11", EquipmentType::BOW), "0/1/0");
        EXPECT_EQ(save()->getString(SaveKey::EQUIPPED_BOW, ""), "bow_11");
        EXPECT_EQ(touchable(armory), Names{"exitButton"}) << "never a screen with nothing to press";
        ASSERT_EQ(guideKind(), 9);
        tapGuide();
        EXPECT_EQ(save()->getInt(SaveKey::TUTORIAL_STEP, 0), step + 1);
        ASSERT_TRUE(runUntil([] { return layers()->getLayerByName("ArmoryScene2") == nullptr; }, 1.0f));
        layers()->addFUIPackage("UI/MainScreen");
    }
}

TEST_F(ArmoryTutorial, WithTheGiftBowAlreadyEquippedOnlyTheWayHomeIsLeft) {
    ArmoryScene* armory = openInTutorial(kGift, "bow_11");
    ASSERT_NE(armory, nullptr);
    EXPECT_TRUE(armory->isTutorialMode());
    EXPECT_EQ(touchable(armory), Names{"exitButton"});
    EXPECT_EQ(guideKind(), 9);
}

TEST_F(ArmoryTutorial, WithoutTheGiftBowTheSelectionStaysOnAnOwnedBow) {
    // The cell after the equipped bow is a locked one: it is neither selected nor equipped.
    ArmoryScene* armory = openInTutorial(R"([{"bow_01":{}},{"hat_01":{}},{"armor_01":{}},{"arrow_01":{}}])");
    ASSERT_NE(armory, nullptr);
    ASSERT_EQ(armory->getShownIds().size(), 4u);
    tapGuide();
    EXPECT_EQ(armory->getSelectedId(), "bow_01");
    EXPECT_EQ(touchable(armory), Names{"equipButton"}) << "the gift bow cannot be upgraded: equip is next";
    EXPECT_EQ(guideKind(), 6);
    tapGuide();
    EXPECT_EQ(save()->getString(SaveKey::EQUIPPED_BOW, ""), "bow_01");
    EXPECT_EQ(touchable(armory), Names{"exitButton"});
}

TEST_F(ArmoryTutorial, TheGiftBowIsChosenWhereverItStandsAndARefusalDoesNotStopTheTutorial) {
    // A second bow sorts before the gift; the wallet cannot pay its level.
    ArmoryScene* armory = openInTutorial(
        R"([{"bow_01":{},"bow_03":{},"bow_11":{"grade":0,"level":0,"duplicate":0}},{"hat_01":{}},)"
        R"({"armor_01":{}},{"arrow_01":{}}])");
    ASSERT_NE(armory, nullptr);
    ASSERT_EQ(armory->getShownIds()[1], "bow_03");
    tapGuide();
    EXPECT_EQ(armory->getSelectedId(), "bow_11") << "the bow the guide showed";

    EXPECT_EQ(guideKind(), 4);
    wallet(0, 0);
    tapGuide();
    EXPECT_EQ(messageKey(), "not_enough_resource");
    EXPECT_EQ(saved("bow_11", EquipmentType::BOW), "0/0/0");
    run(0.5f);
    EXPECT_EQ(top(), "PopupFail") << "the next guide waits for the refusal to be read";
    tap(child(layers()->getTopLayer(), "okButton"));
    EXPECT_EQ(guideKind(), 6) << "equipping comes next";
    EXPECT_EQ(touchable(armory), Names{"equipButton"});
}

TEST_F(ArmoryTutorial, SkippingLeavesTutorialModeWithEveryControlAsTheItemAllows) {
    ArmoryScene* armory = openInTutorial(kGift);
    ASSERT_NE(armory, nullptr);
    tapGuide();
    ASSERT_TRUE(armory->isTutorialMode());
    ASSERT_EQ(guideKind(), 4);
    // The skip question writes the finished step and tells the guide, which tells the armory.
    save()->setInt(SaveKey::TUTORIAL_STEP, 17);
    sendEvent(EventId::TUTORIAL_SKIPPED, nullptr);
    frames(2);
    EXPECT_EQ(top(), "ArmoryScene2");
    EXPECT_FALSE(armory->isTutorialMode());
    EXPECT_TRUE(list(armory)->isScrollEnabled());
    EXPECT_EQ(touchable(armory), (Names{"HatButton", "ClothesButton", "ArrowButton", "equipButton",
                                        "coinUpgrade", "exitButton", "LArrow", "RArrow"}));
    run(0.5f);
    EXPECT_EQ(top(), "ArmoryScene2") << "no guide comes after the skip";

    tapItem(armory, "bow_01");
    EXPECT_EQ(armory->getSelectedId(), "bow_01") << "the list takes taps again";
    EXPECT_FALSE(child(armory, "equipButton")->isTouchable()) << "the worn bow is not equipped again";
    run(0.5f);
    EXPECT_EQ(top(), "ArmoryScene2");
}

TEST_F(ArmoryTutorial, GoingHomeAdvancesTheStepOnceUpToFinishedAndTheBackKeyDoesNothing) {
    // Step 16 is past the armory's tutorial: its way home still counts, once; a finished tutorial
    // stays finished.
    const std::pair<int, int> steps[] = {{16, 17}, {17, 17}};
    for (const auto& [before, after] : steps) {
        SCOPED_TRACE(before);
        save()->setInt(SaveKey::TUTORIAL_STEP, before);
        own(kOwned);
        ArmoryScene* armory = openArmory();
        ASSERT_NE(armory, nullptr);
        EXPECT_FALSE(armory->isTutorialMode());
        EXPECT_FALSE(armory->onBackPressed()) << "not consumed";
        frames(2);
        EXPECT_EQ(top(), "ArmoryScene2");

        const int exits = reportsWith("click_button_ev name=armory_exitButton");
        const int clicks = timesPlayed("sfx_click.mp3");
        tap(child(armory, "exitButton"));
        tap(child(armory, "exitButton"));
        EXPECT_EQ(save()->getInt(SaveKey::TUTORIAL_STEP, 0), after);
        EXPECT_EQ(reportsWith("click_button_ev name=armory_exitButton"), exits + 1);
        EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks + 1);
        EXPECT_TRUE(runUntil([] { return layers()->getLayerByName("ArmoryScene2") == nullptr; }, 1.0f));
        layers()->addFUIPackage("UI/MainScreen");
    }
}

}  // namespace
}  // namespace armory_screen
