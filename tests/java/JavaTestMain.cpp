// The main of the JVM tests: one Java VM for the process (a VM cannot be made twice in one
// process), made from the Debian JDK's libjvm with the test versions of the helper classes on its
// class path, and -Xcheck:jni so misused JNI is reported.
//
// How the VM finds our natives: the test program links the game library in and exports its
// symbols (ENABLE_EXPORTS), and defines JNI_OnLoad_quiverline. System.loadLibrary("quiverline"),
// called from a class on the class path, then finds that symbol in the process and takes the
// library as statically linked: it calls JNI_OnLoad_quiverline (the same set-up JNI_OnLoad does on
// a phone) and binds each native method by its Java_com_kelvra_* name, as Android binds them in
// libquiverline.so. No table of natives to keep in step by hand (which RegisterNatives would need),
// and a native missing from the build fails its test with UnsatisfiedLinkError.
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/java/JniSide.h"
#include "tests/java/JavaTestVm.h"
#include "tests/support/TestEnvironment.h"

namespace java_test {
namespace {

JavaVM* theVm = nullptr;
JNIEnv* theEnv = nullptr;

struct Printed {
    std::mutex mutex;
    std::string line;
    std::vector<std::string> warnings;
};

Printed& printed() {
    static Printed instance;
    return instance;
}

// Everything the VM prints comes here: kept when it warns of JNI misuse, and passed on to stderr.
jint JNICALL capture(FILE* stream, const char* format, va_list args) {
    char buffer[2048];
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length < 0) return length;
    std::fputs(buffer, stream != nullptr ? stream : stderr);
    Printed& p = printed();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.line += buffer;
    size_t end;
    while ((end = p.line.find('\n')) != std::string::npos) {
        const std::string whole = p.line.substr(0, end);
        p.line.erase(0, end + 1);
        if (whole.find("WARNING") != std::string::npos ||
            whole.find("FATAL ERROR in native method") != std::string::npos) {
            p.warnings.push_back(whole);
        }
    }
    return length;
}

bool createVm() {
    const std::string classPath = std::string("-Djava.class.path=") + QUIVERLINE_JAVA_TEST_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // The VM leaves SIGINT, SIGTERM and SIGQUIT to the test runner.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&capture)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&theVm, reinterpret_cast<void**>(&theEnv), &args) != JNI_OK) {
        std::fprintf(stderr, "java_tests: the Java VM did not start\n");
        return false;
    }
    jclass library = theEnv->FindClass("com/kelvra/TestLibrary");
    jmethodID load = library != nullptr ? theEnv->GetStaticMethodID(library, "load", "()V") : nullptr;
    if (load != nullptr) theEnv->CallStaticVoidMethod(library, load);
    if (load == nullptr || theEnv->ExceptionCheck()) {
        theEnv->ExceptionDescribe();
        theEnv->ExceptionClear();
        std::fprintf(stderr, "java_tests: System.loadLibrary(\"quiverline\") failed\n");
        return false;
    }
    theEnv->DeleteLocalRef(library);
    return java::getLibrarySide() != nullptr;
}

}  // namespace

JavaVM* vm() {
    return theVm;
}

JNIEnv* mainEnv() {
    return theEnv;
}

std::vector<std::string> jniWarnings() {
    std::lock_guard<std::mutex> lock(printed().mutex);
    return printed().warnings;
}

void clearJniWarnings() {
    std::lock_guard<std::mutex> lock(printed().mutex);
    printed().warnings.clear();
}

}  // namespace java_test

// The statically linked library's load hook (see the top of this file).
extern "C" JNIEXPORT jint JNI_OnLoad_quiverline(JavaVM* vm, void* /*reserved*/) {
    java::onLibraryLoaded(vm);
    return JNI_VERSION_1_8;  // the least a statically linked library may answer
}

// Under LeakSanitizer: the VM keeps what it allocates (compiled code, its tables) to the end of the
// process, and is never destroyed here, so its blocks are left out of the leak report; ours are not.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}

int main(int argc, char** argv) {
    if (!java_test::createVm()) return 1;
    // The VM stays for the whole process: it is never destroyed (the VM cannot be made again, and
    // its daemon threads may still run). Each test starts with the JNI side installed again, since
    // the game's reset forgets it.
    return test_support::runAllTests(argc, argv, {test_support::resetGameManagers, [] {
                                                      java::setJavaSide(java::getLibrarySide());
                                                      java_test::clearJniWarnings();
                                                  }});
}
