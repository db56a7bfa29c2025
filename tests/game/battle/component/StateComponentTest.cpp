// The state machine over stacked skeletons: no restart of the current state, nothing after death,
// the step to the next state, removal one frame after a remove-bound animation ends, callbacks
// once per event however many skeletons, and an owner removed from inside its own callback.
#include "game/battle/component/StateComponent.h"

#include <gtest/gtest.h>

#include "ActorTestSupport.h"
#include "game/battle/Character.h"
#include "game/battle/component/SpineComponent.h"

namespace {

class StateComponentTest : public ActorTest {
protected:
    // An actor in the scene with the body skeleton (current) and the layer stacked on it.
    void SetUp() override {
        ActorTest::SetUp();
        actor = Character::create();
        actor->setOnDestroyCallback([this](Character*) { ++destroyed; });
        scene->addChild(actor);
        spine = actor->addComponent<SpineComponent>();
        ASSERT_NE(spine, nullptr);
        ASSERT_NE(spine->addSpine("actor"), nullptr);
        ASSERT_NE(spine->addSpine("actor_layer"), nullptr);
        spine->selectSpine(0);
        state = actor->addComponent<StateComponent>();
        ASSERT_NE(state, nullptr);
        state->setStateInfo(State::Idle, {"idle", true, State::None});
        state->initComponent();
        ASSERT_EQ(state->getSpine(), spine);
    }
    skeleton::TrackEntry* entryOf(size_t skeletonIndex) const {
        return spine->getSpines()[skeletonIndex]->getCurrent(0);
    }

    Character* actor = nullptr;
    SpineComponent* spine = nullptr;
    StateComponent* state = nullptr;
    int destroyed = 0;
};

TEST_F(StateComponentTest, SameStateRestartsNothingAndADeadActorTakesNoChange) {
    EXPECT_EQ(actor->addComponent<StateComponent>(), nullptr);  // one per family
    EXPECT_EQ(state->getCurrentState(), State::None);
    state->setState(State::Idle);
    director->runFrames(20);
    skeleton::TrackEntry* idle = entryOf(0);
    ASSERT_NE(idle, nullptr);
    const float played = idle->getTrackTime();
    EXPECT_GT(played, 0.0f);

    state->setState(State::Idle);
    EXPECT_EQ(entryOf(0), idle);
    EXPECT_FLOAT_EQ(entryOf(0)->getTrackTime(), played);

    // Die has no entry: the state changes, nothing new plays, and no later change is taken.
    state->setState(State::Die);
    EXPECT_EQ(state->getCurrentState(), State::Die);
    EXPECT_EQ(entryOf(0), idle);
    state->setState(State::Idle);
    state->setState(State::Attack);
    EXPECT_EQ(state->getCurrentState(), State::Die);
    EXPECT_TRUE(state->isDead());
}

TEST_F(StateComponentTest, EveryStackedSkeletonPlaysButCallbacksComeOnceFromTheCurrentOne) {
    int events = 0;
    int ends = 0;
    state->setOnEventCallback([&](const std::string& name) {
        EXPECT_EQ(name, "shoot");
        ++events;
    });
    state->setOnEndAnimationCallback([&](State ended) {
        EXPECT_EQ(ended, State::Attack);
        ++ends;
    });
    state->setStateInfo(State::Attack, {"attack", false, State::Idle});
    state->setTimeScale(2.0f);
    state->setState(State::Attack);
    ASSERT_NE(entryOf(0), nullptr);
    ASSERT_NE(entryOf(1), nullptr);
    EXPECT_EQ(entryOf(1)->getAnimation().getName(), "attack");
    EXPECT_FLOAT_EQ(entryOf(0)->getTimeScale(), 2.0f);

    director->runFrames(20);  // 0.33 s at double speed passes the 0.5 s animation's end
    EXPECT_EQ(events, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(state->getCurrentState(), State::Idle);
    EXPECT_EQ(entryOf(0)->getAnimation().getName(), "idle");
    EXPECT_FLOAT_EQ(entryOf(0)->getTimeScale(), 2.0f);
}

TEST_F(StateComponentTest, AnAnimationOnlyTheOtherSkeletonHasIsNotStarted) {
    spine->selectSpine(1);  // the layer has no "die"
    state->setStateInfo(State::Die, {"die", false, State::None});
    state->setState(State::Die);
    EXPECT_EQ(state->getCurrentState(), State::Die);
    EXPECT_EQ(entryOf(0), nullptr);
    EXPECT_EQ(entryOf(1), nullptr);

    // The current skeleton has it, the layer does not: only the body plays it.
    spine->selectSpine(0);
    EXPECT_TRUE(spine->setAnimation("die", false));
    EXPECT_EQ(entryOf(0)->getAnimation().getName(), "die");
    EXPECT_EQ(entryOf(1), nullptr);
}

TEST_F(StateComponentTest, ARemoveBoundAnimationTakesTheNodeAwayOneFrameAfterItEnds) {
    state->setStateInfo(State::Die, {"die", false, State::Remove});
    int endedAtFrame = -1;
    int frame = 0;
    state->setOnEndAnimationCallback([&](State) { endedAtFrame = frame; });
    state->setState(State::Die);
    while (endedAtFrame < 0 && frame < 120) {
        ++frame;
        director->runFrames(1);
    }
    ASSERT_GT(endedAtFrame, 0);
    // The frame the animation ended in: already remove, still in the scene.
    EXPECT_EQ(state->getCurrentState(), State::Remove);
    EXPECT_EQ(actor->getParent(), scene);
    EXPECT_TRUE(actor->isScheduled(StateComponent::kRemoveKey));
    director->runFrames(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(StateComponentTest, TheOwnerMayBeRemovedFromInsideItsOwnCompletion) {
    // The scene holds the only reference: a removal inside the skeleton's update would free the
    // skeleton under the runtime unless the callback keeps it alive until the frame is over. The
    // skeleton is advanced directly here, as a parent that drives its children's time would.
    state->setStateInfo(State::Attack, {"attack", false, State::Idle});
    state->setOnEndAnimationCallback([this](State) { actor->removeFromParent(); });
    state->setState(State::Attack);
    director->runFrames(1);  // the autorelease pool is empty from here on
    ASSERT_EQ(actor->getReferenceCount(), 1u);
    skeleton::SkeletonNode* body = spine->getCurrentSpine();
    body->update(0.6f);
    EXPECT_EQ(destroyed, 0);  // kept until the frame's drain
    director->runFrames(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(StateComponentTest, StateNoneTakesAnyNextStateAndTheTableAnswersDefaults) {
    state->setStateInfo(State::Attack, {"attack", false, State::None});
    state->setState(State::Attack);
    director->runFrames(40);  // attack ended, no next state: it stays
    EXPECT_EQ(state->getCurrentState(), State::Attack);

    state->setState(State::None);
    state->setState(State::Attack);  // restarts, as the bosses rely on after a shot
    EXPECT_EQ(state->getCurrentState(), State::Attack);
    EXPECT_FLOAT_EQ(entryOf(0)->getTrackTime(), 0.0f);

    state->removeStateInfo(State::Attack);
    EXPECT_EQ(state->getAnimationName(State::Attack), "");
    EXPECT_EQ(state->getStateInfo(State::Attack).nextState, State::None);
    EXPECT_FALSE(state->getStateInfo(State::Attack).loop);
}

}  // namespace
