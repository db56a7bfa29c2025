// The store bridge over real JNI in both directions: the game calls the test version of
// com.kelvra.IapHelper, which answers from a Java thread of its own through the exported natives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/meta/ShopManager.h"
#include "game/save/SaveManager.h"
#include "game/services/IapBridge.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/JavaCall.h"
#include "tests/java/JavaTestVm.h"

namespace {

namespace iap = kelvra::iap;
using java::JavaValue;
constexpr const char* kHelper = "com/kelvra/IapHelper";

// The item keys are the names the game uses (getProductByName, purchase), while the ids are what
// Java sees. In the init record below, a missing type shows as 0 and "non_consumable" as 1, so
// this list becomes "test.gem_real-0,test.no_ads-1".
constexpr const char* kProducts = R"({"android": {"iap": {"items": {
    "gem_real": {"id": "test.gem_real"},
    "no_ads": {"id": "test.no_ads", "type": "non_consumable"}}}}})";

class IapJavaTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::_singleton->init();
        ShopManager::getInstance()->init();
        // The Java class keeps its record for the life of the one VM, so calls left from an
        // earlier test are dropped before init adds its own line.
        takeCalls();
        iap::init(kProducts);
    }
    void TearDown() override {
        // Answers still queued run here, while the fixture they may write to is alive; otherwise
        // the next test's first drain would run them.
        engine::MainThreadQueue::getInstance().drain();
        iap::resetForTesting();
        EXPECT_EQ(java_test::jniWarnings(), std::vector<std::string>{}) << "the checked VM saw misused JNI";
    }
    // What the Java class was asked since the last call.
    static std::string takeCalls() {
        return java::callStaticString(kHelper, "takeCalls", "()Ljava/lang/String;");
    }
    // The Java side's answers arrive on its thread; the game handles them on its next frame.
    static void nextFrame() { engine::MainThreadQueue::getInstance().drain(); }
    // This leaves the queue undrained so that a test can look at the state between the store's
    // answer and the frame that handles it. Tests drain right after it returns, so the Java method
    // must have its answer posted by then.
    static void answerPurchase(int code) {
        java::callStaticVoid(kHelper, "answerPurchase", "(I)V", {JavaValue::ofInt(code)});
    }
    // Each string is one product as a JSON object. Unlike answerPurchase, this also runs the
    // frame, so prices are filled in when it returns.
    static void answerDetails(std::vector<std::string> details) {
        java::callStaticVoid(
            kHelper, "answerDetails", "(I[Ljava/lang/String;)V",
            {JavaValue::ofInt(iap::ResponseCode::OK), JavaValue::ofStrings(std::move(details))});
        nextFrame();
    }

    std::vector<std::pair<bool, std::string>> completions;
    // The callback holds the fixture's pointer, so it must not run after the test object is gone;
    // the drain in TearDown comes before that.
    std::function<void(bool, std::string)> done() {
        return [this](bool success, std::string message) {
            completions.emplace_back(success, std::move(message));
        };
    }
};

TEST_F(IapJavaTest, StartUpHandsJavaTheProductListAndTheDetailsFillThePrices) {
    EXPECT_EQ(takeCalls(), "init test.gem_real-0,test.no_ads-1");
    answerDetails({R"({"productId": "test.gem_real", "price": "1,99 \u20ac", "price_amount_micros": 1990000,
                      "price_currency_code": "EUR", "title": "Gems \ud83d\udc8e", "description": "A bag"})"});
    const iap::Product* gems = iap::getProductByName("gem_real");
    ASSERT_NE(gems, nullptr);
    // The number agrees with the micros, 1990000 / 1000000 = 1.99, while priceText keeps the
    // store's own wording with its decimal comma.
    EXPECT_FLOAT_EQ(gems->price, 1.99f);
    EXPECT_EQ(gems->priceText, "1,99 \xE2\x82\xAC");
    EXPECT_EQ(gems->title, "Gems \xF0\x9F\x92\x8E");
    EXPECT_EQ(gems->currencyCode, "EUR");
}

TEST_F(IapJavaTest, APurchaseSucceedsOrFailsWithTheStoresCode) {
    struct Case {
        int code;
        std::pair<bool, std::string> completion;
    };
    // An item the account already owns completes exactly like a new purchase, so the player still
    // receives it. The other two codes each give their own message.
    const Case cases[] = {{iap::ResponseCode::OK, {true, "purchase_success"}},
                          {iap::ResponseCode::ITEM_ALREADY_OWNED, {true, "purchase_success"}},
                          {iap::ResponseCode::NO_INTERNET, {false, "no_internet"}},
                          {iap::ResponseCode::BILLING_UNAVAILABLE, {false, "billing_unavailable"}}};
    takeCalls();
    for (const Case& c : cases) {
        // Emptied on each round, so the comparison below proves exactly one completion per
        // purchase. The last round's entry stays for the check after the loop.
        completions.clear();
        iap::purchase("no_ads", done());
        EXPECT_EQ(takeCalls(), "purchase test.no_ads");
        // The purchase counts as in progress until the frame that handles the answer, not merely
        // until the store has answered.
        EXPECT_TRUE(iap::isPurchaseInProgress());
        answerPurchase(c.code);
        EXPECT_TRUE(completions.empty())
            << "handled on the main thread's next frame, not on the store's thread";
        nextFrame();
        EXPECT_EQ(completions, (std::vector<std::pair<bool, std::string>>{c.completion})) << c.code;
        EXPECT_FALSE(iap::isPurchaseInProgress());
    }
    // A second answer to a finished purchase calls nothing.
    answerPurchase(iap::ResponseCode::OK);
    nextFrame();
    // The one entry is still the last case's failure; the late OK neither adds a success nor
    // replaces it.
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(IapJavaTest, APurchaseTheStoreThrowsOnEndsAsUnavailableAndTheNextCanRun) {
    // A second init replaces the product list with one holding an item the Java class throws on.
    // The takeCalls after it discards the records of both inits.
    iap::init(R"({"android": {"iap": {"items": {"broken": {"id": "test.broken"},
                                                  "gem_real": {"id": "test.gem_real"}}}}})");
    takeCalls();
    iap::purchase("broken", done());
    // The record shows that the Java method was entered before it threw, so the failure below
    // comes from the throw and not from a product that was never found.
    EXPECT_EQ(takeCalls(), "purchase test.broken");
    EXPECT_TRUE(completions.empty()) << "never on the caller's turn";
    // No answer is requested from Java here: the throw alone has to put the failed completion on
    // the queue.
    nextFrame();
    EXPECT_EQ(completions, (std::vector<std::pair<bool, std::string>>{{false, "billing_unavailable"}}));
    EXPECT_FALSE(iap::isPurchaseInProgress()) << "the shop is not left waiting for the whole run";

    completions.clear();
    iap::purchase("gem_real", done());
    EXPECT_EQ(takeCalls(), "purchase test.gem_real");
    answerPurchase(iap::ResponseCode::OK);
    nextFrame();
    EXPECT_EQ(completions, (std::vector<std::pair<bool, std::string>>{{true, "purchase_success"}}));
}

TEST_F(IapJavaTest, AWaitingPurchaseIsGrantedExactlyOnce) {
    ShopManager* shop = ShopManager::getInstance();
    java::callStaticVoid(kHelper, "addWaiting", "(Ljava/lang/String;)V",
                         {JavaValue::ofString("test.no_ads")});
    takeCalls();
    iap::CheckPending();
    EXPECT_EQ(takeCalls(), "") << "not asked before the store described its products";

    // Once the details have arrived, the same CheckPending call does reach Java, and the waiting
    // purchase is answered on the next frame.
    answerDetails({R"({"productId": "test.no_ads", "price": "0.99", "price_amount_micros": 990000})"});
    iap::CheckPending();
    EXPECT_EQ(takeCalls(), "CheckPending");
    nextFrame();
    EXPECT_TRUE(shop->isPendingPurchaseGranted());
    // The store reports the id test.no_ads; the shop must have mapped it back to the item name
    // no_ads to mark it as bought.
    EXPECT_TRUE(shop->isPromoBought("no_ads"));

    // With the flag lowered by hand, only a second grant could raise it again, which is what the
    // last check rules out.
    shop->clearPendingPurchaseGranted();
    iap::CheckPending();  // the main menu opens again: the purchase was acknowledged
    nextFrame();
    EXPECT_FALSE(shop->isPendingPurchaseGranted());
}

TEST_F(IapJavaTest, TheStoreSaysWhetherThisAccountBoughtBefore) {
    EXPECT_FALSE(iap::getCheckIAP());
    java::callStaticVoid(kHelper, "answerBoughtBefore", "(I)V", {JavaValue::ofInt(1)});
    nextFrame();
    EXPECT_TRUE(iap::getCheckIAP());
    // The latest answer wins: a 0 takes back the earlier 1, so the flag does not stick once set.
    java::callStaticVoid(kHelper, "answerBoughtBefore", "(I)V", {JavaValue::ofInt(0)});
    nextFrame();
    EXPECT_FALSE(iap::getCheckIAP());
}

}  // namespace
