/*
 * Plays the part of an app store on a desktop: a JSON product file gives the offers, and calls
 * arrive by Java name and signature through callStatic. An init call reports the details of the
 * products it knows, then whether something was bought before. A purchase call settles on a code
 * from the forced answer, the product list or the player, and finish hands that code to the game.
 * The product file has to be loaded before init, or the details go out as an empty list. The
 * offers live in one vector, and the bought-before flag lives in the settings, so it outlasts the
 * process.
 */
#include "platform/java/desktop/DesktopIapHelper.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"

namespace java {
namespace {

constexpr const char* kTag = "STORE";

struct NamedCode {
    const char* name;
    int code;
};
// answerCode searches this table by name, and answerNames repeats the names by hand, so a new row
// needs its name added there too.
constexpr NamedCode kCodes[] = {{"ok", 0},
                                {"user_canceled", 1},
                                {"billing_unavailable", 3},
                                {"item_unavailable", 4},
                                {"developer_error", 5},
                                {"error", 6},
                                {"item_already_owned", 9},
                                {"no_internet", 10},
                                {"try_again_later", 11}};

// A missing field and one that is not a string both give an empty text, so a product with
// incomplete details is still sold.
std::string member(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

// The store's details of one product, as the billing client writes them.
std::string detailsJson(const DesktopIapHelper::Offer& offer) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("productId");
    out.String(offer.productId.c_str());
    out.Key("price");
    out.String(offer.priceText.c_str());
    out.Key("price_amount_micros");
    // The amount is in millionths of the currency unit and stays an integer: a price of 0.99 is
    // written as 990000.
    out.Int64(offer.priceMicros);
    out.Key("price_currency_code");
    out.String(offer.currencyCode.c_str());
    out.Key("title");
    out.String(offer.title.c_str());
    out.Key("description");
    out.String(offer.description.c_str());
    out.EndObject();
    return buffer.GetString();
}

}  // namespace

bool DesktopIapHelper::loadProducts(const std::string& text, const char* source) {
    // The old offers go before the parse, so a failed load leaves an empty store and not the
    // previous products.
    _offers.clear();
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        LOG_WARN(kTag, "%s is not a JSON object; the desktop store sells nothing", source);
        return false;
    }
    auto products = document.FindMember("products");
    if (products == document.MemberEnd() || !products->value.IsObject()) {
        LOG_WARN(kTag, "%s has no \"products\" object; the desktop store sells nothing", source);
        return false;
    }
    for (auto entry = products->value.MemberBegin(); entry != products->value.MemberEnd(); ++entry) {
        const rapidjson::Value& fields = entry->value;
        if (!fields.IsObject()) {
            LOG_WARN(kTag, "%s: product \"%s\" is not an object; left out", source, entry->name.GetString());
            // One bad entry costs only itself; the products after it are still read.
            continue;
        }
        Offer offer;
        offer.productId = entry->name.GetString();
        offer.title = member(fields, "title");
        offer.description = member(fields, "description");
        offer.priceText = member(fields, "price");
        offer.currencyCode = member(fields, "price_currency_code");
        auto micros = fields.FindMember("price_amount_micros");
        // A fraction, a text or a negative number fails this test, and the amount then stays at
        // its default of 0.
        if (micros != fields.MemberEnd() && micros->value.IsInt64() && micros->value.GetInt64() >= 0) {
            offer.priceMicros = micros->value.GetInt64();
        }
        _offers.push_back(std::move(offer));
    }
    return true;
}

JavaValue DesktopIapHelper::callStatic(const std::string& method, const std::string& signature,
                                       const JavaArgs& args) {
    // Name, signature, argument count and argument kind must all match; a call that differs in one
    // of them falls through to the warning and does nothing.
    if (method == "init" && signature == "([Ljava/lang/String;)V" && args.size() == 1 &&
        args[0].kind == JavaValue::Kind::StringArray) {
        init(args[0].texts);
    } else if (method == "purchase" && signature == "(Ljava/lang/String;)V" && args.size() == 1 &&
               args[0].kind == JavaValue::Kind::String) {
        purchase(args[0].text);
    } else if (method == "CheckPending" && signature == "()V") {
        // Every desktop purchase is answered while the game waits for it: none is ever left waiting.
    } else {
        LOG_WARN(kTag, "the desktop store has no method %s%s", method.c_str(), signature.c_str());
    }
    return {};
}

void DesktopIapHelper::init(const std::vector<std::string>& productIds) {
    // The list gives "<store id>-0" or "-1"; the details are of the products this file sells.
    std::vector<std::string> details;
    for (const std::string& entry : productIds) {
        // The last dash is the one that counts, so an id may hold dashes itself: "gem-pack-1" is
        // looked up as "gem-pack". An entry without a dash is looked up whole.
        const size_t dash = entry.rfind('-');
        const Offer* found = offer(dash == std::string::npos ? entry : entry.substr(0, dash));
        // Ids the product file lacks are passed over without a log line, and the result is still
        // reported as kOk.
        if (found != nullptr) details.push_back(detailsJson(*found));
    }
    if (_answers.skuDetails) _answers.skuDetails(kOk, std::move(details));
    if (_answers.purchasedIAP) _answers.purchasedIAP(boughtBefore() ? 1 : 0);
}

void DesktopIapHelper::purchase(const std::string& productId) {
    // The forced code is tested before the product lookup, so it also answers for a product the
    // file does not sell. A forced 0 counts as a real purchase and sets the bought-before flag.
    if (_forced) {
        finish(*_forced);
        return;
    }
    const Offer* found = offer(productId);
    if (found == nullptr) {
        LOG_WARN(kTag, "the desktop product file does not sell %s", productId.c_str());
        finish(kItemUnavailable);
        return;
    }
    if (!_ask) {
        finish(kBillingUnavailable);  // nobody to ask: as a phone without billing
        return;
    }
    // The dialog can outlast the helper, so it holds only a weak pointer. This needs the helper to
    // be owned by a shared_ptr; without one the pointer is empty and the player's answer is
    // dropped.
    std::weak_ptr<DesktopIapHelper> self = weak_from_this();
    // The offer passed here is a reference into _offers, valid until the next loadProducts; a
    // dialog that needs it longer has to copy it.
    _ask(*found, [self](bool buy) {
        if (auto helper = self.lock()) helper->finish(buy ? kOk : kUserCanceled);
    });
}

void DesktopIapHelper::finish(int code) {
    // The flag is set before the game hears of the purchase, so a callback that asks boughtBefore
    // already gets true.
    if (code == kOk) engine::UserDefault::getInstance()->setBoolForKey(kBoughtBeforeKey, true);
    if (_answers.purchaseUpdated) _answers.purchaseUpdated(code);
}

// The pointer leads into _offers and is null for an unknown id. If the file names a product twice,
// the first one wins.
const DesktopIapHelper::Offer* DesktopIapHelper::offer(const std::string& productId) const {
    for (const Offer& candidate : _offers) {
        if (candidate.productId == productId) return &candidate;
    }
    return nullptr;
}

std::optional<int> DesktopIapHelper::answerCode(const std::string& name) {
    for (const NamedCode& known : kCodes) {
        if (name == known.name) return known.code;
    }
    // Two digits at most keep the number within 0 to 99: "7" and "07" both give 7, while "100",
    // "-1" and an empty text give no code.
    if (!name.empty() && name.size() <= 2 && name.find_first_not_of("0123456789") == std::string::npos) {
        return std::atoi(name.c_str());
    }
    return std::nullopt;
}

const char* DesktopIapHelper::answerNames() {
    return "ok, user_canceled, billing_unavailable, item_unavailable, developer_error, error, "
           "item_already_owned, no_internet, try_again_later, or a code from 0 to 99";
}

bool DesktopIapHelper::boughtBefore() {
    return engine::UserDefault::getInstance()->getBoolForKey(kBoughtBeforeKey, false);
}

}  // namespace java
