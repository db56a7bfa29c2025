// The store bridge: its product table, one purchase at a time, the store's codes as message keys,
// the store's details and its waiting purchases.
#include "game/services/IapBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/screens/PopupFail.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "tests/game/app/TempSettingsFolder.h"
#include "tests/game/screens/PopupTestScene.h"

namespace {

namespace iap = kelvra::iap;

// Covers each way a product can be described: no type, non_consumable, no id, and a type that is
// neither consumable kind. Only non_consumable gets the mark 1; a missing type and "subscription"
// both give 0.
constexpr const char* kProducts = R"({"android": {"iap": {"items": {
    "gems_small": {"id": "store.gems_small"},
    "no_ads": {"id": "store.no_ads", "type": "non_consumable"},
    "no_id": {"type": "consumable"},
    "gems_big": {"id": "store.gems_big", "type": "subscription"}}}}})";

// Every completion the bridge calls.
struct Answers {
    std::vector<std::pair<bool, std::string>> calls;
    // The returned function points back to this object, so it must outlive every purchase it is
    // handed to.
    std::function<void(bool, std::string)> done() {
        return [this](bool success, std::string message) { calls.emplace_back(success, std::move(message)); };
    }
};

class IapBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the tags of warnings and worse, not their text, so tests can count them and see
        // who wrote them. The old sink is restored in TearDown because this one captures the
        // fixture.
        _previousSink =
            engine::log::setSink([this](engine::log::Level level, std::string_view tag, std::string_view) {
                if (level >= engine::log::Level::Warn) warnings.emplace_back(tag);
            });
        // This store notes the id and gives no answer, so a purchase stays open until the test
        // calls answer().
        iap::setStoreForTesting([this](const std::string& id) { asked.push_back(id); });
        iap::init(kProducts);
    }
    void TearDown() override {
        // Drained first, while the fixture and its completions still exist. A result left in the
        // queue would otherwise run during a later test.
        engine::MainThreadQueue::getInstance().drain();
        iap::setStoreForTesting(nullptr);
        iap::setPendingCheckForTesting(nullptr);
        iap::resetForTesting();
        engine::log::setSink(_previousSink);
    }
    // The store's answer from its own thread, handled at the next main-thread turn.
    static void answer(int code) {
        // Only queues the result; the completion runs inside the drain() that follows, on the
        // calling thread.
        iap::receivePurchaseResult(code);
        engine::MainThreadQueue::getInstance().drain();
    }

    std::vector<std::string> asked;
    std::vector<std::string> warnings;
    Answers answers;

private:
    engine::log::Sink _previousSink;
};

TEST_F(IapBridgeTest, TheTableHoldsEveryProductWithAnIdInTheFilesOrder) {
    // Each entry is the store id, a dash and the non-consumable mark. The product without an id is
    // left out and the others keep their order.
    EXPECT_EQ(iap::getProductIds(),
              (std::vector<std::string>{"store.gems_small-0", "store.no_ads-1", "store.gems_big-0"}));
    const iap::Product* noAds = iap::getProductByName("no_ads");
    ASSERT_NE(noAds, nullptr);
    EXPECT_EQ(noAds->id, "store.no_ads");
    EXPECT_EQ(noAds->nonConsumable, 1);
    EXPECT_EQ(noAds->price, 0.0f) << "no details from the store yet";
    EXPECT_EQ(iap::getProductByName("no_id"), nullptr);
    EXPECT_EQ(iap::getProductByName("store.gems_small"), nullptr) << "looked up by name, not store id";
    EXPECT_EQ(warnings, std::vector<std::string>{"IAP"}) << "the product without an id";

    // Text that is no JSON, a list where the items' object is expected, and a root that is no
    // object. Each init() replaces the table, so none of the products from SetUp remain.
    for (const char* broken : {"not json", R"({"android": {"iap": []}})", "[]"}) {
        SCOPED_TRACE(broken);
        iap::init(broken);
        EXPECT_TRUE(iap::getProductIds().empty());
        EXPECT_EQ(iap::getProductByName("gems_small"), nullptr);
        iap::purchase("gems_small", answers.done());
        // A purchase from an empty table still gets its answer, and at once, without a turn of the
        // queue.
        EXPECT_EQ(answers.calls.back(), std::make_pair(false, std::string("try_again_later")));
    }
}

TEST_F(IapBridgeTest, TheTableIsReadFromTheGamesConfigurationWhenNoTextIsGiven) {
    TempSettingsFolder folder;
    // The file has the same layout as the text init() takes, so one reader serves both.
    folder.write("kelvra_config.json", R"({"android": {"iap": {"items": {"pack_a": {"id": "x.a"}}}}})");
    iap::init(nullptr);
    EXPECT_EQ(iap::getProductIds(), std::vector<std::string>{"x.a-0"});
    std::filesystem::remove(folder.dir() + "kelvra_config.json");
    // The file lookup keeps what it found before. It is cleared so that the second init() sees
    // that the file is gone.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    iap::init(nullptr);
    EXPECT_TRUE(iap::getProductIds().empty());
}

TEST_F(IapBridgeTest, OnePurchaseRunsAtATimeAndItsCompletionIsCalledOnce) {
    iap::purchase("gems_small", answers.done());
    EXPECT_EQ(asked, std::vector<std::string>{"store.gems_small"});
    EXPECT_TRUE(answers.calls.empty());

    // Busy, or a name the table lacks: refused at once, the store is not asked.
    iap::purchase("gems_big", answers.done());
    iap::purchase("nothing", answers.done());
    // A refused purchase without a completion must do no harm. It explains why three refusals
    // leave only two answers below.
    iap::purchase("gems_big", nullptr);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(answers.calls, (std::vector<std::pair<bool, std::string>>{{false, "try_again_later"},
                                                                        {false, "try_again_later"}}));
    answers.calls.clear();

    iap::receivePurchaseResult(iap::ResponseCode::OK);
    EXPECT_TRUE(answers.calls.empty()) << "handled on the main thread's next turn";
    engine::MainThreadQueue::getInstance().drain();
    // A repeated result finds no open purchase, as does the update on the next line. Together with
    // the first they must give exactly one completion.
    answer(iap::ResponseCode::OK);
    iap::onPurchaseUpdated(iap::ResponseCode::OK, true);
    EXPECT_EQ(answers.calls, (std::vector<std::pair<bool, std::string>>{{true, "purchase_success"}}));

    // The completion may start the next purchase.
    iap::purchase("gems_small", [this](bool, std::string) { iap::purchase("gems_big", answers.done()); });
    answer(iap::ResponseCode::NO_INTERNET);
    EXPECT_EQ(asked.back(), "store.gems_big");
    answer(iap::ResponseCode::OK);
    EXPECT_EQ(answers.calls.back(), std::make_pair(true, std::string("purchase_success")));
}

TEST_F(IapBridgeTest, AnAnswerFromTheStoresOwnThreadIsHandledOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    iap::purchase("gems_small", [&calledOn](bool, std::string) { calledOn = std::this_thread::get_id(); });
    std::thread store([] { iap::receivePurchaseResult(iap::ResponseCode::OK); });
    store.join();
    // A default thread id stands for no thread, so this shows the completion has not run, although
    // the store's thread has already finished. The join also means `calledOn` is not touched by
    // two threads at once.
    EXPECT_EQ(calledOn, std::thread::id());
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(calledOn, mainThread);
}

TEST_F(IapBridgeTest, TheStoresCodesBecomeMessageKeys) {
    struct Case {
        int code;
        bool success;
        const char* message;
    };
    // 0 and 9 both count as success. 1 and -2 have no message of their own and fall to
    // "purchase_fail".
    for (const Case& c : {Case{0, true, "purchase_success"}, Case{9, true, "purchase_success"},
                          Case{3, false, "billing_unavailable"}, Case{4, false, "item_unavailable"},
                          Case{5, false, "developer_error"}, Case{6, false, "result_error"},
                          Case{10, false, "no_internet"}, Case{11, false, "try_again_later"},
                          Case{1, false, "purchase_fail"}, Case{-2, false, "purchase_fail"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(iap::getMsgFromCode(c.code), c.message);
        answers.calls.clear();
        // The same code also goes through a whole purchase, so the lookup and the completion must
        // agree. Each pass ends its purchase, which leaves the bridge free for the next.
        iap::purchase("gems_small", answers.done());
        answer(c.code);
        EXPECT_EQ(answers.calls, (std::vector<std::pair<bool, std::string>>{{c.success, c.message}}));
    }
}

TEST_F(IapBridgeTest, TheDefaultStoreAnswersBillingUnavailableOnTheNextTurn) {
    // Passing null brings back the built-in store in place of the recording one from SetUp.
    iap::setStoreForTesting(nullptr);
    iap::purchase("gems_small", answers.done());
    // Even this store does not answer from inside purchase(); callers can count on the completion
    // coming later once a purchase was accepted.
    EXPECT_TRUE(answers.calls.empty());
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(answers.calls, (std::vector<std::pair<bool, std::string>>{{false, "billing_unavailable"}}));
    EXPECT_FALSE(iap::getCheckIAP());
}

TEST_F(IapBridgeTest, StoreDetailsFillThePricesAndOpenTheWaitingPurchases) {
    int checks = 0;
    iap::setPendingCheckForTesting([&checks] { ++checks; });
    iap::CheckPending();
    EXPECT_EQ(checks, 0) << "no details yet";

    // A successful code without a list is not enough to open the check for waiting purchases.
    iap::onSkuDetailsResponse(iap::ResponseCode::OK, nullptr);
    iap::CheckPending();
    EXPECT_EQ(checks, 0) << "no details came";

    // One known product, one the table lacks and one broken text. The last two must not keep the
    // first from being applied.
    const std::vector<std::string> details = {
        R"({"productId": "store.gems_small", "price": "$1.99", "price_amount_micros": 1990000,
            "price_currency_code": "USD", "title": "Gems", "description": "A few gems"})",
        R"({"productId": "store.unknown", "price": "$5"})", "not json"};
    iap::onSkuDetailsResponse(iap::ResponseCode::OK, &details);
    const iap::Product* gems = iap::getProductByName("gems_small");
    // The price comes from the amount in millionths: 1990000 / 1000000 = 1.99. The text with the
    // currency sign is kept apart in priceText.
    EXPECT_FLOAT_EQ(gems->price, 1.99f);
    EXPECT_EQ(gems->priceText, "$1.99");
    EXPECT_EQ(gems->currencyCode, "USD");
    EXPECT_EQ(gems->title, "Gems");
    EXPECT_EQ(gems->description, "A few gems");
    iap::CheckPending();
    EXPECT_EQ(checks, 1);

    // A refusal of the details closes the waiting purchases for the run.
    iap::onSkuDetailsResponse(iap::ResponseCode::ERROR, &details);
    iap::CheckPending();
    EXPECT_EQ(checks, 1);
}

// The store's word on a price is shown and reported as it is only when it is a price: a negative,
// endless or absurd amount is shown as 0 with one line.
TEST_F(IapBridgeTest, APriceThatIsNoPriceIsShownAsZeroWithOneLine) {
    // The text is put into the JSON as it stands, so an amount can be a number or a quoted string.
    // 1e400 is beyond the range of a double and is given as a string.
    const struct {
        const char* micros;
        float price;
    } cases[] = {{"-5000000", 0.0f}, {"1e300", 0.0f},       {"\"1e400\"", 0.0f},
                 {"\"-1\"", 0.0f},   {"\"990000\"", 0.99f}, {"0", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.micros);
        warnings.clear();
        const std::vector<std::string> details = {
            std::string(R"({"productId": "store.gems_small", "price_amount_micros": )") + c.micros + "}"};
        iap::onSkuDetailsResponse(iap::ResponseCode::OK, &details);
        EXPECT_FLOAT_EQ(iap::getProductByName("gems_small")->price, c.price);
        // A plain 0 is a valid price and gives no warning; the other zeros do. It also follows the
        // 0.99 case for the same product, so the price must really be overwritten.
        EXPECT_EQ(warnings.size(), c.price == 0.0f && std::string(c.micros) != "0" ? 1u : 0u);
    }
}

TEST_F(IapBridgeTest, TheAttributionReportNamesOnlyProductsTheStoreKnows) {
    std::vector<std::string> lines;
    Analytics::setRecorder([&lines](const std::string& line) { lines.push_back(line); });
    const std::vector<std::string> details = {
        R"({"productId": "store.gems_small", "price_amount_micros": 990000, "price_currency_code": "EUR"})"};
    // Revenue and currency in the report come from these details: 990000 millionths are sent as
    // 0.99.
    iap::onSkuDetailsResponse(iap::ResponseCode::OK, &details);
    Analytics::AppsFlyer::purchased("gems_small");
    Analytics::AppsFlyer::purchased("nothing");
    // The recorder holds a reference to the local `lines`, so it is removed before the test ends.
    Analytics::setRecorder(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{
                         "af_purchase af_revenue=0.99 af_content_id=store.gems_small af_currency=EUR"});
}

TEST_F(IapBridgeTest, TheStoresWordOnEarlierPurchasesIsKeptUntilTheNextStart) {
    EXPECT_FALSE(iap::getCheckIAP());
    // Any of the values 1 and 2 reads as true and 0 as false, with the latest word replacing the
    // one before. The init() at the end clears it although 1 was the last value.
    iap::onPurchasedIAP(2);
    EXPECT_TRUE(iap::getCheckIAP());
    iap::onPurchasedIAP(0);
    EXPECT_FALSE(iap::getCheckIAP());
    iap::onPurchasedIAP(1);
    iap::init(kProducts);
    EXPECT_FALSE(iap::getCheckIAP());
}

class IapBridgeLayersTest : public popups::PopupScene {
protected:
    // The bridge is reset before the scene is taken down, so no purchase is left open while the
    // layers go away.
    void TearDown() override {
        iap::setStoreForTesting(nullptr);
        iap::resetForTesting();
        PopupScene::TearDown();
    }
};

TEST_F(IapBridgeLayersTest, AMessageOnTopIsClosedBeforeTheCompletionRuns) {
    iap::setStoreForTesting([](const std::string&) {});
    iap::init(kProducts);
    std::vector<std::string> seen;
    // Takes the stack at the moment the completion runs, which is what shows whether the message
    // was already closed by then.
    iap::purchase("gems_small", [&seen](bool, std::string) { seen = stack(); });
    layers()->pushLayer(PopupFail::create("try_again_later", false, EventId::NO_EVENT));
    iap::receivePurchaseResult(iap::ResponseCode::OK);
    // No explicit drain here: running a frame handles the queued result.
    frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"InGame"});

    // Any other top stays.
    iap::purchase("gems_small", [&seen](bool, std::string) { seen = stack(); });
    // This layer appears in the stack as "InGame" too. Two entries therefore mean that it was
    // still on top when the completion ran.
    layers()->pushLayer(popups::BattleStandIn::create());
    iap::receivePurchaseResult(iap::ResponseCode::OK);
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"InGame", "InGame"}));
}

}  // namespace
