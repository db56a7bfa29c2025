// The shipped screen packages for one test: the repository's assets/ as the resource root,
// "Baloo Bhai" registered (with the repository's Lato Bold standing in until the game's font file
// is there), warnings of the loads collected, and everything put back when the object goes. Also
// the names the shop and equipment files give their offers and items and the skills' keys, whose
// icons the screens load.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"

class UiPackages {
public:
    static constexpr const char* kFontFamily = "Baloo Bhai";
    static constexpr const char* kFontFile = "fonts/BalooBhai-Regular.ttf";

    UiPackages() {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setDesignResolutionSize(1280, 720,
                                                                 engine::ResolutionPolicy::FIXED_WIDTH);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _previousRoot = files->getResourceRoot();
        _previousSearch = files->getSearchPaths();
        files->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/");
        files->setSearchPaths({});
        // A package of the same path left by an earlier test (a fixture's) would be handed back as is.
        ui::UIPackage::removeAllPackages();
        ui::UISettings::registerFont(kFontFamily, haveGameFont() ? kFontFile : "fonts/Lato-Bold.ttf");
        _previousSink = engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view message) {
                if (level >= engine::log::Level::Warn)
                    warnings.push_back(std::string(tag) + ": " + std::string(message));
            });
        loading = ui::UIPackage::addPackage("UI/Loading");
        ingame = ui::UIPackage::addPackage("UI/IngameScreen");
        main = ui::UIPackage::addPackage("UI/MainScreen");
    }
    ~UiPackages() {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance().clear();
        ui::UIPackage::removeAllPackages();
        ui::UISettings::reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::log::setSink(_previousSink);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_previousRoot);
        files->setSearchPaths(_previousSearch);
    }
    UiPackages(const UiPackages&) = delete;
    UiPackages& operator=(const UiPackages&) = delete;

    static bool haveGameFont() {
        return engine::FileUtils::getInstance()->isFileExist(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/" +
                                                             kFontFile);
    }

    ui::UIPackage* loading = nullptr;
    ui::UIPackage* ingame = nullptr;
    ui::UIPackage* main = nullptr;
    std::vector<std::string> warnings;  // "TAG: message", warnings and errors since construction

    // A file of assets/configs, parsed (a parse error fails the test).
    static rapidjson::Document readConfig(const std::string& file) {
        std::ifstream in(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/configs/" + file);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        EXPECT_FALSE(doc.HasParseError()) << file;
        return doc;
    }

    // The "name" of every entry of a shop file's "data" ("gold_pack.json", ...), in file order.
    static std::vector<std::string> offerNames(const std::string& file) {
        rapidjson::Document doc = readConfig(file);
        std::vector<std::string> names;
        if (doc.IsObject() && doc.HasMember("data") && doc["data"].IsArray()) {
            for (const auto& entry : doc["data"].GetArray()) {
                if (entry.IsObject() && entry.HasMember("name") && entry["name"].IsString())
                    names.emplace_back(entry["name"].GetString());
            }
        }
        EXPECT_FALSE(names.empty()) << file;
        return names;
    }

    // The item ids of an equipment file's "config" ("bows.json", ...), in file order.
    static std::vector<std::string> equipmentIds(const std::string& file) {
        rapidjson::Document doc = readConfig(file);
        std::vector<std::string> ids;
        if (doc.IsObject() && doc.HasMember("config") && doc["config"].IsObject()) {
            for (const auto& item : doc["config"].GetObject()) ids.emplace_back(item.name.GetString());
        }
        EXPECT_FALSE(ids.empty()) << file;
        return ids;
    }

    // Every name the shop's cells and the reward popup make an icon URL of: the offers of the five
    // shop files, the items of the four equipment files and the support items.
    static std::vector<std::string> iconNames() {
        std::vector<std::string> names;
        for (const char* file :
             {"gold_pack.json", "gem_pack.json", "chest.json", "misc_pack.json", "promo_pack.json"}) {
            for (std::string& name : offerNames(file)) names.push_back(std::move(name));
        }
        for (const char* file : {"bows.json", "head_armors.json", "body_armors.json", "arrows.json"}) {
            for (std::string& id : equipmentIds(file)) names.push_back(std::move(id));
        }
        for (std::string& name : supportItemNames()) names.push_back(std::move(name));
        return names;
    }

    // The "name" of every support item of configs/support_items.json ("item_heal1", ...): the reward
    // popup shows their icons when the menu's guide gives the player some.
    static std::vector<std::string> supportItemNames() {
        rapidjson::Document doc = readConfig("support_items.json");
        std::vector<std::string> names;
        if (doc.IsArray()) {
            for (const auto& entry : doc.GetArray()) {
                if (entry.IsObject() && entry.HasMember("name") && entry["name"].IsString())
                    names.emplace_back(entry["name"].GetString());
            }
        }
        EXPECT_FALSE(names.empty()) << "support_items.json";
        return names;
    }

    // The skills' keys in SkillTreeType order: each is its description's language key and the name of
    // its icon "ui://MainScreen/<key>".
    static std::vector<std::string> skillKeys() {
        return {"skill_exp",       "skill_gold", "skill_arrow", "skill_atk",   "skill_crit",
                "skill_crit_dame", "skill_hp",   "skill_def",   "skill_block", "skill_penetrate"};
    }

private:
    std::string _previousRoot;
    std::vector<std::string> _previousSearch;
    engine::log::Sink _previousSink;
};
