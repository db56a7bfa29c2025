// The armory on the game's own files from a fresh save: every child it looks up is in the package,
// every catalogue item is listed with its icon, the archer wears what is tried on, a gift bow is
// equipped and upgraded at the game's own prices, and the tutorial goes through the game's own guides.
#include "game/meta/EquipmentManager.h"
#include "game/screens/TutorialScene.h"
#include "platform/ui/UIPackage.h"
#include "tests/game/screens/ArmoryGameScene.h"

namespace armory_screen {
namespace {

using ArmoryGame = ArmoryGameScene;

TEST_F(ArmoryGame, EveryTabListsItsWholeCatalogueOnCellsOfTheLongest) {
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    EXPECT_EQ(armoryWarnings(), std::vector<std::string>{}) << "every child and skeleton the armory asks for";
    ASSERT_NE(armory->getPreview(), nullptr) << "the battle's archer";
    EXPECT_EQ(upgradeLook(armory), "active");

    // The bow tab opens first.
    size_t longest = armory->getShownIds().size();
    struct Tab {
        const char* button;
        EquipmentType kind;
        const char* starting;
    };
    const Tab tabs[] = {{"HatButton", EquipmentType::HEAD_ARMOR, "hat_01"},
                        {"ClothesButton", EquipmentType::BODY_ARMOR, "armor_01"},
                        {"ArrowButton", EquipmentType::ARROW, "arrow_01"},
                        {"BowButton", EquipmentType::BOW, "bow_01"}};
    ui::UIPackage* package = layers()->getCurrentPackage();
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.button);
        tap(child(armory, tab.button));
        frames(1);
        const std::vector<std::string>& ids = armory->getShownIds();
        EXPECT_EQ(ids.size(), equipment()->getListItem(tab.kind).size());
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), tab.starting) << "a fresh save wears the starting item";
        EXPECT_EQ(armory->getSelectedId(), tab.starting);
        for (size_t i = 1; i < ids.size(); ++i) {
            ui::UIObject* cell = armory->getCellOf(ids[i]);
            EXPECT_TRUE(shown(part(cell, "lockPanel"))) << ids[i] << " is not owned yet";
            EXPECT_NE(package->getItem(ids[i]), nullptr) << ids[i] << " has its icon";
        }
        longest = std::max(longest, ids.size());
        EXPECT_EQ(static_cast<size_t>(armory->getCellCount()), longest);
    }
}

TEST_F(ArmoryGame, AGiftBowIsTriedOnEquippedAndUpgradedAtTheGamesPrices) {
    // The menu's gift, the way it hands items out.
    equipment()->unlockOrAddItem("bow_11", EquipmentType::BOW);
    wallet(1000, 0);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    ASSERT_EQ(armory->getShownIds()[1], "bow_11") << "owned items before locked ones";

    tapItem(armory, "bow_11");
    EXPECT_EQ(wearing(armory, "bow"), "bow_11");
    EXPECT_EQ(wearing(armory, "cord"), "cord_11");
    skeleton::Slot* bow = armory->getPreview()->findSlot("bow");
    ASSERT_NE(bow, nullptr);
    EXPECT_NE(bow->getAttachment(), nullptr) << "the archer's skeleton draws the gift bow";
    EXPECT_EQ(child(armory, "ItemName")->getText(), LanguageManager::_singleton->getString("bow_11"));
    EXPECT_EQ(child(armory, "priceText")->getText(), "50");

    tap(child(armory, "equipButton"));
    frames(1);
    EXPECT_EQ(save()->getString(SaveKey::EQUIPPED_BOW, ""), "bow_11");
    tap(child(armory, "coinUpgrade"));
    frames(1);
    EXPECT_EQ(saved("bow_11", EquipmentType::BOW), "0/1/0");
    EXPECT_EQ(Commons::getCurrentGold(), 950);
    EXPECT_EQ(child(armory, "priceText")->getText(), "60");
}

TEST_F(ArmoryGame, TheTutorialGoesThroughTheGamesOwnGuideScreens) {
    // As the menu leaves a new player: the gift bow given, the step of the armory's guides.
    equipment()->unlockOrAddItem("bow_11", EquipmentType::BOW);
    save()->setInt(SaveKey::TUTORIAL_STEP, 13);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    const int expectedKinds[] = {5, 4, 6, 9};
    for (int kind : expectedKinds) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(runUntil([] { return topAs<TutorialScene>() != nullptr; }, 0.5f));
        TutorialScene* guide = topAs<TutorialScene>();
        EXPECT_EQ(guide->getKind(), kind);
        ASSERT_NE(guide->getControl(), nullptr);
        tap(guide->getControl());
        run(TutorialScene::kActionDelay + 0.05f);
        if (kind == 9) break;
        EXPECT_EQ(top(), "ArmoryScene2");
    }
    EXPECT_EQ(saved("bow_11", EquipmentType::BOW), "0/1/0");
    EXPECT_EQ(save()->getString(SaveKey::EQUIPPED_BOW, ""), "bow_11");
    EXPECT_EQ(save()->getInt(SaveKey::TUTORIAL_STEP, 0), 14);
    EXPECT_TRUE(runUntil([] { return layers()->getLayerByName("ArmoryScene2") == nullptr; }, 2.0f));
}

}  // namespace
}  // namespace armory_screen
