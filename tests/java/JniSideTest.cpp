// The JNI side against a real Java VM: every kind of argument and result both ways, a thrown
// exception logged and cleared, missing classes and methods, calls from the game's own threads
// (attached, then detached when they end), and no JNI misuse the checked VM would report.
#include "platform/java/JniSide.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/java/JavaCall.h"
#include "tests/java/JavaTestVm.h"

namespace {

using java::JavaValue;
constexpr const char* kProbe = "com/kelvra/JniProbe";

class JniSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view message) {
                if (level >= engine::log::Level::Warn)
                    warnings.push_back(std::string(tag) + ": " + std::string(message));
            });
    }
    void TearDown() override {
        EXPECT_EQ(java_test::jniWarnings(), std::vector<std::string>{}) << "the checked VM saw misused JNI";
    }
    std::vector<std::string> warnings;
};

TEST_F(JniSideTest, EveryKindGoesToJavaAndBack) {
    ASSERT_NE(java::getJavaSide(), nullptr);
    const int before = java::callStaticInt(kProbe, "pings", "()I");
    java::callStaticVoid(kProbe, "ping", "()V");
    EXPECT_EQ(java::callStaticInt(kProbe, "pings", "()I"), before + 1);

    EXPECT_EQ(
        java::callStaticString(kProbe, "join", "([Ljava/lang/String;Ljava/lang/String;IZ)Ljava/lang/String;",
                               {JavaValue::ofStrings({"a", "b", "c"}), JavaValue::ofString("-"),
                                JavaValue::ofInt(2), JavaValue::ofBool(true)}),
        "A-B-C|A-B-C");
    EXPECT_EQ(
        java::callStaticString(kProbe, "join", "([Ljava/lang/String;Ljava/lang/String;IZ)Ljava/lang/String;",
                               {JavaValue::ofStrings({}), JavaValue::ofString(","), JavaValue::ofInt(1),
                                JavaValue::ofBool(false)}),
        "");
    EXPECT_TRUE(java::callStaticBool(kProbe, "isEven", "(I)Z", {JavaValue::ofInt(-4)}));
    EXPECT_FALSE(java::callStaticBool(kProbe, "isEven", "(I)Z", {JavaValue::ofInt(7)}));
    EXPECT_EQ(java::callStaticString(kProbe, "nothing", "()Ljava/lang/String;"), "")
        << "a null string is empty";
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(JniSideTest, TextsOutsideTheBasicPlaneAndNulBytesCrossIntact) {
    // Eight UTF-16 units, seven code points: the emoji is a surrogate pair, which JNI's modified
    // UTF-8 would mangle.
    const std::string bow = "Bow \xF0\x9F\x8F\xB9 \xC3\xA9";
    EXPECT_EQ(java::callStaticInt(kProbe, "measure", "(Ljava/lang/String;)I", {JavaValue::ofString(bow)}),
              8 * 1000 + 7);
    java::callStaticVoid(kProbe, "remember", "(Ljava/lang/String;)V", {JavaValue::ofString(bow)});
    EXPECT_EQ(java::callStaticString(kProbe, "lastText", "()Ljava/lang/String;"), bow);
    const std::string withNul("a\0b", 3);
    java::callStaticVoid(kProbe, "remember", "(Ljava/lang/String;)V", {JavaValue::ofString(withNul)});
    EXPECT_EQ(java::callStaticString(kProbe, "lastText", "()Ljava/lang/String;"), withNul);
    // A malformed byte reaches Java as the replacement character, not as a crash of the VM.
    java::callStaticVoid(kProbe, "remember", "(Ljava/lang/String;)V",
                         {JavaValue::ofString("x\xFFy\xE2\x82")});
    EXPECT_EQ(java::callStaticString(kProbe, "lastText", "()Ljava/lang/String;"),
              "x\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(JniSideTest, AThrownExceptionIsLoggedClearedAndAnswersZero) {
    EXPECT_EQ(java::callStaticInt(kProbe, "fail", "(I)I", {JavaValue::ofInt(42)}), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(
                  "JNI: com/kelvra/JniProbe.fail threw java.lang.IllegalStateException: probe refuses 42"),
              std::string::npos)
        << warnings[0];
    // Nothing is left pending: the next call on this thread works.
    EXPECT_TRUE(java::callStaticBool(kProbe, "isEven", "(I)Z", {JavaValue::ofInt(2)}));
    EXPECT_FALSE(java_test::mainEnv()->ExceptionCheck());

    // A caller that must know whether the method ran (a purchase it waits for) is told.
    EXPECT_FALSE(java::callStaticVoidReturned(kProbe, "fail", "(I)I", {JavaValue::ofInt(1)}));
    EXPECT_FALSE(java::callStaticVoidReturned("com/kelvra/NoSuchHelper", "ping", "()V"));
    EXPECT_TRUE(java::callStaticVoidReturned(kProbe, "ping", "()V"));
}

TEST_F(JniSideTest, WhatCannotBeCalledIsLoggedAndAnswersZero) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        java::JavaArgs args;
        const char* logged;
    };
    const Case cases[] = {
        {"com/kelvra/NoSuchHelper", "ping", "()V", {}, "no Java class com/kelvra/NoSuchHelper"},
        {kProbe, "noSuchMethod", "()I", {}, "NoSuchMethodError"},
        {kProbe, "isEven", "(Z)Z", {JavaValue::ofBool(true)}, "NoSuchMethodError"},
        {kProbe, "isEven", "(I)Z", {JavaValue::ofString("2")}, "argument 1 is a string, not an int"},
        {kProbe, "isEven", "(I)Z", {}, "takes 1 arguments, given 0"},
        {kProbe, "isEven", "(J)Z", {JavaValue::ofInt(2)}, "a kind the game does not exchange"},
        {kProbe, "isEven", "(I", {JavaValue::ofInt(2)}, "a kind the game does not exchange"},
    };
    for (const Case& c : cases) {
        warnings.clear();
        EXPECT_EQ(java::callStaticInt(c.className, c.method, c.signature, c.args), 0)
            << c.method << c.signature;
        ASSERT_EQ(warnings.size(), 1u) << c.method << c.signature;
        EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
    }
    EXPECT_FALSE(java_test::mainEnv()->ExceptionCheck());
}

TEST_F(JniSideTest, AClassIsLookedUpOnceAndKeptAsAGlobalReference) {
    java::JniSide* side = java::getLibrarySide();
    ASSERT_NE(side, nullptr);
    JNIEnv* env = side->environment();
    jclass first = side->findClass(env, kProbe);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(side->findClass(env, kProbe), first);
    EXPECT_EQ(env->GetObjectRefType(first), JNIGlobalRefType);
    // The helper classes were looked up when the library was loaded.
    EXPECT_NE(side->findClass(env, "com/kelvra/IapHelper"), nullptr);
}

TEST_F(JniSideTest, AGameThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    const auto attachedThreads = [] {
        return java::callStaticInt("com/kelvra/TestLibrary", "threadsNamed", "(Ljava/lang/String;)I",
                                   {JavaValue::ofString("quiverline native")});
    };
    ASSERT_EQ(attachedThreads(), 0);
    std::string name;
    int seenFromInside = -1;
    std::thread worker([&] {
        // Many calls from a thread that never returns to Java: a leaked local reference per call
        // would exceed the frame's capacity, which the checked VM reports.
        for (int i = 0; i < 200; ++i) {
            java::callStaticString(kProbe, "join",
                                   "([Ljava/lang/String;Ljava/lang/String;IZ)Ljava/lang/String;",
                                   {JavaValue::ofStrings({"x", "y"}), JavaValue::ofString(","),
                                    JavaValue::ofInt(1), JavaValue::ofBool(false)});
            java::callStaticInt(kProbe, "fail", "(I)I", {JavaValue::ofInt(i)});
        }
        name = java::callStaticString(kProbe, "threadName", "()Ljava/lang/String;");
        seenFromInside = attachedThreads();
    });
    worker.join();
    EXPECT_EQ(name, "quiverline native daemon");
    EXPECT_EQ(seenFromInside, 1);
    EXPECT_EQ(attachedThreads(), 0) << "the ended thread was detached";
    EXPECT_EQ(warnings.size(), 200u) << "each throw logged once";
}

}  // namespace
