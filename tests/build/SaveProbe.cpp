// save_probe: opens the save in a folder the way the game's start-up opens it (the build's key,
// the check of every page, a damaged or unreadable file set aside) and prints what it holds, one
// `name=value` per line, for scripts that check a save from outside the game.
//   save_probe FOLDER [--slots]
// --slots adds `slot.N=<bytes> <slot name>` for each slot with a row. The exit code is 0 when data.db was
// there and opened as itself (readable, writable, nothing set aside), 1 otherwise, 2 on bad usage.
// Open it on a copy: like the game, it may write (a missing slot's default).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/save/SaveManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace {

int setAsideCount(const std::string& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().rfind("data.db.bad-", 0) == 0) ++count;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--slots") != 0)) {
        std::fprintf(stderr, "usage: save_probe FOLDER [--slots]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool slots = argc == 3;
    if (!std::filesystem::is_regular_file(folder + "/data.db")) {
        std::fprintf(stderr, "save_probe: no data.db in %s\n", folder.c_str());
        return 1;
    }
    engine::log::setMinLevel(engine::log::Level::Warn);
    engine::FileUtils::getInstance()->setWritablePath(folder);
    const int asideBefore = setAsideCount(folder);

    SaveManager& save = *SaveManager::_singleton;
    save.init();
    const bool existed = save.databaseExistedBefore();
    const bool writable = save.canSave();
    const int setAside = setAsideCount(folder) - asideBefore;
    // Read without the default rules first: a slot missing from the file is not progress.
    const bool hasStage = save.getString(static_cast<int>(SaveKey::LATEST_STAGE), "") != "";
    std::printf("existed=%d\nwritable=%d\nset_aside=%d\nhas_stage=%d\n", existed ? 1 : 0, writable ? 1 : 0,
                setAside, hasStage ? 1 : 0);
    std::printf("latest_stage=%d\n", save.getInt(SaveKey::LATEST_STAGE, -1));
    std::printf("player_level=%d\n", save.getInt(SaveKey::PLAYER_LEVEL, -1));
    std::printf("player_exp=%d\n", save.getInt(SaveKey::PLAYER_EXP, -1));
    std::printf("skill_points=%d\n", save.getInt(SaveKey::SKILL_POINTS, -1));
    std::printf("gold=%d\n", save.getInt(SaveKey::GOLD, -1));
    std::printf("gems=%d\n", save.getInt(SaveKey::GEM, -1));
    std::printf("tutorial_step=%d\n", save.getInt(SaveKey::TUTORIAL_STEP, -1));
    if (slots) {
        for (int slot = 0; slot < kSaveKeyCount; ++slot) {
            const std::string text = save.getString(slot, "\x01missing");
            if (text == "\x01missing") continue;
            std::printf("slot.%d=%zu %s\n", slot, text.size(), SaveManager::slotName(slot).c_str());
        }
    }
    save.close();
    return existed && writable && setAside == 0 && hasStage ? 0 : 1;
}
