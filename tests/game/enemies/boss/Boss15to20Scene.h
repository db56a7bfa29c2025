// The scene of the tests of bosses 15 to 20: the fixture of tests/fixtures/enemies/bossesc/ ahead
// of the game's files (a small boss skeleton "bossc" with armour plates, a shield slot and every
// animation these bosses play, a drone "dronec", a tiny enemy table; the game's assets for the
// rest: bows, sounds, labels), and a stand-in player at the left that bosses face.
#pragma once

#include "tests/game/enemies/boss/BossScene.h"

namespace boss_test {

class Boss15to20Scene : public BossScene {
protected:
    // The fixture is complete: any warning is a fault.
    Boss15to20Scene() : BossScene("bossesc", GameFiles::Behind, true) {}

    void SetUp() override {
        BossScene::SetUp();
        facePlayerAt(200.0f);
    }
};

}  // namespace boss_test
