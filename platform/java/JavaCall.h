// Static calls into the Java helper classes ("com/kelvra/AdmobHelper", ...), by class, method name
// and JNI signature. With a Java VM attached they go over JNI; without one (the desktop game,
// headless runs) they go to the C++ desktop version registered for the class; a class with neither
// answers the method's zero value.
#pragma once

#include <memory>
#include <string>

#include "platform/java/JavaValue.h"

namespace java {

// A C++ version of one helper class, for a process with no Java VM. It answers on the calling
// (main) thread and calls the game back through the same exported natives the Java class calls.
class DesktopClass {
public:
    virtual ~DesktopClass() = default;
    // `signature` in JNI form, e.g. "(Ljava/lang/String;I)V". Returns the result (Kind::Void for a
    // void method; a method it does not know answers its zero value).
    virtual JavaValue callStatic(const std::string& method, const std::string& signature,
                                 const JavaArgs& args) = 0;
};

// Where calls go when a Java VM is attached (the JNI side installs itself here).
class JavaSide {
public:
    virtual ~JavaSide() = default;
    virtual JavaValue callStatic(const std::string& className, const std::string& method,
                                 const std::string& signature, const JavaArgs& args) = 0;
    // As callStatic, and whether the method ran to its end: false when it could not be called or
    // threw. A side that cannot tell says true.
    virtual bool callStaticReturned(const std::string& className, const std::string& method,
                                    const std::string& signature, const JavaArgs& args) {
        callStatic(className, method, signature, args);
        return true;
    }
};

// `className` in slash form. The calls return the method's zero value on any failure.
void callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                    const JavaArgs& args = {});
int callStaticInt(const std::string& className, const std::string& method, const std::string& signature,
                  const JavaArgs& args = {});
bool callStaticBool(const std::string& className, const std::string& method, const std::string& signature,
                    const JavaArgs& args = {});
std::string callStaticString(const std::string& className, const std::string& method,
                             const std::string& signature, const JavaArgs& args = {});

// As callStaticVoid; false when nothing served the call, or the Java method could not be called or
// threw, so whatever it was to start has not started (a desktop version always returns).
bool callStaticVoidReturned(const std::string& className, const std::string& method,
                            const std::string& signature, const JavaArgs& args = {});

// Whether calls to `className` reach anything: a JNI side is installed, or a desktop version of the
// class is registered. A caller that must hear back (a purchase) answers for itself when not.
bool isClassServed(const std::string& className);

// The JNI side, or null for none (desktop versions answer). Not owned.
void setJavaSide(JavaSide* side);
JavaSide* getJavaSide();
// The desktop version of `className`; null removes it.
void registerDesktopClass(const std::string& className, std::shared_ptr<DesktopClass> version);
// Forgets the JNI side and every desktop version (tests).
void resetForTesting();

}  // namespace java
