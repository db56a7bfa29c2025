// The armory's scene on the game's own files (its package, skeletons, sounds, texts, catalogues and
// upgrade tables) from a fresh save, with the fonts the start screen registers.
#pragma once

#include <string>

#include "platform/ui/UISettings.h"
#include "tests/game/screens/ArmoryTestScene.h"

namespace armory_screen {

class ArmoryGameScene : public ArmoryTestScene {
protected:
    std::string resourceRoot() const override { return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"; }

    void SetUp() override {
        ArmoryTestScene::SetUp();
        // What the start screen sets up before any screen: the screens' family.
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
    }

    // The warnings of the armory itself (a child, a skeleton or an animation it did not find).
    std::vector<std::string> armoryWarnings() const {
        std::vector<std::string> found;
        for (const std::string& line : warnings) {
            if (line.rfind("ARMORY: ", 0) == 0) found.push_back(line);
        }
        return found;
    }
};

}  // namespace armory_screen
