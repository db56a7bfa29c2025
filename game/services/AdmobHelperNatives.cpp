/*
 * Carries the advertising helper's answers from Java to the game's bridge. An exported JNI
 * function drops its environment and class and hands the plain numbers to the matching function in
 * the natives namespace, which queues a call to the bridge for the main thread. That hop keeps the
 * bridge's unlocked state on one thread, whichever thread the helper answers from. The desktop
 * helper is given callbacks that enter through the same exported functions, so both platforms
 * share one path from there on.
 */
#include "game/services/AdmobHelperNatives.h"

#include <com_kelvra_AdmobHelper.h>

#include <functional>
#include <utility>

#include "game/services/AdsBridge.h"
#include "platform/engine/MainThreadQueue.h"

namespace kelvra::admob::natives {

namespace {
// The caller gets control back once the work is queued, without waiting for it to run. Work passed
// here must therefore capture by value, as the lambdas below do: the arguments of the native call
// are gone by the time it runs.
void onMainThread(std::function<void()> work) {
    engine::MainThreadQueue::getInstance().post(std::move(work));
}
}  // namespace

void initialized() {
    onMainThread([] { onInitialized(); });
}

void bannerLoaded(int result) {
    // Success is exactly 1; a 0, a -1 or any other code reaches the bridge as false.
    onMainThread([result] { onBannerLoaded(result == 1); });
}

void quitBannerLoaded(int result) {
    onMainThread([result] { onQuitBannerLoaded(result == 1); });
}

void interstitialLoaded(int slot, int result) {
    onMainThread([slot, result] { onInterstititalLoaded(slot, result == 1); });
}

void interstitialClosed(int slot) {
    onMainThread([slot] { onInterstitialClosed(slot); });
}

void rewardedLoaded(int slot, int result) {
    onMainThread([slot, result] { onRewardedLoaded(slot, result == 1); });
}

void rewardedClosed(int slot, int reward) {
    // The number is passed on unjudged: the bridge compares it with 1.0f, and a small int such as
    // 1 converts to float exactly, so the equality test is reliable.
    onMainThread([slot, reward] { onRewardedClosed(slot, static_cast<float>(reward)); });
}

java::DesktopAdmobHelper::Answers desktopAnswers() {
    java::DesktopAdmobHelper::Answers answers;
    // Null stands in for the environment and the class, which works only while the exported
    // functions leave both unused. A native that starts to use either one needs another way in
    // from the desktop.
    answers.initialized = [] { Java_com_kelvra_AdmobHelper_nativeOnInitialized(nullptr, nullptr); };
    answers.bannerLoaded = [](int result) {
        Java_com_kelvra_AdmobHelper_nativeOnBannerLoaded(nullptr, nullptr, result);
    };
    answers.quitBannerLoaded = [](int result) {
        Java_com_kelvra_AdmobHelper_nativeOnQuitBannerLoaded(nullptr, nullptr, result);
    };
    answers.interstitialLoaded = [](int slot, int result) {
        Java_com_kelvra_AdmobHelper_nativeOnInterstitialLoaded(nullptr, nullptr, slot, result);
    };
    answers.interstitialClosed = [](int slot) {
        Java_com_kelvra_AdmobHelper_nativeOnInterstitialClosed(nullptr, nullptr, slot);
    };
    answers.rewardedLoaded = [](int slot, int result) {
        Java_com_kelvra_AdmobHelper_nativeOnRewardedLoaded(nullptr, nullptr, slot, result);
    };
    // Both values are plain ints, slot first and reward second; swapping them would still compile,
    // and would report a close for the wrong slot.
    answers.rewardedClosed = [](int slot, int reward) {
        Java_com_kelvra_AdmobHelper_nativeOnRewardedClosed(nullptr, nullptr, slot, reward);
    };
    return answers;
}

}  // namespace kelvra::admob::natives

// Called by the advertising helper on its own thread (and by the desktop helper on the main thread);
// the environment and class are not used.

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_AdmobHelper_nativeOnInitialized(JNIEnv*, jclass) {
    kelvra::admob::natives::initialized();
}

// JNI finds a native by this exact name, made of the package, class and method joined by
// underscores. Renaming it, or changing its parameters, has to go together with the Java
// declaration.
extern "C" JNIEXPORT void JNICALL Java_com_kelvra_AdmobHelper_nativeOnBannerLoaded(JNIEnv*, jclass,
                                                                                   jint result) {
    kelvra::admob::natives::bannerLoaded(result);
}

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_AdmobHelper_nativeOnQuitBannerLoaded(JNIEnv*, jclass,
                                                                                       jint result) {
    kelvra::admob::natives::quitBannerLoaded(result);
}

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_AdmobHelper_nativeOnInterstitialLoaded(JNIEnv*, jclass,
                                                                                         jint slot,
                                                                                         jint result) {
    kelvra::admob::natives::interstitialLoaded(slot, result);
}

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_AdmobHelper_nativeOnInterstitialClosed(JNIEnv*, jclass,
                                                                                         jint slot) {
    kelvra::admob::natives::interstitialClosed(slot);
}

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_AdmobHelper_nativeOnRewardedLoaded(JNIEnv*, jclass,
                                                                                     jint slot, jint result) {
    kelvra::admob::natives::rewardedLoaded(slot, result);
}

extern "C" JNIEXPORT void JNICALL Java_com_kelvra_AdmobHelper_nativeOnRewardedClosed(JNIEnv*, jclass,
                                                                                     jint slot, jint reward) {
    kelvra::admob::natives::rewardedClosed(slot, reward);
}
