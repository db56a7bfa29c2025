#include "game/services/IapBridge.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "game/app/BaseLayer.h"
#include "game/app/JSONParser.h"
#include "game/app/LayerManager.h"
#include "game/meta/ShopManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/JavaCall.h"

namespace kelvra::iap {
namespace {

constexpr const char* kTag = "IAP";
constexpr const char* kConfigFile = "kelvra_config.json";
constexpr const char* kHelperClass = "com/kelvra/IapHelper";
// The largest price a product can have, in its currency's units (the dearest store prices are far
// below it in every currency).
constexpr double kMaxPrice = 1.0e9;

// What the store has told us about the products.
enum RequestStatus { NO_DETAILS = 0, DETAILS_REQUESTED = 1, DETAILS_RECEIVED = 2 };

// The table never grows after init, so pointers into it stay valid for the run.
std::unordered_map<std::string, Product> _productMap;
std::vector<std::string> _productIds;
int _requestStatus = NO_DETAILS;
Product* _currentProduct = nullptr;
std::function<void(bool, std::string)> _purchaseCallback;
bool checkPurchasedIAP = false;

std::function<void(const std::string&)> testStore;
std::function<void()> testPendingCheck;

// The store of a build without billing: every purchase fails as on a phone without the service.
void unavailableStore(const std::string&) {
    receivePurchaseResult(ResponseCode::BILLING_UNAVAILABLE);
}

// The helper class answers through nativeOnPurchaseUpdated; with no store at all the purchase must
// still end, or the shop would wait for it for the whole run.
void askStoreToBuy(const std::string& productId) {
    if (testStore) {
        testStore(productId);
    } else if (java::isClassServed(kHelperClass)) {
        // A helper that could not be called, or threw, started no purchase and will not answer;
        // and a later answer must not end a purchase it was never about.
        if (!java::callStaticVoidReturned(kHelperClass, "purchase", "(Ljava/lang/String;)V",
                                          {java::JavaValue::ofString(productId)})) {
            LOG_WARN(kTag, "the store helper did not take the purchase of %s", productId.c_str());
            unavailableStore(productId);
        }
    } else {
        unavailableStore(productId);
    }
}

Product* productWithId(const std::string& id) {
    for (auto& [name, product] : _productMap) {
        if (product.id == id) return &product;
    }
    return nullptr;
}

std::string memberString(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString()
                                                                    : std::string();
}

// Fills the table from the configuration text; entries that cannot be read are left out.
void readTable(const std::string& text, const char* source) {
    rapidjson::Document document;
    if (!JSONParser::parseDocument(text, document, source) || !document.IsObject()) {
        LOG_WARN(kTag, "%s is not a JSON object; no product can be bought", source);
        return;
    }
    const rapidjson::Value* items = &document;
    for (const char* key : {"android", "iap", "items"}) {
        auto member = items->FindMember(key);
        if (member == items->MemberEnd() || !member->value.IsObject()) {
            LOG_WARN(kTag, "%s has no \"android\" -> \"iap\" -> \"items\" object; no product can be bought",
                     source);
            return;
        }
        items = &member->value;
    }
    for (auto entry = items->MemberBegin(); entry != items->MemberEnd(); ++entry) {
        const std::string name = entry->name.GetString();
        const std::string id = entry->value.IsObject() ? memberString(entry->value, "id") : std::string();
        if (id.empty()) {
            LOG_WARN(kTag, "%s: product \"%s\" has no \"id\"; left out", source, name.c_str());
            continue;
        }
        if (_productMap.count(name) != 0) continue;  // a repeated name keeps its first entry
        Product product;
        product.name = name;
        product.id = id;
        product.nonConsumable = memberString(entry->value, "type") == "non_consumable" ? 1 : 0;
        _productIds.push_back(product.id + "-" + std::to_string(product.nonConsumable));
        _productMap.emplace(name, std::move(product));
    }
}

}  // namespace

void init(const char* json) {
    resetForTesting();
    if (json != nullptr) {
        readTable(json, "the store's product text");
    } else {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string path = files->fullPathForFilename(kConfigFile);
        if (path.empty()) {
            LOG_WARN(kTag, "no file %s; no product can be bought", kConfigFile);
        } else {
            readTable(files->getStringFromFile(path), kConfigFile);
        }
    }
    // The store is handed the product list here and answers with the details later.
    _requestStatus = DETAILS_REQUESTED;
    java::callStaticVoid(kHelperClass, "init", "([Ljava/lang/String;)V",
                         {java::JavaValue::ofStrings(_productIds)});
}

void purchase(const std::string& name, std::function<void(bool, std::string)> done) {
    auto found = _productMap.find(name);
    if (_currentProduct != nullptr || found == _productMap.end()) {
        if (done) done(false, "try_again_later");
        return;
    }
    _currentProduct = &found->second;
    _purchaseCallback = std::move(done);
    askStoreToBuy(found->second.id);
}

bool isPurchaseInProgress() {
    return _currentProduct != nullptr;
}

const Product* getProductByName(const std::string& name) {
    auto found = _productMap.find(name);
    return found == _productMap.end() ? nullptr : &found->second;
}

void CheckPending() {
    // Until the store has described its products it cannot be asked what waits.
    if (_requestStatus != DETAILS_RECEIVED) return;
    if (testPendingCheck) {
        testPendingCheck();
    } else {
        java::callStaticVoid(kHelperClass, "CheckPending", "()V");
    }
}

bool getCheckIAP() {
    return checkPurchasedIAP;
}

std::string getMsgFromCode(int code) {
    switch (code) {
        case ResponseCode::OK:
        case ResponseCode::ITEM_ALREADY_OWNED:
            return "purchase_success";
        case ResponseCode::BILLING_UNAVAILABLE:
            return "billing_unavailable";
        case ResponseCode::ITEM_UNAVAILABLE:
            return "item_unavailable";
        case ResponseCode::DEVELOPER_ERROR:
            return "developer_error";
        case ResponseCode::ERROR:
            return "result_error";
        case ResponseCode::NO_INTERNET:
            return "no_internet";
        case ResponseCode::TRY_AGAIN_LATER:
            return "try_again_later";
        default:
            return "purchase_fail";
    }
}

void onPurchaseUpdated(int code, bool success) {
    if (_currentProduct == nullptr) return;
    // A message left open from before the purchase would sit over what the answer shows.
    LayerManager* layers = LayerManager::getInstance();
    BaseLayer* top = layers->getTopLayer();
    if (top != nullptr && top->getSceneName() == "PopupFail") layers->popLayer();
    _currentProduct = nullptr;
    // Taken before the call: the completion may start the next purchase, and a second answer to this
    // one must find nothing to call.
    std::function<void(bool, std::string)> done = std::move(_purchaseCallback);
    _purchaseCallback = nullptr;
    if (done) done(success, success ? std::string("purchase_success") : getMsgFromCode(code));
}

void receivePurchaseResult(int code) {
    const bool success = code == ResponseCode::OK || code == ResponseCode::ITEM_ALREADY_OWNED;
    engine::MainThreadQueue::getInstance().post([code, success] { onPurchaseUpdated(code, success); });
}

void onSkuDetailsResponse(int code, const std::vector<std::string>* details) {
    if (code != ResponseCode::OK || details == nullptr) {
        _requestStatus = NO_DETAILS;
        return;
    }
    for (const std::string& text : *details) {
        rapidjson::Document document;
        if (!JSONParser::parseDocument(text, document, "a product's store details") || !document.IsObject()) {
            LOG_WARN(kTag, "a product's store details are not a JSON object; skipped");
            continue;
        }
        Product* product = productWithId(memberString(document, "productId"));
        if (product == nullptr) continue;
        product->priceText = memberString(document, "price");
        auto micros = document.FindMember("price_amount_micros");
        double price = 0.0;
        if (micros != document.MemberEnd() && micros->value.IsNumber()) {
            price = micros->value.GetDouble() / 1000000.0;
        } else if (micros != document.MemberEnd() && micros->value.IsString()) {
            price = std::strtod(micros->value.GetString(), nullptr) / 1000000.0;
        }
        // The shop shows and reports this amount: a negative, endless or absurd one is no price.
        if (!(price >= 0.0 && price <= kMaxPrice)) {
            LOG_WARN(kTag, "the store's details of %s give the price %g; shown as 0", product->id.c_str(),
                     price);
            price = 0.0;
        }
        product->price = static_cast<float>(price);
        product->currencyCode = memberString(document, "price_currency_code");
        product->title = memberString(document, "title");
        product->description = memberString(document, "description");
    }
    _requestStatus = DETAILS_RECEIVED;
}

void onPurchasePending(const std::string& productId) {
    const Product* product = productWithId(productId);
    if (product == nullptr) {
        LOG_WARN(kTag, "a waiting purchase of unknown product \"%s\" is ignored", productId.c_str());
        return;
    }
    ShopManager::getInstance()->PendingPack(product->name);
}

void onPurchasedIAP(int flag) {
    checkPurchasedIAP = flag != 0;
}

const std::vector<std::string>& getProductIds() {
    return _productIds;
}

void setStoreForTesting(std::function<void(const std::string& productId)> store) {
    testStore = std::move(store);
}

void setPendingCheckForTesting(std::function<void()> check) {
    testPendingCheck = std::move(check);
}

void resetForTesting() {
    _productMap.clear();
    _productIds.clear();
    _requestStatus = NO_DETAILS;
    _currentProduct = nullptr;
    _purchaseCallback = nullptr;
    checkPurchasedIAP = false;
}

}  // namespace kelvra::iap
