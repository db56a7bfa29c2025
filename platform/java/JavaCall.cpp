/*
 * Sends every static call through one function, which prefers the installed Java side, then the
 * desktop version registered for the class, and otherwise gives back an empty value. The typed
 * functions unwrap that value and fall back to zero, false or an empty string when its kind is not
 * the one asked for. The registry is shared by all of them under one mutex, held for the lookup
 * but not during the call itself.
 */
#include "platform/java/JavaCall.h"

#include <map>
#include <mutex>

#include "platform/engine/Log.h"

namespace java {
namespace {

constexpr const char* kTag = "JNI";

struct Registry {
    std::mutex mutex;
    JavaSide* side = nullptr;
    std::map<std::string, std::shared_ptr<DesktopClass>> desktop;
};

Registry& registry() {
    // Built on first use, so other static initialisers can already register classes.
    static Registry instance;
    return instance;
}

// `returned`, when given, says whether the method ran to its end.
JavaValue call(const std::string& className, const std::string& method, const std::string& signature,
               const JavaArgs& args, bool* returned = nullptr) {
    Registry& r = registry();
    JavaSide* side = nullptr;
    // A shared copy keeps the desktop version alive through the call even if it is unregistered
    // meanwhile. The Java side is a plain pointer, so its owner must keep it alive until running
    // calls end.
    std::shared_ptr<DesktopClass> version;
    {
        // The lock ends with this block. The called code may call back into these functions, and
        // the mutex is not recursive, so holding it across the call would deadlock.
        std::lock_guard<std::mutex> lock(r.mutex);
        side = r.side;
        auto found = r.desktop.find(className);
        if (found != r.desktop.end()) version = found->second;
    }
    if (side != nullptr) {
        // With `returned` given, the side reports only completion and the method's value is
        // dropped, which suits void methods alone.
        if (returned == nullptr) return side->callStatic(className, method, signature, args);
        *returned = side->callStaticReturned(className, method, signature, args);
        return {};
    }
    if (returned != nullptr) *returned = version != nullptr;
    if (version) return version->callStatic(method, signature, args);
    LOG_DEBUG(kTag, "no Java side for %s.%s", className.c_str(), method.c_str());
    return {};
}

}  // namespace

void callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                    const JavaArgs& args) {
    call(className, method, signature, args);
}

bool callStaticVoidReturned(const std::string& className, const std::string& method,
                            const std::string& signature, const JavaArgs& args) {
    bool returned = false;
    call(className, method, signature, args, &returned);
    return returned;
}

int callStaticInt(const std::string& className, const std::string& method, const std::string& signature,
                  const JavaArgs& args) {
    JavaValue v = call(className, method, signature, args);
    // Kinds are not converted: a Bool result of true read as an int gives 0.
    return v.kind == JavaValue::Kind::Int ? v.number : 0;
}

bool callStaticBool(const std::string& className, const std::string& method, const std::string& signature,
                    const JavaArgs& args) {
    JavaValue v = call(className, method, signature, args);
    return v.kind == JavaValue::Kind::Bool && v.number != 0;
}

std::string callStaticString(const std::string& className, const std::string& method,
                             const std::string& signature, const JavaArgs& args) {
    JavaValue v = call(className, method, signature, args);
    return v.kind == JavaValue::Kind::String ? v.text : std::string();
}

bool isClassServed(const std::string& className) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    // An installed side counts for every class name, without asking whether it has that class.
    return registry().side != nullptr || registry().desktop.count(className) != 0;
}

void setJavaSide(JavaSide* side) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().side = side;
}

JavaSide* getJavaSide() {
    std::lock_guard<std::mutex> lock(registry().mutex);
    return registry().side;
}

void registerDesktopClass(const std::string& className, std::shared_ptr<DesktopClass> version) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    if (version) {
        // Replaces an earlier version of the same class. The old one may be destroyed here with
        // the lock held, so its destructor must not call these functions.
        registry().desktop[className] = std::move(version);
    } else {
        registry().desktop.erase(className);
    }
}

void resetForTesting() {
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().side = nullptr;
    registry().desktop.clear();
}

}  // namespace java
