// The touch controller: drag, release and support items reach the body and the configuration,
// except before initialisation and while attacking, frozen or dead.
#include "game/battle/player/PlayerController.h"

#include <gtest/gtest.h>

#include "PlayerAnimationTestFixture.h"

namespace {

using namespace animation_test;

class PlayerControllerTest : public PlayerActorTest {
protected:
    // The track may be empty or hold some other animation, so both the entry and its name are
    // checked.
    bool dragPosed() {
        skeleton::TrackEntry* entry = animation->getCurrentSpine()->getCurrent(PlayerAnimation::kDragTrack);
        return entry != nullptr && entry->getAnimation().getName() == "drag";
    }
};

// A zero shot vector stands for no aim in these tests, so any other value shows that the drag
// reached the body.
TEST_F(PlayerControllerTest, DragAimsTheBowAndStopDragDropsThePose) {
    makePlayer();
    controller->playerDrag(engine::Vec2(100, 100));
    EXPECT_NE(physics->getShotVec(), engine::Vec2());
    EXPECT_TRUE(dragPosed());
    controller->stopDrag();
    EXPECT_FALSE(dragPosed());
}

TEST_F(PlayerControllerTest, CallsAreIgnoredBeforeInitialisation) {
    makePlayer(false);
    ASSERT_FALSE(controller->isLazyInitDone());
    controller->playerDrag(engine::Vec2(100, 100));
    controller->playerAttack();
    controller->stopDrag();
    // Set low so that a heal which slipped through would be visible.
    config->setHp(10);
    controller->useSupportItem(SupportItemEffect::HEAL_PERCENT, 50);
    EXPECT_EQ(physics->getShotVec(), engine::Vec2());
    EXPECT_EQ(config->getHp(), 10);
}

TEST_F(PlayerControllerTest, DragAndReleaseAreIgnoredWhileAttackingFrozenOrDead) {
    enum class Busy { Attacking, Frozen, Dead };
    for (const Busy busy : {Busy::Attacking, Busy::Frozen, Busy::Dead}) {
        SCOPED_TRACE(static_cast<int>(busy));
        makePlayer();
        switch (busy) {
            // Only the state is set, no shot is started, so isAttacking() below stays false unless
            // playerAttack() gets through.
            case Busy::Attacking:
                state->setState(State::Attack, 0);
                break;
            case Busy::Frozen:
                // No frames run in this test, so the five-second freeze cannot wear off before the
                // checks.
                ASSERT_TRUE(config->takeDebuff(EquipmentPassiveInfo{EquipmentPassiveType::FREEZE, 0, 5.0f}));
                break;
            case Busy::Dead:
                state->playerDie();
                break;
        }
        // Taken after the busy state is entered, so the comparison shows that the refused calls
        // left it alone.
        const State before = state->getCurrentState();
        controller->playerDrag(engine::Vec2(100, 100));
        EXPECT_EQ(physics->getShotVec(), engine::Vec2());
        EXPECT_FALSE(dragPosed());
        controller->playerAttack();
        EXPECT_FALSE(physics->isAttacking());
        EXPECT_EQ(state->getCurrentState(), before);
        // Each round builds a fresh player, so the old one must leave the scene with its state
        // first.
        actor->removeFromParent();
    }
}

TEST_F(PlayerControllerTest, ReleaseShoots) {
    makePlayer();
    controller->playerDrag(engine::Vec2(100, 100));
    controller->playerAttack();
    EXPECT_EQ(state->getCurrentState(), State::Attack);
    // No frame runs after the release, so the arrow is taken at once and not when the animation
    // gets to it.
    EXPECT_EQ(config->getArrowCount(), 9);
}

TEST_F(PlayerControllerTest, SupportItemsHealBoostAndAreIgnoredWhenDead) {
    makePlayer();
    config->setHp(40);
    // The percentage is of the maximum, not of what is left: 25 of 100 takes 40 to 65, where a
    // quarter of 40 would give only 50.
    controller->useSupportItem(SupportItemEffect::HEAL_PERCENT, 25);
    EXPECT_EQ(config->getHp(), 65);
    controller->useSupportItem(SupportItemEffect::DOUBLE_DAMAGE, 5);
    EXPECT_FLOAT_EQ(config->getDoubleDamageTime(), 5.0f);
    controller->useSupportItem(SupportItemEffect::GUIDE_LINE, 5);  // the battle's, not the actor's
    controller->useSupportItem(SupportItemEffect::SHIELD, 5);      // no shield settings: nothing to raise

    // playerDie() leaves the hit points at 65, so a heal accepted after death would show as 90.
    state->playerDie();
    controller->useSupportItem(SupportItemEffect::HEAL_PERCENT, 25);
    EXPECT_EQ(config->getHp(), 65);
}

}  // namespace
