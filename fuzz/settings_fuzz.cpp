// Fuzzes the settings file: the bytes become UserDefault.json in a scratch writable path, the
// settings are read again and looked up with every typed getter, then one change is saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"

namespace {

std::string gSettingsFile;

// The keys the game stores, and short ones a fuzzer can reach by mutation.
const char* const kKeys[] = {"game_language", "sound", "music", "vibrate", "a", "b", "k", "", "0"};

std::string textOrNone(engine::UserDefault* settings, const char* key) {
    return settings->hasKey(key) ? settings->getStringForKey(key) : "<none>";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    const std::string& folder = fuzzsupport::scratchFolder();
    engine::FileUtils::getInstance()->setWritablePath(folder);
    gSettingsFile = folder + engine::UserDefault::kFileName;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeFile(gSettingsFile, data, size);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->reload();

    // A missing key gives the caller's default from every getter; a present one may give
    // anything, but must not crash whatever text it holds.
    for (const char* key : kKeys) {
        const bool present = settings->hasKey(key);
        const std::string text = settings->getStringForKey(key, "default");
        const int number = settings->getIntegerForKey(key, 7);
        const bool flag = settings->getBoolForKey(key, true);
        const double real = settings->getDoubleForKey(key, 0.5);
        const float single = settings->getFloatForKey(key, 0.25f);
        if (!present && (text != "default" || number != 7 || !flag || real != 0.5 || single != 0.25f))
            std::abort();
    }

    // A change is written over whatever was read, and the file reads back: every key the input
    // brought along survives the rewrite with its text.
    std::vector<std::string> before;
    for (const char* key : kKeys) before.push_back(textOrNone(settings, key));
    const std::string marker = std::to_string(size);
    settings->setStringForKey("fuzz_marker", marker);
    settings->reload();
    if (settings->getStringForKey("fuzz_marker") != marker) std::abort();
    for (size_t i = 0; i < before.size(); ++i) {
        if (textOrNone(settings, kKeys[i]) != before[i]) std::abort();
    }
    return 0;
}
