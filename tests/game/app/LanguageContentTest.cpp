// The game's two language files against the code: every key the code asks for by a literal, and
// every key the screens are known to need, is in both files with a text, and the files hold the
// same keys.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

namespace {

const std::string kSource = QUIVERLINE_SOURCE_DIR;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The literal keys of every `call("key")` in the text (a call whose name is not the end of a longer name).
void collectCalls(const std::string& text, const std::string& call, std::set<std::string>& keys) {
    const std::string opening = call + "(\"";
    for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        if (at > 0 && isNamePart(text[at - 1])) continue;
        const size_t begin = at + opening.size();
        const size_t end = text.find('"', begin);
        if (end != std::string::npos && end > begin) keys.insert(text.substr(begin, end - begin));
    }
}

// Keys asked for in the code: getString("key") and the screens' language("key") helper.
std::set<std::string> keysInCode() {
    std::set<std::string> keys;
    for (const char* folder : {"game", "desktop"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource + "/" + folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            const std::string text = readFile(entry.path());
            collectCalls(text, "getString", keys);
            collectCalls(text, "language", keys);
        }
    }
    return keys;
}

// Keys the screens need that the walk does not see as such a call: the popups', tutorial and loading
// screens' texts, the answers of operations that can fail for the player, the languages' own names.
const std::set<std::string> kScreenKeys = {
    "releaseTutorial",
    "holdTutorial",
    "useSkillTutorial",
    "skipTutorial",
    "level",
    "congratulation",
    "double_reward",
    "defeated",
    "reward",
    "arrows",
    "full_recharge",
    "no_thanks",
    "save_me",
    "save_me_detail",
    "emergency",
    "emergency_detail",
    "resume",
    "pause",
    "yes",
    "no",
    "ok",
    "tapToStart",
    "loading",
    "loading_tip",
    "ready",
    "success",
    "not_enough_resource",
    "not_enough_resource_2",
    "not_enough_resource_4",
    "lang_en",
    "lang_vi",
};

std::set<std::string> keysOf(const char* code, const rapidjson::Document& document) {
    std::set<std::string> keys;
    for (const auto& member : document.GetObject()) {
        EXPECT_TRUE(member.value.IsString() && member.value.GetStringLength() > 0)
            << code << ": " << member.name.GetString() << " has no text";
        keys.insert(member.name.GetString());
    }
    return keys;
}

}  // namespace

TEST(LanguageContent, BothLanguagesHaveEveryKeyTheGameAsksForAndTheSameKeys) {
    std::set<std::string> needed = keysInCode();
    ASSERT_GT(needed.count("level"), 0u) << "the walk over the code found the battle's keys";
    needed.insert(kScreenKeys.begin(), kScreenKeys.end());

    std::set<std::string> keys[2];
    const char* codes[2] = {"en", "vi"};
    for (int i = 0; i < 2; ++i) {
        rapidjson::Document document;
        document.Parse(readFile(kSource + "/assets/languages/language_" + codes[i] + ".json").c_str());
        ASSERT_FALSE(document.HasParseError()) << codes[i];
        ASSERT_TRUE(document.IsObject()) << codes[i];
        keys[i] = keysOf(codes[i], document);
        for (const std::string& key : needed)
            EXPECT_EQ(keys[i].count(key), 1u) << codes[i] << " lacks " << key;
    }
    for (const std::string& key : keys[0]) EXPECT_EQ(keys[1].count(key), 1u) << "only in English: " << key;
    for (const std::string& key : keys[1]) EXPECT_EQ(keys[0].count(key), 1u) << "only in Vietnamese: " << key;
}
