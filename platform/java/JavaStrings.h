// The game's UTF-8 texts as Java strings and back. JNI's own "UTF" calls use Java's modified UTF-8,
// in which a character outside the basic plane (an emoji in a player's name) or a NUL byte is
// invalid, and an Android VM aborts on it; these go through UTF-16 instead, and a malformed byte
// becomes U+FFFD rather than reaching the VM.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace java {

// UTF-8 to UTF-16 and back; malformed sequences become U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const char16_t* text, size_t length);

// A new local reference (the caller frees it); null when the VM is out of memory (its exception is
// left pending).
jstring toJavaString(JNIEnv* env, const std::string& text);
// The string's text; empty for a null string or a null environment.
std::string fromJavaString(JNIEnv* env, jstring text);
// Each element's text (a null element gives an empty text); empty for a null array.
std::vector<std::string> fromJavaStrings(JNIEnv* env, jobjectArray texts);

}  // namespace java
