// The game's store purchases (the namespace kelvra::iap): the product table of kelvra_config.json,
// one purchase at a time with its completion, the store's result codes turned into message keys, and
// purchases that completed outside a purchase flow handed to the shop. The bridge grants nothing
// itself. The store is the helper class "com/kelvra/IapHelper" (over JNI on a phone, its desktop
// version on a desktop that registered one); with neither, every purchase is answered on a later
// main-thread turn with the store's "billing unavailable" code, the answer a phone without billing
// gives.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelvra::iap {

// One store product of the configuration, with the details the store reports (empty until then).
struct Product {
    std::string name;         // the shop's pack name, the key of the table
    std::string id;           // the store's product id
    int nonConsumable = 0;    // 1 for "type": "non_consumable"
    std::string title;        // from the store
    std::string description;  // from the store
    float price = 0.0f;       // in currencyCode, from the store
    std::string priceText;    // the store's formatted price
    std::string currencyCode;
};

// The store's result codes for a purchase: 0 and 9 are successes.
namespace ResponseCode {
constexpr int OK = 0;
constexpr int BILLING_UNAVAILABLE = 3;
constexpr int ITEM_UNAVAILABLE = 4;
constexpr int DEVELOPER_ERROR = 5;
constexpr int ERROR = 6;
constexpr int ITEM_ALREADY_OWNED = 9;
constexpr int NO_INTERNET = 10;
constexpr int TRY_AGAIN_LATER = 11;
}  // namespace ResponseCode

// Start-up, once: reads the table from `json`, or from kelvra_config.json when null.
void init(const char* json);
// Buys the product called `name`. `done(success, message key)` is called exactly once: at once with
// (false, "try_again_later") while another purchase runs or for a name not in the table, otherwise
// when the store answers, on the main thread.
void purchase(const std::string& name, std::function<void(bool, std::string)> done);
// Whether a purchase waits for the store's answer.
bool isPurchaseInProgress();
// The table's product of that name; null when none.
const Product* getProductByName(const std::string& name);
// Asks the store for purchases waiting to be granted (once its details have arrived).
void CheckPending();
// Whether the store reported that this account bought something before.
bool getCheckIAP();
// "purchase_success" for 0 and 9, else the failure's message key ("billing_unavailable", ...).
std::string getMsgFromCode(int code);
// Ends the purchase in progress with the store's code (main thread); nothing when none runs.
void onPurchaseUpdated(int code, bool success);

// The store's answers. A purchase result may come from any thread: it is queued to the main thread
// as onPurchaseUpdated. The others run on the main thread (the store side queues them there).
void receivePurchaseResult(int code);
// The store's details of the products, one JSON text each ("productId", "price",
// "price_amount_micros", "price_currency_code", "title", "description"); `details` null when the
// store sent none. A code other than 0 or no details leaves the prices empty for the run.
void onSkuDetailsResponse(int code, const std::vector<std::string>* details);
// A purchase of the store product `productId` that completed while nobody waited for it: the shop
// grants it. An id not in the table is ignored.
void onPurchasePending(const std::string& productId);
// The store's word on whether this account bought something before (flag not 0).
void onPurchasedIAP(int flag);

// The product list handed to the store: "<id>-1" for a non-consumable product, "<id>-0" otherwise,
// in the configuration's order.
const std::vector<std::string>& getProductIds();

// The store side the bridge talks to: given a product id when a purchase starts. The default is the
// helper class's "purchase", or, when nothing serves the class, ResponseCode::BILLING_UNAVAILABLE
// through onPurchaseUpdated on the next main-thread turn.
// Tests install their own store; an empty function restores the default.
void setStoreForTesting(std::function<void(const std::string& productId)> store);
// What the store does when asked for waiting purchases (CheckPending). The default is the helper
// class's "CheckPending". An empty function restores it.
void setPendingCheckForTesting(std::function<void()> check);
// Forgets the table and any purchase in progress (tests, and a second init).
void resetForTesting();

}  // namespace kelvra::iap
