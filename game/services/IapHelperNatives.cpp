/*
 * Carries the store's answers from the Java helper's thread to the purchase bridge on the main
 * thread. Each exported native turns its arguments into plain C++ values and hands them to the
 * matching function in the natives namespace, which a caller without a Java VM can use directly.
 * Three of those functions post a closure that owns its data; the purchase result goes through the
 * bridge's own queueing entry instead.
 */
#include "game/services/IapHelperNatives.h"

#include <com_kelvra_IapHelper.h>

#include <utility>

#include "game/services/IapBridge.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/JavaStrings.h"

namespace kelvra::iap::natives {

// The optional keeps "the store sent no list" apart from an empty list: without a value the bridge
// gets a null pointer. Otherwise the pointer leads into the closure's own list, so it is good only
// while the queued call runs.
void skuDetailsResponse(int code, std::optional<std::vector<std::string>> details) {
    engine::MainThreadQueue::getInstance().post(
        [code, details = std::move(details)] { onSkuDetailsResponse(code, details ? &*details : nullptr); });
}

// Not posted here, since a second post around a function that already queues would put the answer
// one more trip through the queue later.
void purchaseUpdated(int code) {
    receivePurchaseResult(code);  // queues onPurchaseUpdated with the success worked out now
}

void purchasePending(std::string productId) {
    engine::MainThreadQueue::getInstance().post(
        [productId = std::move(productId)] { onPurchasePending(productId); });
}

void purchasedIAP(int flag) {
    engine::MainThreadQueue::getInstance().post([flag] { onPurchasedIAP(flag); });
}

}  // namespace kelvra::iap::natives

// Called by the store helper on its own thread. The Java values become C++ values here, before
// the work is queued: the references are only valid during the call.

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_IapHelper_nativeOnSkuDetailsResponse(JNIEnv* env, jclass,
                                                                                       jint code,
                                                                                       jobjectArray details) {
    std::optional<std::vector<std::string>> texts;
    // A null array skips the conversion and leaves the optional without a value, which is how "no
    // details" travels on to onSkuDetailsResponse.
    if (details != nullptr) texts = java::fromJavaStrings(env, details);
    kelvra::iap::natives::skuDetailsResponse(code, std::move(texts));
}

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_IapHelper_nativeOnPurchaseUpdated(JNIEnv*, jclass,
                                                                                    jint code) {
    kelvra::iap::natives::purchaseUpdated(code);
}

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_IapHelper_nativeOnPurchasePending(JNIEnv* env, jclass,
                                                                                    jstring productId) {
    kelvra::iap::natives::purchasePending(java::fromJavaString(env, productId));
}

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_IapHelper_nativeOnPurchasedIAP(JNIEnv*, jclass, jint flag) {
    kelvra::iap::natives::purchasedIAP(flag);
}
