// Packs sold for real money: the store's answer (in this build "billing unavailable"), a test store
// that answers success, failure, twice or late, and purchases granted while nobody waited.
#include "ShopTestScene.h"

namespace shop_test {
namespace {

using Stack = std::vector<std::string>;

class ShopStoreTest : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        // The test store holds every request until the test answers it.
        kelvra::iap::setStoreForTesting([this](const std::string& id) { asked.push_back(id); });
    }
    // The store answers from its own thread; the answer is handled on the next frame.
    void answer(int code) {
        kelvra::iap::receivePurchaseResult(code);
        frames(1);
    }
    std::vector<std::string> reportedPacks() const { return reported("buy_pack_ev"); }

    std::vector<std::string> asked;
};

TEST_F(ShopStoreTest, WithoutBillingAPackIsRefusedOnTheNextFrameAndNothingIsGiven) {
    kelvra::iap::setStoreForTesting(nullptr);  // the store of this build
    wallet(0, 7);
    shop().PurchasePack("gem_real", PackType::GEM_PACK);
    EXPECT_TRUE(reportedPacks().empty()) << "the answer comes later";
    frames(1);
    EXPECT_PRED2(test_support::reportsMatch, reportedPacks(),
                 std::vector<std::string>{"buy_pack_ev name=gem_real action=0"});
    EXPECT_EQ(walletEvents.posts, std::vector<EventId>{EventId::WALLET_REFRESH});
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sfx_buy_fail.mp3"});
    EXPECT_EQ(Commons::getCurrentGem(), 7);
    // The player is told why, not left with a buzz alone.
    EXPECT_EQ(stack(), (Stack{"InGame", "PopupFail"}));
    EXPECT_EQ(topMessage(), "billing_unavailable");
    layers()->popLayer();

    // So does a promo pack.
    shop().PurchasePromoPack("store_pack", true);
    frames(1);
    EXPECT_EQ(stack(), (Stack{"InGame", "PopupFail"}));
    EXPECT_EQ(topMessage(), "billing_unavailable");
    EXPECT_PRED2(test_support::reportHas, reportedPacks().back(), "buy_pack_ev name=store_pack action=0");
    EXPECT_FALSE(shop().isPromoBought("store_pack"));
    EXPECT_EQ(held("bow_chest"), 0);
}

TEST_F(ShopStoreTest, APaidPackIsGrantedOnceWhateverTheStoreRepeats) {
    wallet(0, 7);
    shop().PurchasePack("gem_real", PackType::GEM_PACK);
    ASSERT_EQ(asked, std::vector<std::string>{"test.gem_real"});
    answer(kelvra::iap::ResponseCode::OK);
    EXPECT_EQ(Commons::getCurrentGem(), 87);
    EXPECT_EQ(walletEvents.posts, std::vector<EventId>{EventId::GEMS_GAINED});
    EXPECT_PRED2(test_support::reportsMatch, reportedPacks(),
                 std::vector<std::string>{"buy_pack_ev name=gem_real action=1"});
    EXPECT_PRED2(
        test_support::reportsMatch, reported("af_purchase"),
        std::vector<std::string>{"af_purchase af_revenue=0 af_content_id=test.gem_real af_currency="})
        << "the store sent no price details";

    answer(kelvra::iap::ResponseCode::OK);  // the same answer again
    answer(kelvra::iap::ResponseCode::ITEM_ALREADY_OWNED);
    EXPECT_EQ(Commons::getCurrentGem(), 87);
    EXPECT_EQ(walletEvents.posts.size(), 1u);
}

TEST_F(ShopStoreTest, ALateAnswerGrantsWhatWasBoughtWhateverWasTappedSince) {
    wallet(0, 0);
    shop().PurchasePack("gem_real_big", PackType::GEM_PACK);
    // The screen that asked is gone and the player tapped other packs meanwhile.
    shop().PurchasePack("gem_real", PackType::GEM_PACK);  // refused: one purchase at a time
    shop().PurchasePack("gem_for_gold", PackType::GEM_PACK);
    EXPECT_EQ(shop().getLastPack().name, "gem_for_gold");
    layers()->setLayer(popups::BattleStandIn::create());
    frames(1);
    takeSounds();
    walletEvents.posts.clear();

    answer(kelvra::iap::ResponseCode::OK);
    EXPECT_EQ(Commons::getCurrentGem(), 500);
    EXPECT_EQ(walletEvents.posts, std::vector<EventId>{EventId::GEMS_GAINED});
    EXPECT_EQ(asked, std::vector<std::string>{"test.gem_real_big"});
}

TEST_F(ShopStoreTest, APaidPromoPackGivesItsContentsAndAFailureItsMessage) {
    wallet(0, 0);
    shop().PurchasePromoPack("store_pack", true);
    answer(kelvra::iap::ResponseCode::OK);
    EXPECT_EQ(Commons::getCurrentGem(), 100);
    EXPECT_EQ(items(SupportItem::HAWK), 1);
    EXPECT_EQ(held("bow_chest"), 2);
    EXPECT_TRUE(shop().isPromoBought("store_pack"));
    EXPECT_EQ(walletEvents.posts, std::vector<EventId>{EventId::PACK_PURCHASED});
    EXPECT_EQ(stack(), Stack{"InGame"});
    answer(kelvra::iap::ResponseCode::OK);
    EXPECT_EQ(held("bow_chest"), 2);

    // Bought once: not offered to the store again.
    asked.clear();
    shop().PurchasePromoPack("store_pack", true);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(topMessage(), "purchase_fail");
    layers()->popLayer();

    // The store's failures: the four the player understands are shown, the others pass quietly.
    write("configs/promo_pack.json", R"({"data": [{"index": 1, "name": "store_pack", "typePromo": "normal",
        "price": 1.99, "priceType": 2, "rewardType": [1], "quantity": [100]}]})");
    shop().init();
    struct Case {
        int code;
        const char* shown;
    };
    for (const Case& c : {Case{kelvra::iap::ResponseCode::NO_INTERNET, "no_internet"},
                          Case{kelvra::iap::ResponseCode::TRY_AGAIN_LATER, "try_again_later"},
                          Case{kelvra::iap::ResponseCode::ITEM_UNAVAILABLE, "item_unavailable"},
                          Case{kelvra::iap::ResponseCode::DEVELOPER_ERROR, ""}, Case{1, ""}}) {
        SCOPED_TRACE(c.code);
        walletEvents.posts.clear();
        takeSounds();
        shop().PurchasePromoPack("store_pack", true);
        answer(c.code);
        EXPECT_EQ(topMessage(), c.shown);
        EXPECT_EQ(walletEvents.posts, std::vector<EventId>{EventId::WALLET_REFRESH});
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"sfx_buy_fail.mp3"});
        EXPECT_EQ(Commons::getCurrentGem(), 100);
        EXPECT_PRED2(test_support::reportHas, reportedPacks().back(), "buy_pack_ev name=store_pack action=0");
        if (*c.shown) layers()->popLayer();
    }
}

TEST_F(ShopStoreTest, AnOpenMessageIsClosedBeforeTheAnswerIsShown) {
    shop().PurchasePromoPack("store_pack", true);
    // A second tap is refused at once: its message is open when the first answer comes.
    shop().PurchasePromoPack("store_pack", true);
    EXPECT_EQ(topMessage(), "try_again_later");
    answer(kelvra::iap::ResponseCode::NO_INTERNET);
    EXPECT_EQ(stack(), (Stack{"InGame", "PopupFail"}));
    EXPECT_EQ(topMessage(), "no_internet");
}

TEST_F(ShopStoreTest, PurchasesCompletedWhileNobodyWaitedAreGrantedAndFlagged) {
    wallet(0, 0);
    EXPECT_FALSE(shop().isPendingPurchaseGranted());
    shop().PendingPack("gem_real_big");
    EXPECT_EQ(Commons::getCurrentGem(), 500);
    EXPECT_TRUE(shop().isPendingPurchaseGranted());
    shop().clearPendingPurchaseGranted();

    // Through the store bridge, by the store's product id.
    kelvra::iap::onPurchasePending("test.store_pack");
    EXPECT_EQ(Commons::getCurrentGem(), 600);
    EXPECT_EQ(held("bow_chest"), 2);
    EXPECT_TRUE(shop().isPromoBought("store_pack"));
    EXPECT_TRUE(shop().isPendingPurchaseGranted());

    kelvra::iap::onPurchasePending("test.unknown");
    EXPECT_EQ(Commons::getCurrentGem(), 600);
    // A name that is no pack gives nothing; it is only counted as bought.
    shop().PendingPack("mystery");
    EXPECT_EQ(Commons::getCurrentGem(), 600);
    EXPECT_TRUE(shop().isPromoBought("mystery"));
    shop().init();
    EXPECT_FALSE(shop().isPendingPurchaseGranted());
}

}  // namespace
}  // namespace shop_test
