// The one Java VM of the JVM test program (made in its main) and what the JVM printed about
// misused JNI (-Xcheck:jni), so a test can show that its calls left nothing to complain about.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace java_test {

JavaVM* vm();
// The environment of the main thread (the VM's creator).
JNIEnv* mainEnv();
// Lines the VM printed that warn of misused JNI since the last clear.
std::vector<std::string> jniWarnings();
void clearJniWarnings();

}  // namespace java_test
