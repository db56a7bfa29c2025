// The scene of the tests of the frame every boss shares (bosses 1 to 8, 10 and 19): the fixture of
// tests/fixtures/enemies/frame/ alone (a small boss skeleton "frame_boss" with every animation and
// box the frame uses, a fire ball, a tiny enemy table, a black-hole entry and silent sound files),
// and a stand-in player at the left that bosses face. The fixture skeletons are made from their
// rigs (in that folder): tools/skeleton/make_skeleton.py rigs/<name>.rig.json anims
#pragma once

#include "tests/game/enemies/boss/BossScene.h"

namespace boss_test {

class BossFrameScene : public BossScene {
protected:
    // Warnings are the tests' own business here: several look at the ones they expect.
    BossFrameScene() : BossScene("frame", GameFiles::Hidden, false) {}

    void SetUp() override {
        BossScene::SetUp();
        facePlayerAt(200.0f);
    }
};

}  // namespace boss_test
