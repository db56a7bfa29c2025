// The first-run tutorial in the armory, its guide screens' events answered the way the guides send
// them (over the armory, which stands still beneath), list taps ignored while it runs, leaving it
// when it is skipped; and the way home, which always advances the tutorial step.
#include "game/app/EventManager.h"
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
    // A guide screen's tap: its event sent while it is on top of the armory, then (kinds 4 to 6) the
    // guide goes.
    void guideSends(EventId id, bool guideStays = false) {
        ScreenStandIn* guide = ScreenStandIn::create();
        layers()->pushLayer(guide, true);
        frames(1);
        sendEvent(id, nullptr);
        if (!guideStays) layers()->popLayer();
        frames(2);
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
    EXPECT_EQ(armory->getLastGuideKind(), 0) << "the guide comes a moment later";
    run(ArmoryScene::kGuideDelay + 0.05f);
    EXPECT_EQ(armory->getLastGuideKind(), 5);

    guideSends(EventId::TUTORIAL_SELECT_ITEM);
    EXPECT_EQ(armory->getSelectedId(), "bow_11");
    EXPECT_EQ(wearing(armory, "bow"), "bow_11");
    EXPECT_TRUE(armory->isTutorialMode());
    EXPECT_EQ(touchable(armory), Names{"coinUpgrade"});
    run(ArmoryScene::kGuideDelay + 0.05f);
    EXPECT_EQ(armory->getLastGuideKind(), 4);

    // A tap on the list while the tutorial runs changes nothing.
    const int clicks = reportsWith("armory_itemCLick");
    tap(armory->getCellOf("bow_01"));
    frames(1);
    EXPECT_EQ(armory->getSelectedId(), "bow_11");
    EXPECT_EQ(list(armory)->getSelectedIndex(), 1);
    EXPECT_EQ(reportsWith("armory_itemCLick"), clicks);

    guideSends(EventId::TUTORIAL_UPGRADE_ITEM);
    EXPECT_EQ(saved("bow_11", EquipmentType::BOW), "0/1/0");
    EXPECT_EQ(Commons::getCurrentGold(), 950);
    EXPECT_EQ(top(), "ArmoryScene2");
    EXPECT_EQ(touchable(armory), Names{"equipButton"});
    run(ArmoryScene::kGuideDelay + 0.05f);
    EXPECT_EQ(armory->getLastGuideKind(), 6);

    guideSends(EventId::TUTORIAL_EQUIP_ITEM);
    EXPECT_EQ(save()->getString(SaveKey::EQUIPPED_BOW, ""), "bow_11");
    EXPECT_EQ(touchable(armory), Names{"exitButton"});
    run(ArmoryScene::kGuideDelay + 0.05f);
    EXPECT_EQ(armory->getLastGuideKind(), 9);

    // The last guide stays on top; the way home replaces every layer.
    guideSends(EventId::TUTORIAL_EXIT_ARMORY, true);
    EXPECT_EQ(save()->getInt(SaveKey::TUTORIAL_STEP, 0), 14);
    EXPECT_TRUE(runUntil([] { return layers()->getLayerByName("ArmoryScene2") == nullptr; }, 1.0f));
    EXPECT_EQ(save()->getInt(SaveKey::TUTORIAL_STEP, 0), 14) << "once";
}

TEST_F(ArmoryTutorial, WithTheGiftBowAlreadyEquippedOnlyTheWayHomeIsLeft) {
    ArmoryScene* armory = openInTutorial(kGift, "bow_11");
    ASSERT_NE(armory, nullptr);
    EXPECT_TRUE(armory->isTutorialMode());
    EXPECT_EQ(touchable(armory), Names{"exitButton"});
    run(ArmoryScene::kGuideDelay + 0.05f);
    EXPECT_EQ(armory->getLastGuideKind(), 9);
}

TEST_F(ArmoryTutorial, WithoutTheGiftBowTheSelectionStaysOnAnOwnedBow) {
    // The cell after the equipped bow is a locked one: it is neither selected nor equipped.
    ArmoryScene* armory = openInTutorial(R"([{"bow_01":{}},{"hat_01":{}},{"armor_01":{}},{"arrow_01":{}}])");
    ASSERT_NE(armory, nullptr);
    ASSERT_EQ(armory->getShownIds().size(), 4u);
    guideSends(EventId::TUTORIAL_SELECT_ITEM);
    EXPECT_EQ(armory->getSelectedId(), "bow_01");
    EXPECT_EQ(touchable(armory), Names{"equipButton"}) << "the gift bow cannot be upgraded: equip is next";
    guideSends(EventId::TUTORIAL_EQUIP_ITEM);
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
    guideSends(EventId::TUTORIAL_SELECT_ITEM);
    EXPECT_EQ(armory->getSelectedId(), "bow_11") << "the bow the guide showed";

    wallet(0, 0);
    guideSends(EventId::TUTORIAL_UPGRADE_ITEM);
    EXPECT_EQ(messageKey(), "not_enough_resource");
    EXPECT_EQ(saved("bow_11", EquipmentType::BOW), "0/0/0");
    run(0.5f);
    const int guide = armory->getLastGuideKind();
    tap(child(layers()->getTopLayer(), "okButton"));
    run(ArmoryScene::kGuideDelay + 0.05f);
    EXPECT_EQ(top(), "ArmoryScene2");
    EXPECT_NE(armory->getLastGuideKind(), guide);
    EXPECT_EQ(armory->getLastGuideKind(), 6) << "equipping comes next";
    EXPECT_EQ(touchable(armory), Names{"equipButton"});
}

TEST_F(ArmoryTutorial, SkippingLeavesTutorialModeWithEveryControlAsTheItemAllows) {
    ArmoryScene* armory = openInTutorial(kGift);
    ASSERT_NE(armory, nullptr);
    guideSends(EventId::TUTORIAL_SELECT_ITEM);
    ASSERT_TRUE(armory->isTutorialMode());
    // The skip popup writes the finished step; the guide sends the close and goes.
    save()->setInt(SaveKey::TUTORIAL_STEP, 17);
    guideSends(EventId::TUTORIAL_CLOSED);
    EXPECT_FALSE(armory->isTutorialMode());
    EXPECT_TRUE(list(armory)->isScrollEnabled());
    EXPECT_EQ(touchable(armory), (Names{"HatButton", "ClothesButton", "ArrowButton", "equipButton",
                                        "coinUpgrade", "exitButton", "LArrow", "RArrow"}));
    const int guide = armory->getLastGuideKind();
    run(0.5f);
    EXPECT_EQ(armory->getLastGuideKind(), guide) << "no guide comes after the skip";

    tapItem(armory, "bow_01");
    EXPECT_EQ(armory->getSelectedId(), "bow_01") << "the list takes taps again";
    EXPECT_FALSE(child(armory, "equipButton")->isTouchable()) << "the worn bow is not equipped again";
    EXPECT_EQ(armory->getLastGuideKind(), guide);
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

        const int exits = reportsWith("armory_exitButton");
        const int clicks = timesPlayed("sfx_click.mp3");
        tap(child(armory, "exitButton"));
        tap(child(armory, "exitButton"));
        EXPECT_EQ(save()->getInt(SaveKey::TUTORIAL_STEP, 0), after);
        EXPECT_EQ(reportsWith("armory_exitButton"), exits + 1);
        EXPECT_EQ(timesPlayed("sfx_click.mp3"), clicks + 1);
        EXPECT_TRUE(runUntil([] { return layers()->getLayerByName("ArmoryScene2") == nullptr; }, 1.0f));
        layers()->addFUIPackage("UI/MainScreen");
    }
}

}  // namespace
}  // namespace armory_screen
