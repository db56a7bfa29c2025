// What the benchmarks that play a battle share: the repository's assets found from the checkout the
// build was configured from, and the game's set-up once per run: a save in a folder of its
// own, the configuration managers, the skeleton cache and the battle sheet.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/SpriteFrameCache.h"

namespace bench {

inline std::string assetsFolder() {
    return (std::filesystem::path(QUIVERLINE_SOURCE_DIR) / "assets").string() + "/";
}

// False, with one printed line, when the assets are not there.
inline bool prepareGame() {
    static bool ready = false;
    if (ready) return true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(assetsFolder() + "configs/character.json")) {
        std::printf("no assets at %s\n", assetsFolder().c_str());
        return false;
    }
    std::string writable = (std::filesystem::temp_directory_path() / "ql-bench-XXXXXX").string();
    if (mkdtemp(writable.data()) == nullptr) return false;
    files->setWritablePath(writable + "/");
    files->setResourceRoot(assetsFolder());
    for (const char* folder : {"anims", "images", "fonts", "sounds"}) files->addSearchPath(folder);
    SaveManager::_singleton->init();
    SoundUtils::init();
    EquipmentManager::getInstance()->init();
    SkillManager::getInstance()->init();
    PlayerManager::getInstance()->init();
    Singleton<SpineManager>::_singleton->load();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/ingame.plist");
    ready = true;
    return true;
}

}  // namespace bench
