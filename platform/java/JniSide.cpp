/*
 * Calls static Java methods named by strings, on whichever thread asks, and turns their results
 * into JavaValue. A call first checks the signature and argument kinds without touching the VM,
 * then gets the thread's environment, the class and the method id, converts the arguments inside a
 * local frame, calls, and copies the result out before the frame is popped. A failure on the way
 * ends in an empty JavaValue and a false `returned`. The class cache is shared between threads
 * under the mutex; the loader is written during construction and read without a lock afterwards.
 */
#include "platform/java/JniSide.h"

#include "platform/engine/Log.h"
#include "platform/java/JavaStrings.h"
#include "platform/java/LocalRef.h"

namespace java {
namespace {

constexpr const char* kTag = "JNI";
// One version for three uses that must agree: GetEnv, the attach arguments and the value handed
// back to the VM at load.
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Detaches the thread it belongs to when that thread ends, if this side attached it.
struct Detacher {
    // Set only after a successful attach. DetachCurrentThread acts on the thread that calls it,
    // which is the right one because the object is thread_local.
    JavaVM* vm = nullptr;
    ~Detacher() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};

// The kinds of value a signature may carry: the ones the helper classes exchange with the game.
bool kindOf(const std::string& signature, size_t& i, JavaValue::Kind& kind) {
    // Moves `i` past the kind it matched and leaves it alone on failure, so kinds can be read back
    // to back.
    static const std::string kString = "Ljava/lang/String;";
    static const std::string kStrings = "[Ljava/lang/String;";
    // `i` may equal the length, as after the ')' of "()": compare then sees an empty rest and no
    // kind matches.
    if (signature.compare(i, 1, "I") == 0) {
        kind = JavaValue::Kind::Int, i += 1;
    } else if (signature.compare(i, 1, "Z") == 0) {
        kind = JavaValue::Kind::Bool, i += 1;
    } else if (signature.compare(i, kString.size(), kString) == 0) {
        kind = JavaValue::Kind::String, i += kString.size();
    } else if (signature.compare(i, kStrings.size(), kStrings) == 0) {
        kind = JavaValue::Kind::StringArray, i += kStrings.size();
    } else {
        return false;
    }
    return true;
}

// "(Ljava/lang/String;I)V" into its parameter kinds and result kind; false for anything else.
bool parseSignature(const std::string& signature, std::vector<JavaValue::Kind>& params,
                    JavaValue::Kind& result) {
    if (signature.empty() || signature[0] != '(') return false;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        JavaValue::Kind kind;
        if (!kindOf(signature, i, kind)) return false;
        params.push_back(kind);
    }
    // No ')' was found: "(I" leaves the loop with `i` at 2, its length.
    if (i >= signature.size()) return false;
    ++i;
    // V is tested here and not in kindOf, so it is accepted as a result but refused as a
    // parameter. Comparing the whole rest also refuses "()VI".
    if (signature.compare(i, std::string::npos, "V") == 0) {
        result = JavaValue::Kind::Void;
        return true;
    }
    return kindOf(signature, i, result) && i == signature.size();
}

// Words for invoke's log line about an argument of the wrong kind.
const char* kindName(JavaValue::Kind kind) {
    switch (kind) {
        case JavaValue::Kind::Void:
            return "nothing";
        case JavaValue::Kind::Int:
            return "an int";
        case JavaValue::Kind::Bool:
            return "a boolean";
        case JavaValue::Kind::String:
            return "a string";
        case JavaValue::Kind::StringArray:
            return "a string array";
    }
    return "?";
}

// A String[] of `texts` (a local reference), or null with an exception pending.
jobjectArray toJavaStrings(JNIEnv* env, const std::vector<std::string>& texts) {
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    if (!stringClass) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass.get(), nullptr);
    if (array == nullptr) return nullptr;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Freed at the end of each turn, so a long array needs one reference at a time; invoke's
        // frame reserves room per argument, not per element.
        LocalRef<jstring> element(env, toJavaString(env, texts[i]));
        if (!element) {
            // Only the array is given up here; the exception stays pending for invoke to log and
            // clear.
            env->DeleteLocalRef(array);
            return nullptr;
        }
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element.get());
    }
    return array;
}

// Asks the throwable for its own toString. The exception must already be cleared on entry, because
// these JNI calls are not allowed while one is pending.
std::string describe(JNIEnv* env, jthrowable thrown) {
    LocalRef<jclass> type(env, env->GetObjectClass(thrown));
    jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (toString == nullptr) {
        env->ExceptionClear();
        return "an exception";
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // its own description failed: say no more than that it threw
        return "an exception";
    }
    return fromJavaString(env, text.get());
}

}  // namespace

// Fills the cache and takes the loader from the first class that yields one. The mutex is not
// needed yet, as the side is not shared before its constructor ends. Without an environment both
// stay empty.
JniSide::JniSide(JavaVM* vm, const std::vector<std::string>& preload) : _vm(vm) {
    JNIEnv* env = environment();
    if (env == nullptr) return;
    for (const std::string& name : preload) {
        // Once _loader is set, a later name that FindClass misses is tried through it too.
        jclass found = lookUp(env, name);
        if (found == nullptr) {
            LOG_DEBUG(kTag, "no class %s in this application", name.c_str());
            continue;
        }
        _classes.emplace(name, found);
        if (_loader != nullptr) continue;
        // The class of a class object is java.lang.Class, which declares getClassLoader; calling
        // that on `found` gives the loader of `found` itself.
        LocalRef<jclass> classClass(env, env->GetObjectClass(found));
        jmethodID getLoader =
            env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (getLoader == nullptr) {
            clearException(env, "Class.getClassLoader");
            continue;
        }
        LocalRef<jobject> loader(env, env->CallObjectMethod(found, getLoader));
        if (clearException(env, "Class.getClassLoader")) continue;
        // Java answers null for a class of the bootstrap loader; _loader then stays null and the
        // next name gets its chance. The reference is global because other threads use it later.
        if (loader) _loader = env->NewGlobalRef(loader.get());
    }
}

// Global references keep their classes loaded until deleted, and deleting them needs an
// environment, so the VM must still be alive here.
JniSide::~JniSide() {
    JNIEnv* env = environment();
    if (env == nullptr) return;
    for (auto& [name, found] : _classes) env->DeleteGlobalRef(found);
    if (_loader != nullptr) env->DeleteGlobalRef(_loader);
}

JNIEnv* JniSide::environment() {
    JNIEnv* env = nullptr;
    // Asking first means that a thread from Java, or one attached earlier, is neither attached
    // again nor given a Detacher.
    const jint got = _vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (got == JNI_OK) return env;
    // Attaching cures only JNI_EDETACHED; another code, such as an unsupported version, would
    // remain.
    if (got != JNI_EDETACHED) {
        LOG_WARN(kTag, "the Java VM gives this thread no environment (%d)", static_cast<int>(got));
        return nullptr;
    }
    // A writable array, because the JDK's attach arguments take the name as a plain char pointer.
    // The null after it leaves the thread in the VM's default group.
    char name[] = "quiverline native";
    JavaVMAttachArgs attach{kJniVersion, name, nullptr};
    // A daemon: the VM does not wait for the game's threads when it shuts down.
#ifdef __ANDROID__
    const jint attached = _vm->AttachCurrentThreadAsDaemon(&env, &attach);
#else
    // The JDK's header declares this parameter as void**, Android's as JNIEnv**, hence the cast on
    // this side only.
    const jint attached = _vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &attach);
#endif
    if (attached != JNI_OK || env == nullptr) {
        LOG_WARN(kTag, "the Java VM refused to attach this thread (%d)", static_cast<int>(attached));
        return nullptr;
    }
    // Detached when the thread ends: a thread that ends attached keeps its Java thread alive.
    thread_local Detacher detacher;
    detacher.vm = _vm;
    return env;
}

// Tries FindClass, then the application's loader. Returns a new global reference that the caller
// must keep or delete, or null when neither knows the name.
jclass JniSide::lookUp(JNIEnv* env, const std::string& className) {
    LocalRef<jclass> local(env, env->FindClass(className.c_str()));
    if (!local) {
        env->ExceptionClear();  // not found by this thread's loader: the application's may know it
        if (_loader == nullptr) return nullptr;
        // FindClass takes "com/kelvra/IapHelper", but loadClass wants "com.kelvra.IapHelper".
        std::string dotted = className;
        for (char& c : dotted) {
            if (c == '/') c = '.';
        }
        LocalRef<jclass> loaderClass(env, env->GetObjectClass(_loader));
        jmethodID loadClass =
            env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        if (loadClass == nullptr) {
            env->ExceptionClear();
            return nullptr;
        }
        LocalRef<jstring> name(env, toJavaString(env, dotted));
        LocalRef<jclass> loaded(env,
                                static_cast<jclass>(env->CallObjectMethod(_loader, loadClass, name.get())));
        // loadClass reports an unknown name by throwing ClassNotFoundException; clearing it turns
        // the miss into a plain null.
        if (env->ExceptionCheck() || !loaded) {
            env->ExceptionClear();
            return nullptr;
        }
        return static_cast<jclass>(env->NewGlobalRef(loaded.get()));
    }
    return static_cast<jclass>(env->NewGlobalRef(local.get()));
}

// The reference returned belongs to the cache, so callers must not delete it. A miss is not
// remembered: the next call for that name looks again.
jclass JniSide::findClass(JNIEnv* env, const std::string& className) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto cached = _classes.find(className);
        if (cached != _classes.end()) return cached->second;
    }
    // Looked up without the lock: loading a class runs its static initialiser, which may call a
    // native that calls back here.
    jclass found = lookUp(env, className);
    if (found == nullptr) {
        LOG_WARN(kTag, "no Java class %s", className.c_str());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // emplace keeps an entry that is already there, so threads racing for one name all get the
    // same reference and the spare is released.
    auto [kept, added] = _classes.emplace(className, found);
    if (!added) env->DeleteGlobalRef(found);  // another thread looked it up meanwhile
    return kept->second;
}

bool JniSide::clearException(JNIEnv* env, const char* what) {
    if (env == nullptr || !env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // Cleared before describe runs, since toString may not be called with an exception pending;
    // `thrown` still holds the object.
    env->ExceptionClear();
    const std::string text = thrown ? describe(env, thrown.get()) : std::string("an exception");
    LOG_WARN(kTag, "%s threw %s", what, text.c_str());
    return true;
}

// For a void method the answer is the same empty value whether it ran or failed;
// callStaticReturned tells the two apart.
JavaValue JniSide::callStatic(const std::string& className, const std::string& method,
                              const std::string& signature, const JavaArgs& args) {
    bool returned = false;
    return invoke(className, method, signature, args, returned);
}

// Makes the same call but drops its result. False covers a refused signature or argument and a
// missing class or method as well as a throw.
bool JniSide::callStaticReturned(const std::string& className, const std::string& method,
                                 const std::string& signature, const JavaArgs& args) {
    bool returned = false;
    invoke(className, method, signature, args, returned);
    return returned;
}

JavaValue JniSide::invoke(const std::string& className, const std::string& method,
                          const std::string& signature, const JavaArgs& args, bool& returned) {
    // Cleared first, so each early return below reports a call that did not complete.
    returned = false;
    std::vector<JavaValue::Kind> params;
    JavaValue::Kind result = JavaValue::Kind::Void;
    if (!parseSignature(signature, params, result)) {
        LOG_WARN(kTag, "%s.%s: signature %s has a kind the game does not exchange", className.c_str(),
                 method.c_str(), signature.c_str());
        return {};
    }
    if (params.size() != args.size()) {
        LOG_WARN(kTag, "%s.%s%s takes %zu arguments, given %zu", className.c_str(), method.c_str(),
                 signature.c_str(), params.size(), args.size());
        return {};
    }
    // The kinds must match exactly: a boolean is not accepted for an int, though both travel in
    // `number`.
    for (size_t i = 0; i < params.size(); ++i) {
        if (args[i].kind != params[i]) {
            LOG_WARN(kTag, "%s.%s%s: argument %zu is %s, not %s", className.c_str(), method.c_str(),
                     signature.c_str(), i + 1, kindName(args[i].kind), kindName(params[i]));
            return {};
        }
    }
    JNIEnv* env = environment();
    if (env == nullptr) return {};
    jclass target = findClass(env, className);
    if (target == nullptr) return {};
    const std::string what = className + "." + method;
    jmethodID id = env->GetStaticMethodID(target, method.c_str(), signature.c_str());
    if (id == nullptr) {
        // A missing method normally leaves NoSuchMethodError pending, which clearException logs;
        // the line below covers a null id without one.
        if (!clearException(env, what.c_str()))
            LOG_WARN(kTag, "no static method %s%s", what.c_str(), signature.c_str());
        return {};
    }
    // One frame for every local reference of the call (arguments, result, a thrown exception).
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != JNI_OK) {
        // No frame was made, so this return must not pop one; every return after it must.
        clearException(env, what.c_str());
        return {};
    }
    // Each argument is written to the union member of its kind. The check above tied that kind to
    // the signature, so the VM reads the member that was written.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        switch (args[i].kind) {
            case JavaValue::Kind::Int:
                values[i].i = args[i].number;
                break;
            case JavaValue::Kind::Bool:
                values[i].z = args[i].number != 0 ? JNI_TRUE : JNI_FALSE;
                break;
            case JavaValue::Kind::String:
                // The frame owns this reference and the array's below, so neither is deleted by
                // hand.
                values[i].l = toJavaString(env, args[i].text);
                break;
            case JavaValue::Kind::StringArray:
                values[i].l = toJavaStrings(env, args[i].texts);
                break;
            // Not reached: parseSignature never gives Void for a parameter, so the kind check has
            // already refused it.
            case JavaValue::Kind::Void:
                break;
        }
        // Tested after each argument, because converting the next one with an exception pending
        // would break JNI's rules.
        if (env->ExceptionCheck()) {
            clearException(env, what.c_str());
            env->PopLocalFrame(nullptr);
            return {};
        }
    }
    JavaValue answer;
    switch (result) {
        case JavaValue::Kind::Void:
            env->CallStaticVoidMethodA(target, id, values.data());
            break;
        case JavaValue::Kind::Int:
            answer = JavaValue::ofInt(env->CallStaticIntMethodA(target, id, values.data()));
            break;
        case JavaValue::Kind::Bool:
            answer = JavaValue::ofBool(env->CallStaticBooleanMethodA(target, id, values.data()) == JNI_TRUE);
            break;
        case JavaValue::Kind::String: {
            jobject text = env->CallStaticObjectMethodA(target, id, values.data());
            // After a throw the returned reference means nothing, so it is converted only when no
            // exception is pending.
            if (!env->ExceptionCheck())
                answer = JavaValue::ofString(fromJavaString(env, static_cast<jstring>(text)));
            break;
        }
        case JavaValue::Kind::StringArray: {
            jobject texts = env->CallStaticObjectMethodA(target, id, values.data());
            if (!env->ExceptionCheck())
                answer = JavaValue::ofStrings(fromJavaStrings(env, static_cast<jobjectArray>(texts)));
            break;
        }
    }
    // A method that threw answers its zero value, whatever it returned.
    if (clearException(env, what.c_str())) {
        // Drops an int or boolean that was stored above before the exception was looked at.
        answer = JavaValue();
    } else {
        returned = true;
    }
    // Everything Java-side goes with the frame; `answer` holds only C++ copies. Null means that no
    // reference is carried out to the caller's frame.
    env->PopLocalFrame(nullptr);
    return answer;
}

namespace {

// The helper classes of the application, looked up on the thread that loads the library.
const std::vector<std::string>& helperClasses() {
    // The order counts: the first class found is the first asked for the loader.
    static const std::vector<std::string> names = {"com/kelvra/AdmobHelper", "com/kelvra/IapHelper",
                                                   "com/kelvra/KSDKHelper"};
    return names;
}

// Never destroyed at exit: the VM may be gone by then, and freeing global references needs it.
JniSide*& librarySide() {
    // Returned by reference so that onLibraryLoaded and forgetLibrary can assign the pointer
    // itself.
    static JniSide* side = nullptr;
    return side;
}

}  // namespace

jint onLibraryLoaded(JavaVM* vm) {
    // On a first call there is nothing to free. On a later one the old side is uninstalled and
    // deleted before the new one is made.
    forgetLibrary();
    librarySide() = new JniSide(vm, helperClasses());
    setJavaSide(librarySide());
    return kJniVersion;
}

JniSide* getLibrarySide() {
    return librarySide();
}

void forgetLibrary() {
    // A side installed by someone else is left in place. Uninstalling comes before the delete so
    // that getJavaSide does not hand out a freed pointer. The delete does not wait for calls on
    // other threads, so they must have ended.
    if (getJavaSide() == librarySide()) setJavaSide(nullptr);
    delete librarySide();
    librarySide() = nullptr;
}

}  // namespace java
