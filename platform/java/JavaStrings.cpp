/*
 * Converts text between standard UTF-8 and the UTF-16 of Java strings, with JNI wrappers on top.
 * It passes UTF-16 to the VM because JNI's own UTF functions use a modified form that encodes zero
 * and characters above 0xFFFF differently. Malformed input in either direction turns into
 * replacement characters, so a conversion goes on to the end of the text.
 */
#include "platform/java/JavaStrings.h"

#include "platform/java/LocalRef.h"

namespace java {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` (advancing it); malformed, overlong or surrogate sequences give
// the replacement character and skip one byte.
char32_t decodeOne(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    // Needs i < text.size(), which the loop in utf8ToUtf16() ensures.
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // The lead byte's high bits give the length and its low bits start the value; `smallest` is
    // the least value that needs this length. For C3 A9, 0x03 shifted by 6 and joined with 0x29
    // gives 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte with no lead, or a byte from 0xF8 up.
        ++i;
        return kReplacement;
    }
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // Skipping just the lead lets the byte that broke the sequence be decoded afresh: E2
            // 41 42 gives a replacement, then "AB".
            ++i;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // C0 80 decodes to 0, below 0x80, so it is refused as overlong; ED A0 80 gives 0xD800, a
    // surrogate.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return value;
}

// Expects a code point up to 0x10FFFF that is no surrogate; both are settled by utf16ToUtf8()
// beforehand.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, four give two, and a bad byte gives
    // one.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = decodeOne(text, i);
        if (c >= 0x10000) {
            // Splits the 20 bits left into a surrogate pair: 0x1F600 becomes 0xF600, giving D83D
            // and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        // A high surrogate counts only with a low one right after it; the pair is joined and the
        // extra step passes over its second half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // a lone surrogate
        }
        appendUtf8(out, c);
    }
    return out;
}

jstring toJavaString(JNIEnv* env, const std::string& text) {
    if (env == nullptr) return nullptr;
    const std::u16string wide = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
    // The length is passed, so embedded zeros survive. The result is a local reference, or null
    // with a Java exception pending if the VM could not make the string.
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    // A null string reads as empty, so callers cannot tell the two apart.
    if (env == nullptr || text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) {
        env->ExceptionClear();  // out of memory: the text is lost, the caller goes on with none
        return {};
    }
    // The characters are not zero-terminated, so the length must go along. The result is a copy,
    // which allows the release below.
    std::string out = utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return out;
}

std::vector<std::string> fromJavaStrings(JNIEnv* env, jobjectArray texts) {
    std::vector<std::string> out;
    if (env == nullptr || texts == nullptr) return out;
    const jsize count = env->GetArrayLength(texts);
    out.reserve(static_cast<size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        LocalRef<jstring> element(env, static_cast<jstring>(env->GetObjectArrayElement(texts, i)));
        // A null element becomes an empty string, keeping positions equal to those in the Java
        // array.
        out.push_back(fromJavaString(env, element.get()));
    }
    return out;
}

}  // namespace java
