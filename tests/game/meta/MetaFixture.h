// A save store and a resource folder of its own for each progression test: configuration files
// are written into the folder by the test (or the real assets are searched), log lines captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/app/Commons.h"
#include "game/app/TempSettingsFolder.h"
#include "game/save/SaveManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

class MetaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        save().close();
        folder = std::make_unique<TempSettingsFolder>();
        save().init();
        _previousSink = engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view line) {
                if (level >= engine::log::Level::Warn)
                    logLines.push_back(std::string(tag) + ": " + std::string(line));
            });
    }
    void TearDown() override {
        engine::log::setSink(_previousSink);
        engine::AutoreleasePool::getInstance().clear();
        save().close();
        folder.reset();
    }

    static SaveManager& save() { return *SaveManager::_singleton; }
    // Writes a configuration file under the test's resource folder ("configs/bows.json").
    void write(const std::string& relative, const std::string& text) const { folder->write(relative, text); }
    // Searches the game's real assets instead of the test's folder.
    static void useRealAssets() {
        engine::FileUtils::getInstance()->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/");
    }
    static void setWallet(int gold, int gems) {
        save().setInt(SaveKey::GOLD, gold);
        save().setInt(SaveKey::GEM, gems);
        Commons::init();
    }

    std::unique_ptr<TempSettingsFolder> folder;
    std::vector<std::string> logLines;

private:
    engine::log::Sink _previousSink;
};
