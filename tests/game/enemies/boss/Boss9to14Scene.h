// The scene of the tests of bosses 9, 11, 12, 13 and 14: the fixture of
// tests/fixtures/enemies/bossesb/ ahead of the game's files (a small boss skeleton carrying both
// shot events, a fire ball, a tiny enemy table, plain stage objects and silent sound files) and
// the skeleton list read through it; no player until a test places one (facePlayerAt).
#pragma once

#include "tests/game/enemies/boss/BossScene.h"

namespace boss_test {

class Boss9to14Scene : public BossScene {
protected:
    // The fixtures hold everything these scenes need: nothing is missing or refused.
    Boss9to14Scene() : BossScene("bossesb", GameFiles::Behind, true) {}

    void SetUp() override {
        BossScene::SetUp();
        spines().load();
    }
};

}  // namespace boss_test
