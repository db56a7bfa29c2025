// The natives com.kelvra.KSDKHelper calls on its own threads: an opened notification's reward and
// the change of day. Each queues its work to the main thread and returns; the desktop version calls
// them the same way, with no JNI environment.
#include <com_kelvra_KSDKHelper.h>
#include "game/app/EventManager.h"
#include "game/meta/PNManager.h"
#include "platform/engine/MainThreadQueue.h"

namespace {

void onMainThread(std::function<void()> work) {
    engine::MainThreadQueue::getInstance().post(std::move(work));
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeAddRewardPNDay(JNIEnv*, jclass, jint requestCode,
                                                                       jint day) {
    const int code = requestCode;
    const int dayNumber = day;
    onMainThread([code, dayNumber] { PNManager::getInstance()->GetRewardPNDay(code, dayNumber); });
}

JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeAddRewardPNWeekend(JNIEnv*, jclass,
                                                                           jint requestCode) {
    const int code = requestCode;
    onMainThread([code] { PNManager::getInstance()->GetRewardPNWeekend(code); });
}

JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeAddRewardPNHour(JNIEnv*, jclass, jint requestCode) {
    const int code = requestCode;
    onMainThread([code] { PNManager::getInstance()->GetRewardPNHour(code); });
}

JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeAddRewardPN(JNIEnv*, jclass, jint requestCode) {
    const int code = requestCode;
    onMainThread([code] { PNManager::getInstance()->GetRewardPN(code); });
}

JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeResetTime(JNIEnv*, jclass) {
    onMainThread([] { EventManager::_singleton->sendEvent(EventId::DAILY_RESET, nullptr); });
}

}  // extern "C"
