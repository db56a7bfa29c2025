// The game's two language files against the code: every key the code asks for by a literal, and
// every key the screens are known to need, is in both files with a text, and the files hold the
// same keys. The shop and the armory name their offers and items by their ids in the content files,
// so every offer of the shop files and every equipment id has its text in both files too.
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

// Keys the shop's screens show besides its offers: the tabs, the support items by their order, and
// the answers of a purchase.
const std::set<std::string> kShopKeys = {
    "gold",
    "gem",
    "gears",
    "misc",
    "pack",
    "item_01",
    "item_02",
    "item_03",
    "item_04",
    "item_05",
    "item_06",
    "item_07",
    "item_08",
    "purchase_success",
    "purchase_fail",
    "billing_unavailable",
    "no_internet",
    "try_again_later",
    "item_unavailable",
    "confirm_purchase",
    "you_got",
};

rapidjson::Document readJson(const std::string& path) {
    rapidjson::Document document;
    document.Parse(readFile(path).c_str());
    return document;
}

// The names a content file gives its offers: "name" of every entry of its "data" list.
std::set<std::string> offerNames(const std::string& file) {
    std::set<std::string> names;
    const rapidjson::Document document = readJson(kSource + "/assets/configs/" + file);
    EXPECT_TRUE(document.IsObject() && document.HasMember("data") && document["data"].IsArray()) << file;
    if (!document.IsObject() || !document.HasMember("data") || !document["data"].IsArray()) return names;
    for (const auto& entry : document["data"].GetArray()) {
        EXPECT_TRUE(entry.IsObject() && entry.HasMember("name") && entry["name"].IsString()) << file;
        if (entry.IsObject() && entry.HasMember("name") && entry["name"].IsString())
            names.insert(entry["name"].GetString());
    }
    return names;
}

// The item ids of an equipment catalogue: the members of its "config" object.
std::set<std::string> equipmentIds(const std::string& file) {
    std::set<std::string> ids;
    const rapidjson::Document document = readJson(kSource + "/assets/configs/" + file);
    EXPECT_TRUE(document.IsObject() && document.HasMember("config") && document["config"].IsObject()) << file;
    if (!document.IsObject() || !document.HasMember("config") || !document["config"].IsObject()) return ids;
    for (const auto& member : document["config"].GetObject()) ids.insert(member.name.GetString());
    return ids;
}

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

TEST(LanguageContent, EveryShopOfferAndEveryEquipmentItemHasItsNameInBothLanguages) {
    std::set<std::string> needed = kShopKeys;
    const std::pair<const char*, size_t> shopFiles[] = {
        {"gold_pack.json", 1}, {"gem_pack.json", 1},   {"misc_pack.json", 8},
        {"chest.json", 12},    {"promo_pack.json", 4},
    };
    for (const auto& [file, atLeast] : shopFiles) {
        const std::set<std::string> names = offerNames(file);
        EXPECT_GE(names.size(), atLeast) << file;
        needed.insert(names.begin(), names.end());
    }
    size_t items = 0;
    for (const char* file : {"bows.json", "head_armors.json", "body_armors.json", "arrows.json"}) {
        const std::set<std::string> ids = equipmentIds(file);
        EXPECT_FALSE(ids.empty()) << file;
        items += ids.size();
        needed.insert(ids.begin(), ids.end());
    }
    EXPECT_GE(items, 38u) << "every bow, hat, armor and arrow of the catalogues";

    const rapidjson::Document english = readJson(kSource + "/assets/languages/language_en.json");
    const rapidjson::Document vietnamese = readJson(kSource + "/assets/languages/language_vi.json");
    ASSERT_TRUE(english.IsObject() && vietnamese.IsObject());
    auto textOf = [](const rapidjson::Document& document, const std::string& key) {
        const bool named = document.HasMember(key.c_str()) && document[key.c_str()].IsString();
        return named ? std::string(document[key.c_str()].GetString()) : std::string();
    };
    for (const std::string& key : needed) {
        const std::string en = textOf(english, key), vi = textOf(vietnamese, key);
        EXPECT_FALSE(en.empty()) << "en has no name for " << key;
        EXPECT_FALSE(vi.empty()) << "vi has no name for " << key;
        // A name left in English in the Vietnamese file was copied, not translated.
        if (!en.empty()) {
            EXPECT_NE(vi, en) << key << " is not translated";
        }
    }
}
