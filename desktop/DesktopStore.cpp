/*
 * Builds one store helper, fills it and registers it under a Java class name. A purchase made
 * through it is settled by the forced answer or by the player in the dialog, and the outcome comes
 * back through the callbacks set here into the bridge's entry points.
 */
#include "desktop/DesktopStore.h"

#include <memory>
#include <string>
#include <utility>

#include "desktop/StoreDialog.h"
#include "game/services/IapBridge.h"
#include "game/services/IapHelperNatives.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/java/JavaCall.h"
#include "platform/java/desktop/DesktopIapHelper.h"

namespace desktop_store {

void install(std::optional<int> forcedAnswer) {
    auto store = std::make_shared<java::DesktopIapHelper>();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kProductFile);
    // An empty path means the lookup found no file. The store is still registered, only without
    // products, so start-up carries on.
    if (path.empty()) {
        LOG_WARN("STORE", "no file %s; the desktop store sells nothing", kProductFile);
    } else {
        store->loadProducts(files->getStringFromFile(path), kProductFile);
    }
    java::DesktopIapHelper::Answers answers;
    answers.skuDetails = [](int code, std::optional<std::vector<std::string>> details) {
        kelvra::iap::natives::skuDetailsResponse(code, std::move(details));
    };
    answers.purchaseUpdated = [](int code) { kelvra::iap::natives::purchaseUpdated(code); };
    answers.purchasePending = [](std::string productId) {
        kelvra::iap::natives::purchasePending(std::move(productId));
    };
    // Answered on the spot: the store is asked during start-up, on the main thread, and the start
    // screen asks the question before the first frame.
    answers.purchasedIAP = [](int flag) { kelvra::iap::onPurchasedIAP(flag); };
    store->setAnswers(std::move(answers));
    store->setForcedAnswer(forcedAnswer);
    store->setAskPlayer([](const java::DesktopIapHelper::Offer& offer, std::function<void(bool)> answer) {
        StoreDialog::ask(offer, std::move(answer));
    });
    // Comes last, once products, callbacks and the player prompt are in place, because from here
    // the store can be reached by name.
    java::registerDesktopClass("com/kelvra/IapHelper", std::move(store));
}

}  // namespace desktop_store
