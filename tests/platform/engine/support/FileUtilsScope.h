// Points FileUtils at a scratch folder for one test (resource root <scratch>/assets/, no search
// paths, writable path <scratch>/data/) and puts the root and search paths back afterwards.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/support/ScratchFolder.h"

class FileUtilsScope {
public:
    FileUtilsScope() : _files(engine::FileUtils::getInstance()) {
        _oldRoot = _files->getResourceRoot();
        _oldSearchPaths = _files->getSearchPaths();
        _files->setResourceRoot(scratch.path() + "assets/");
        _files->setSearchPaths({});
        _files->setWritablePath(scratch.path() + "data/");
    }
    ~FileUtilsScope() {
        // The writable path is left pointing at the removed folder: asking for the old one back
        // would create the player's real data folder. Every test that writes sets its own.
        _files->setResourceRoot(_oldRoot);
        _files->setSearchPaths(_oldSearchPaths);
    }
    FileUtilsScope(const FileUtilsScope&) = delete;
    FileUtilsScope& operator=(const FileUtilsScope&) = delete;

    std::string asset(const std::string& relative, const std::string& text) const {
        return scratch.put("assets/" + relative, text);
    }

    ScratchFolder scratch;

private:
    engine::FileUtils* _files;
    std::string _oldRoot;
    std::vector<std::string> _oldSearchPaths;
};
