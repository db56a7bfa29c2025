// A fresh temporary folder used as the writable path (settings, save database) and the resource
// root for one test, so no file of the real assets is found by accident; put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"

class TempSettingsFolder {
public:
    TempSettingsFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ql-app-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        _dir = pattern + "/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        _previousWritable = files->getWritablePath();
        _previousSearch = files->getSearchPaths();
        _previousRoot = files->getResourceRoot();
        files->setWritablePath(_dir);
        files->setResourceRoot(_dir);
    }
    ~TempSettingsFolder() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_previousRoot);
        files->setSearchPaths(_previousSearch);
        if (!_previousWritable.empty()) files->setWritablePath(_previousWritable);
        std::error_code error;
        std::filesystem::remove_all(_dir, error);
    }
    TempSettingsFolder(const TempSettingsFolder&) = delete;
    TempSettingsFolder& operator=(const TempSettingsFolder&) = delete;

    // Writes a file under the folder (making its parents) and returns its full path.
    std::string write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path full = std::filesystem::path(_dir) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
        engine::FileUtils::getInstance()->purgeCachedEntries();
        return full.string();
    }
    // Makes these folders (absolute) the search paths, tried in order.
    static void searchIn(const std::vector<std::string>& folders) {
        engine::FileUtils::getInstance()->setSearchPaths(folders);
    }
    const std::string& dir() const { return _dir; }

private:
    std::string _dir;
    std::string _previousWritable;
    std::vector<std::string> _previousSearch;
    std::string _previousRoot;
};
