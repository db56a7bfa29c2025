// A player's save for the pictures of the screens between battles: a save store of its own in a
// temporary folder, the shipped configuration files, the wallet, level, equipment and skills
// written into it and the progression managers read from it, so every number a picture shows is
// what the game's own managers give for that save. The store is closed when the object goes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/app/Commons.h"
#include "game/app/TempSettingsFolder.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "platform/engine/FileUtils.h"

class UiPlayerSave {
public:
    UiPlayerSave() : _folder(std::make_unique<TempSettingsFolder>()) {
        engine::FileUtils::getInstance()->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/");
        save().close();
        save().init();
    }
    ~UiPlayerSave() {
        save().close();
        _folder.reset();
    }
    UiPlayerSave(const UiPlayerSave&) = delete;
    UiPlayerSave& operator=(const UiPlayerSave&) = delete;

    static SaveManager& save() { return *SaveManager::_singleton; }

    // The wallet and level of the player.
    void setPlayer(int level, int gold, int gems) {
        save().setInt(SaveKey::PLAYER_LEVEL, level);
        save().setInt(SaveKey::GOLD, gold);
        save().setInt(SaveKey::GEM, gems);
        Commons::init();
    }
    // What the player owns (the save's JSON, one map per kind) and wears; the managers read it.
    void setEquipment(const std::string& ownedJson, const std::string& bow, const std::string& hat,
                      const std::string& armor, const std::string& arrow) {
        save().setString(SaveKey::OWNED_EQUIPMENT, ownedJson);
        save().setString(SaveKey::EQUIPPED_BOW, bow);
        save().setString(SaveKey::EQUIPPED_HAT, hat);
        save().setString(SaveKey::EQUIPPED_ARMOR, armor);
        save().setString(SaveKey::EQUIPPED_ARROW, arrow);
        load();
    }
    // The ten skill levels (a JSON array, -1 locked) and the unspent points.
    void setSkills(const std::string& levelsJson, int points) {
        save().setString(SaveKey::SKILL_LEVELS, levelsJson);
        save().setInt(SaveKey::SKILL_POINTS, points);
        load();
    }
    void setTutorialStep(int step) { save().setInt(SaveKey::TUTORIAL_STEP, step); }

    static void load() {
        EquipmentManager::getInstance()->init();
        SkillManager::getInstance()->init();
        PlayerManager::getInstance()->init();
    }

private:
    std::unique_ptr<TempSettingsFolder> _folder;
};
