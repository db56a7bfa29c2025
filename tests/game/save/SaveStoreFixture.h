// A save store pointed at a fresh temporary folder for each test, with the log lines captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/save/SaveManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

// Moves the process-wide save store into a new temporary folder for each test and puts everything
// back afterwards. SetUp closes the store before changing the writable path, so the next access
// opens a database in the new folder. It does not call init, which leaves tests free to prepare
// files first. TearDown closes the store again before deleting the folder.
class SaveStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ql-save-XXXXXX").string();
        // mkdtemp fills in the six X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _previousPath = engine::FileUtils::getInstance()->getWritablePath();
        save().close();
        engine::FileUtils::getInstance()->setWritablePath(_dir);
        _previousSink =
            engine::log::setSink([this](engine::log::Level, std::string_view tag, std::string_view line) {
                logLines.push_back(std::string(tag) + ": " + std::string(line));
            });
    }

    void TearDown() override {
        save().close();
        // The installed sink captures this fixture, so it must be gone before the fixture is
        // destroyed.
        engine::log::setSink(_previousSink);
        if (!_previousPath.empty()) engine::FileUtils::getInstance()->setWritablePath(_previousPath);
        std::error_code error;
        // The overload with an error code does not throw if something cannot be deleted.
        std::filesystem::remove_all(_dir, error);
    }

    static SaveManager& save() { return *SaveManager::_singleton; }
    std::string path(const std::string& name) const { return _dir + "/" + name; }
    const std::string& dir() const { return _dir; }

    // A file that cannot be opened reads as an empty text.
    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // True when the slot has a row (the plain slot form of getString applies no defaults).
    static bool hasRow(int slot) { return save().getString(slot, "<missing>") != "<missing>"; }

    std::vector<std::string> logLines;

private:
    std::string _dir;
    std::string _previousPath;
    engine::log::Sink _previousSink;
};
