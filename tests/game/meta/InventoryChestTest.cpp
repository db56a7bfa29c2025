// Chests granted in this run opened one after another through the shop's draw and its reward popup.
#include "game/screens/ShopPopup.h"
#include "tests/game/save/KillBetweenWrites.h"
#include "tests/game/screens/ShopTestScene.h"

namespace shop_screens {
namespace {

class InventoryChestTest : public ShopScene {
protected:
    static int held(const std::string& chest) { return inventory()->getChestQuantity(chest); }
    // The bows a chest of the fixture can give, as {duplicates of bow_01, of bow_02} (-1: not owned).
    static std::vector<int> bows() {
        std::vector<int> duplicates;
        for (const char* id : {"bow_01", "bow_02"}) {
            const engine::ValueMap state =
                EquipmentManager::getInstance()->getEquipmentSaveData(id, EquipmentType::BOW);
            duplicates.push_back(state.empty() ? -1 : state.at("duplicate").asInt());
        }
        return duplicates;
    }
    static int bowsGiven() {
        const std::vector<int> now = bows();
        // bow_01 is a starting item (0 duplicates); bow_02 is not owned at first.
        return now[0] + (now[1] + 1);
    }
    // Waits for the reward popup's chest to open and returns what it shows.
    std::string rewardShown() {
        EXPECT_TRUE(runUntil([] { return topAs<ShopPopup>() && !topAs<ShopPopup>()->isBusy(); }, 2.0f));
        ShopPopup* popup = topAs<ShopPopup>();
        return popup ? child(popup, "itemName")->getText() : std::string();
    }
    void closeReward() {
        answerTop("okButton");
        runUntil([] { return !topAs<ShopPopup>(); }, 2.0f);
    }
};

TEST_F(InventoryChestTest, AWaitingChestIsDrawnFreeAndItsRewardShown) {
    wallet(0, 0);
    inventory()->addChest("bow_chest", 1);
    ASSERT_TRUE(inventory()->checkQuantiyChest());
    inventory()->openChest();
    ASSERT_NE(topAs<ShopPopup>(), nullptr);
    EXPECT_TRUE(topAs<ShopPopup>()->isBusy()) << "the chest opens first";
    const std::string shownReward = rewardShown();
    EXPECT_TRUE(shownReward == "Oak bow x1" || shownReward == "Ash bow x1") << shownReward;
    EXPECT_EQ(held("bow_chest"), 0);
    EXPECT_EQ(bowsGiven(), 1);
    EXPECT_EQ(gold(), 0);
    EXPECT_FALSE(inventory()->checkQuantiyChest());

    closeReward();
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    inventory()->openChest();  // nothing waits
    EXPECT_EQ(stack(), std::vector<std::string>{""});
}

TEST_F(InventoryChestTest, ABundleOfChestsOpensOneAfterAnotherAsEachRewardCloses) {
    inventory()->addChest("bow_chest", 2);
    inventory()->addChest("bow_chest", 1);
    inventory()->openChest();
    for (int left = 2; left >= 0; --left) {
        SCOPED_TRACE(left);
        ASSERT_FALSE(rewardShown().empty());
        EXPECT_EQ(held("bow_chest"), left);
        closeReward();
    }
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    EXPECT_EQ(bowsGiven(), 3);
    EXPECT_FALSE(inventory()->checkQuantiyChest());
}

TEST_F(InventoryChestTest, AChestThatCanGiveNothingIsKeptAndTheNextIsTried) {
    inventory()->addChest("empty_chest", 1);  // body armor, of which there is none
    inventory()->addChest("bow_chest", 1);
    inventory()->openChest();
    ASSERT_FALSE(rewardShown().empty());
    EXPECT_EQ(held("empty_chest"), 1) << "kept";
    EXPECT_EQ(held("bow_chest"), 0);
    closeReward();
    EXPECT_FALSE(inventory()->checkQuantiyChest()) << "tried once";
    EXPECT_EQ(held("empty_chest"), 1);
}

TEST_F(InventoryChestTest, AWaitingChestOpenedFromTheShopMeanwhileIsNotOpenedAgain) {
    inventory()->addChest("bow_chest", 2);
    // The shop's held chests: both opened there.
    inventory()->useChest("bow_chest");
    inventory()->useChest("bow_chest");
    inventory()->openChest();
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    EXPECT_EQ(bowsGiven(), 0);
    EXPECT_FALSE(inventory()->checkQuantiyChest());
}

// The item a held chest gives and the chest it came from are one change: half of it would give the
// item again, or take the chest for nothing.
TEST_F(InventoryChestTest, OpeningAChestIsKeptWholeOrNotAtAll) {
    inventory()->addChest("bow_chest", 1);
    const save_kill::Outcome outcome = save_kill::killAfterEachWrite([] { inventory()->openChest(); });
    ASSERT_EQ(outcome.killed.size(), 2u);
    for (const save_kill::Snapshot& killed : outcome.killed)
        EXPECT_EQ(save_kill::differences(outcome.before, killed), "");
    const std::string changed = save_kill::differences(outcome.before, outcome.finished);
    EXPECT_NE(changed.find("slot 9 (OWNED_EQUIPMENT): "), std::string::npos) << changed;
    EXPECT_NE(changed.find("slot 17 (CHESTS): {\"bow_chest\":1} -> {\"bow_chest\":0}\n"), std::string::npos)
        << changed;
}

}  // namespace
}  // namespace shop_screens
