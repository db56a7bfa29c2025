// The Java side over a real Java VM: static calls into the helper classes from any thread of the
// game. How it stays safe with a VM it does not own:
// - Each call takes the JNIEnv of the calling thread; a thread the VM does not know (the game's
//   own threads) is attached as a daemon on its first call and detached when it ends.
// - Classes are looked up by slash name once and kept as global references. A thread attached from
//   native code sees only the system class loader, which on Android cannot find the application's
//   classes, so the classes named at construction (on a thread that came from Java) are looked up
//   at once, and the loader of the first one found answers for later names.
// - Arguments are checked against the method's signature before the call: a wrong kind would be
//   undefined behaviour inside the VM, here it is a log line and the method's zero value.
// - An exception the method throws is described through the tagged logger and cleared, so the
//   next JNI call on that thread is legal; every local reference a call makes is freed before it
//   returns (a native thread never returns to Java, which would free them).
#pragma once

#include <jni.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/java/JavaCall.h"

namespace java {

class JniSide : public JavaSide {
public:
    // `vm` outlives the side. `preload` in slash form, looked up now.
    JniSide(JavaVM* vm, const std::vector<std::string>& preload);
    ~JniSide() override;
    JniSide(const JniSide&) = delete;
    JniSide& operator=(const JniSide&) = delete;

    JavaValue callStatic(const std::string& className, const std::string& method,
                         const std::string& signature, const JavaArgs& args) override;
    bool callStaticReturned(const std::string& className, const std::string& method,
                            const std::string& signature, const JavaArgs& args) override;

    // The calling thread's environment, attaching the thread when needed; null when the VM refuses.
    JNIEnv* environment();
    // The class as a global reference owned by the side; null (logged) when it does not exist.
    jclass findClass(JNIEnv* env, const std::string& className);

    // Logs and clears the exception pending on `env`, naming `what`; false when none was pending.
    static bool clearException(JNIEnv* env, const char* what);

private:
    jclass lookUp(JNIEnv* env, const std::string& className);
    // The call; `returned` true when the method ran to its end without throwing.
    JavaValue invoke(const std::string& className, const std::string& method, const std::string& signature,
                     const JavaArgs& args, bool& returned);

    JavaVM* _vm;
    std::mutex _mutex;
    std::unordered_map<std::string, jclass> _classes;  // guarded by _mutex
    // Global reference to the application's class loader; set by the constructor only.
    jobject _loader = nullptr;
};

// What the library's JNI_OnLoad does: makes the process's JniSide over `vm` (the helper classes
// looked up on the loading thread) and installs it with setJavaSide. Returns the JNI version the
// library needs. A second call replaces the side.
jint onLibraryLoaded(JavaVM* vm);
// The side onLibraryLoaded made; null before it (tests install it again after a reset).
JniSide* getLibrarySide();
// Uninstalls and frees the side onLibraryLoaded made (a test's VM about to go).
void forgetLibrary();

}  // namespace java
