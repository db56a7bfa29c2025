// Fuzzes the real language-file path: the bytes become languages/language_en.json under a scratch
// resource root and LanguageManager::loadLanguage reads them through FileUtils, as at start-up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/app/JSONParser.h"
#include "game/app/LanguageManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Value.h"

namespace {

std::string gLanguageFile;  // full path of the English file the fuzzer rewrites

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    const std::string& root = fuzzsupport::scratchFolder();
    std::filesystem::create_directories(root + "languages");
    gLanguageFile = root + "languages/language_en.json";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(root);
    files->setWritablePath(root + "writable/");
    files->setSearchPaths({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeFile(gLanguageFile, data, size);
    LanguageManager::Texts texts;
    texts.emplace("left over", "from the language before");  // gone after any load (checked below)
    LanguageManager::_singleton->loadLanguage(0, texts);

    // The texts agree with what the game's JSON reader sees in the same bytes: every key is a
    // member there, and a member that reader keeps as a string is a text with the same bytes. (A
    // key repeated first as a number, then as a string, is a text here but a number there: the
    // language file keeps the first string member, the reader the first member.)
    const engine::Value parsed =
        JSONParser::valueFromString(std::string(reinterpret_cast<const char*>(data), size));
    const engine::ValueMap& members = parsed.asValueMap();
    for (const auto& [key, text] : texts) {
        auto it = members.find(key);
        if (it == members.end()) std::abort();
        if (it->second.getType() == engine::Value::Type::STRING && it->second.asString() != text)
            std::abort();
    }
    for (const auto& [key, value] : members) {
        if (value.getType() == engine::Value::Type::STRING && texts.count(key) == 0) std::abort();
    }
    return 0;
}
