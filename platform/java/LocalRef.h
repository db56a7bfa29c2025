// A JNI local reference freed when it goes out of scope, so a call made from a native thread that
// never returns to Java (which would free them) does not pile references up in its local table.
#pragma once

#include <jni.h>

namespace java {

template <typename T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : _env(env), _ref(ref) {}
    ~LocalRef() {
        if (_env != nullptr && _ref != nullptr) _env->DeleteLocalRef(_ref);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return _ref; }
    explicit operator bool() const { return _ref != nullptr; }

private:
    JNIEnv* _env;
    T _ref;
};

}  // namespace java
