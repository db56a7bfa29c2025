// The natives of com.kelvra.KSDKHelper (declarations/com/kelvra/KSDKHelper.java), exactly as
// `javac -h` writes them, until the build generates this header from the Java file itself.
#pragma once

#include <jni.h>

#ifdef __cplusplus
extern "C" {
#endif

// (II)V
JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeAddRewardPNDay(JNIEnv*, jclass, jint, jint);
// (I)V
JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeAddRewardPNWeekend(JNIEnv*, jclass, jint);
// (I)V
JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeAddRewardPNHour(JNIEnv*, jclass, jint);
// (I)V
JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeAddRewardPN(JNIEnv*, jclass, jint);
// ()V
JNIEXPORT void JNICALL Java_com_kelvra_KSDKHelper_nativeResetTime(JNIEnv*, jclass);

#ifdef __cplusplus
}
#endif
