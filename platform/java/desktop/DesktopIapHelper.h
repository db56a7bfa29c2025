// The desktop version of the store helper "com/kelvra/IapHelper": products and prices from a
// desktop product file, each purchase answered by the player through a dialog the game draws
// (Buy or Cancel), or by a forced answer for tests. It answers through a table of plain-value
// callbacks the game installs (the same work the helper's natives do); never on the caller's turn
// of the frame loop it was asked on, since the callbacks queue to the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/JavaCall.h"

namespace java {

class DesktopIapHelper : public DesktopClass, public std::enable_shared_from_this<DesktopIapHelper> {
public:
    // The store's result codes the desktop store gives (the game's table has the rest).
    static constexpr int kOk = 0;
    static constexpr int kUserCanceled = 1;
    static constexpr int kBillingUnavailable = 3;
    static constexpr int kItemUnavailable = 4;

    // What the helper tells the game, as the natives of the class would.
    struct Answers {
        std::function<void(int code, std::optional<std::vector<std::string>> details)> skuDetails;
        std::function<void(int code)> purchaseUpdated;
        std::function<void(std::string productId)> purchasePending;
        std::function<void(int flag)> purchasedIAP;
    };
    // One product of the product file, as the dialog shows it.
    struct Offer {
        std::string productId;
        std::string title;
        std::string description;
        std::string priceText;  // the formatted price, e.g. "$0.99"
        long long priceMicros = 0;
        std::string currencyCode;
    };
    // Shows the offer and calls `answer(true)` for Buy, `answer(false)` for Cancel, once. An answer
    // that comes after the helper is gone is dropped.
    using AskPlayer = std::function<void(const Offer& offer, std::function<void(bool buy)> answer)>;

    // Reads the product file's text ({"products": {"<store id>": {"title", "description", "price",
    // "price_amount_micros", "price_currency_code"}}}); false, with a log line naming `source`,
    // when it is not such a file (the store then sells nothing).
    bool loadProducts(const std::string& text, const char* source);
    void setAnswers(Answers answers) { _answers = std::move(answers); }
    // Every purchase gets `code` at once, without a dialog; none: the player is asked.
    void setForcedAnswer(std::optional<int> code) { _forced = code; }
    void setAskPlayer(AskPlayer ask) { _ask = std::move(ask); }

    // "init", "purchase" and "CheckPending", with the class's signatures.
    JavaValue callStatic(const std::string& method, const std::string& signature,
                         const JavaArgs& args) override;

    const std::vector<Offer>& offers() const { return _offers; }

    // The code of an answer name of `--store-answer`: a store code's name ("ok", "user_canceled",
    // "billing_unavailable", "item_unavailable", "developer_error", "error", "item_already_owned",
    // "no_internet", "try_again_later") or its number from 0 to 99; none for anything else.
    static std::optional<int> answerCode(const std::string& name);
    // The names answerCode knows, comma-separated (for the command's help).
    static const char* answerNames();

    // Whether this desktop completed a purchase before (kept in the settings file).
    static bool boughtBefore();
    static constexpr const char* kBoughtBeforeKey = "desktop_store_bought_before";

private:
    void init(const std::vector<std::string>& productIds);
    void purchase(const std::string& productId);
    void finish(int code);
    const Offer* offer(const std::string& productId) const;

    std::vector<Offer> _offers;
    Answers _answers;
    std::optional<int> _forced;
    AskPlayer _ask;
};

}  // namespace java
