// The armory's tabs and list: owned items first (the equipped one leading) and locked ones after, in
// catalogue order, on cells made once and reused by every tab; locked cells take no taps; a kind with
// nothing equipped shows no details; each tab reports its press.
#include "tests/game/screens/ArmoryTestScene.h"

namespace armory_screen {
namespace {

using ArmoryList = ArmoryTestScene;

TEST(ArmoryOrder, IdsGoByTheNumberAfterTheirLastUnderscore) {
    EXPECT_EQ(ArmoryScene::orderedIds({"bow_10", "bow_9", "bow_02", "bow_x", "bow_1"}),
              (std::vector<std::string>{"bow_x", "bow_1", "bow_02", "bow_9", "bow_10"}));
    // Ties of numbers keep one order whatever order the catalogue map gives.
    EXPECT_EQ(ArmoryScene::orderedIds({"hat_b", "hat_a", "arrow_01", "hat_01"}),
              (std::vector<std::string>{"hat_a", "hat_b", "arrow_01", "hat_01"}));
}

TEST_F(ArmoryList, TabsListOwnedFirstThenLockedOnCellsEveryTabReuses) {
    own(kOwned, "bow_01", "hat_01", "armor_02");
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    struct Case {
        const char* tab;
        EquipmentType kind;
        std::vector<std::string> ids;
        size_t owned;  // the first `owned` ids are owned cells
        const char* report;
    };
    const Case cases[] = {
        {"HatButton", EquipmentType::HEAD_ARMOR, {"hat_01", "hat_02"}, 2, "armory_hatTab"},
        {"ClothesButton",
         EquipmentType::BODY_ARMOR,
         {"armor_02", "armor_01", "armor_03"},
         2,
         "armory_clothesTab"},
        {"ArrowButton", EquipmentType::ARROW, {"arrow_01", "arrow_02"}, 2, "armory_arrowTab"},
        {"BowButton", EquipmentType::BOW, {"bow_01", "bow_03", "bow_11", "bow_02"}, 3, "armory_bowTab"},
    };
    // The fixture carries no font files; everything else the armory asks for is there.
    for (const std::string& line : warnings) {
        if (line.rfind("FONT: ", 0) != 0) ADD_FAILURE() << "every child and skeleton is there: " << line;
    }
    EXPECT_EQ(armory->getShownIds(), cases[3].ids) << "the bow tab opens first";
    EXPECT_EQ(page(child(armory, "BowButton"), "test"), "selected");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        tap(child(armory, c.tab));
        frames(1);
        EXPECT_EQ(armory->getCurrentTab(), c.kind);
        EXPECT_EQ(armory->getShownIds(), c.ids);
        EXPECT_EQ(reportsWith(c.report), 1);
        EXPECT_EQ(page(child(armory, c.tab), "test"), "selected");
        EXPECT_FALSE(child(armory, c.tab)->isTouchable()) << "the open tab is not pressed again";
        // The longest tab made the cells; shorter ones hide the rest.
        EXPECT_EQ(armory->getCellCount(), 4);
        auto* list = dynamic_cast<ui::UIList*>(child(armory, "ListItem"));
        ASSERT_EQ(list->getItemCount(), 4);
        for (size_t i = 0; i < 4; ++i) {
            ui::UIObject* cell = list->getItemAt(static_cast<int>(i));
            if (i >= c.ids.size()) {
                EXPECT_FALSE(cell->isVisible()) << i;
                continue;
            }
            const bool owned = i < c.owned;
            EXPECT_EQ(armory->getCellOf(c.ids[i]), cell);
            EXPECT_EQ(cell->getIcon(), "ui://MainScreen/" + c.ids[i]);
            EXPECT_EQ(shown(part(cell, "lockPanel")), !owned) << c.ids[i];
            EXPECT_EQ(shown(part(cell, "collectBar")), owned) << c.ids[i];
            EXPECT_EQ(cell->isTouchable(), owned) << c.ids[i];
        }
        // The equipped item leads and is selected.
        EXPECT_EQ(armory->getSelectedId(), c.ids.front());
        EXPECT_EQ(list->getSelectedIndex(), 0);
    }
    for (const char* other : {"HatButton", "ClothesButton", "ArrowButton"}) {
        EXPECT_EQ(page(child(armory, other), "test"), "unselect") << other;
        EXPECT_TRUE(child(armory, other)->isTouchable()) << other;
    }
}

TEST_F(ArmoryList, ALockedItemCannotBeSelected) {
    own(kOwned);
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    ui::UIObject* locked = armory->getCellOf("bow_02");
    ASSERT_NE(locked, nullptr);
    tap(locked);
    frames(1);
    armory->onClickItem(locked);  // even a tap that reached it
    EXPECT_EQ(armory->getSelectedId(), "bow_01");
    EXPECT_EQ(reportsWith("click_button_ev name=armory_itemCLick"), 0);
    EXPECT_EQ(child(armory, "ItemName")->getText(), "Oak bow");
}

TEST_F(ArmoryList, AKindWithNothingEquippedShowsNoDetailsUntilAnItemIsTapped) {
    own(kOwned, "bow_01", "hat_01", "armor_01", "");
    ArmoryScene* armory = openArmory();
    ASSERT_NE(armory, nullptr);
    tap(child(armory, "ArrowButton"));
    frames(1);
    EXPECT_EQ(armory->getShownIds(), (std::vector<std::string>{"arrow_01", "arrow_02"}));
    EXPECT_EQ(armory->getSelectedId(), "");
    EXPECT_FALSE(shown(child(armory, "Info")));
    EXPECT_FALSE(shown(child(armory, "equipButton")));

    tapItem(armory, "arrow_01");
    EXPECT_EQ(armory->getSelectedId(), "arrow_01");
    EXPECT_EQ(reportsWith("click_button_ev name=armory_itemCLick"), 1);
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 2) << "the tab and the item";
    EXPECT_TRUE(shown(child(armory, "Info")));
    EXPECT_TRUE(shown(child(armory, "equipButton")));
    EXPECT_EQ(child(armory, "equidTitle")->getText(), "Equip");
}

}  // namespace
}  // namespace armory_screen
