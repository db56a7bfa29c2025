// The shared library's own translation unit: the Android activity loads libquiverline.so, whose
// native start hook lives in the game's application frame. The VM calls JNI_OnLoad here first, on
// the loading thread (the one whose class loader knows the application's classes): the Java side
// is set up there, before any static call of the game goes to Java.
#include <jni.h>

#include "platform/java/JniSide.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return java::onLibraryLoaded(vm);
}
