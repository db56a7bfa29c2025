// The two shipped screen packages for one test: the repository's assets/ as the resource root,
// "Baloo Bhai" registered (with the repository's Lato Bold standing in until the game's font file
// is there), warnings of the loads collected, and everything put back when the object goes.
#pragma once

#include <gtest/gtest.h>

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
    std::vector<std::string> warnings;  // "TAG: message", warnings and errors since construction

private:
    std::string _previousRoot;
    std::vector<std::string> _previousSearch;
    engine::log::Sink _previousSink;
};
