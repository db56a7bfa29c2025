// A finger on the bow while something else happens: the battle goes away under it, a popup opens
// at the tutorial's release step, the system cancels the touch, the player dies.
#include <cmath>

#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerState.h"
#include "game/screens/DieOutPopup.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace battle_layer {
namespace {

using engine::Vec2;

class GameLayerHeldFinger : public SturdyPlayerBattle {
protected:
    void begin() {
        SturdyPlayerBattle::begin();
        frames(30);
    }
    // Pull, release, let the shot fly: true when an arrow left.
    bool shoots(const Vec2& pull) {
        const int before = battle->getArrowCount();
        pullBy(pull);
        release(pull);
        frames(60);
        return battle->getArrowCount() < before;
    }
    const Vec2 kAim{-100.0f, 60.0f};
};

TEST_F(GameLayerHeldFinger, BattleReplacedUnderAHeldFingerIsNeverCalledAgain) {
    begin();
    ui::UIObject* area = hud(*battle, "touchArea");
    ASSERT_NE(area, nullptr);
    area->retain();
    pullBy(kAim);
    battle = startBattle();  // the old battle is gone while finger 0 is down
    frames(1);
    EXPECT_FALSE(area->hasTouchHandlers()) << "the gone battle's handlers were left on its touch area";
    area->release();
    moveTo(0, kGrip);
    release(kAim);  // reached the freed battle before
    config = battle->getPlayer()->getComponent<PlayerConfig>();
    config->setHp(1000000);
    frames(30);
    EXPECT_TRUE(shoots(kAim)) << "the new battle aims as usual";
}

TEST_F(GameLayerHeldFinger, PopupAtTheReleaseStepAsksForTheHoldAgain) {
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 0);
    begin();
    const Vec2 aim = Vec2(std::cos(0.24f), std::sin(0.24f)) * 130.0f;
    pullBy(aim);
    ASSERT_EQ(tutorialStep(), 2);
    auto* popup = DieOutPopup::create(DieOutType::DIE);
    ASSERT_NE(popup, nullptr);
    layers()->pushLayer(popup);
    frames(1);
    layers()->popLayer();
    frames(1);
    release(aim);
    EXPECT_EQ(tutorialStep(), 1);
    EXPECT_TRUE(hud(*battle, "hand")->isVisible());
    EXPECT_TRUE(hud(*battle, "tutorialBox")->isVisible());
    EXPECT_EQ(textOf(hud(*battle, "tutorialText")), "holdTutorial");
    // And the tutorial goes on: hold, release, shoot.
    const int arrows = battle->getArrowCount();
    pullBy(aim);
    EXPECT_EQ(tutorialStep(), 2);
    release(aim);
    frames(60);
    EXPECT_EQ(tutorialStep(), 3);
    EXPECT_EQ(battle->getArrowCount(), arrows - 1);
}

TEST_F(GameLayerHeldFinger, CancelledTouchShootsNothingAndFreesTheBow) {
    begin();
    const int arrows = battle->getArrowCount();
    pullBy(kAim);
    ASSERT_FALSE(dots(*battle).empty());
    touches()->dispatchTouchCancelled(0, kGrip - kAim);
    frames(60);
    EXPECT_EQ(battle->getArrowCount(), arrows);
    EXPECT_TRUE(dots(*battle).empty());
    EXPECT_TRUE(shoots(kAim)) << "the next drag is heard";
}

TEST_F(GameLayerHeldFinger, DragHeldThroughADeathIsForgottenForTheNextLife) {
    begin();
    // The finger lifts while the player falls, or once the fall is over and the death told.
    for (float heldAfterDeath : {0.0f, 2.5f}) {
        SCOPED_TRACE(heldAfterDeath);
        pullBy(kAim);
        config->setHp(0);
        config->playerDie();
        ASSERT_TRUE(battle->getPlayer()->getComponent<PlayerState>()->isDead());
        if (heldAfterDeath > 0.0f) run(heldAfterDeath);
        release(kAim);
        sendEvent(EventId::PLAYER_REVIVE, nullptr);
        config->setHp(1000000);
        frames(30);
        EXPECT_TRUE(shoots(kAim)) << "a drag of the revived player is heard";
    }
}

}  // namespace
}  // namespace battle_layer
