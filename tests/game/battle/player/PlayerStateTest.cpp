// The player's state machine: its table, death (sound, deferred body change, the death event),
// revival, the die-sound draw and the idle pose shown while out of arrows.
#include "game/battle/player/PlayerState.h"

#include <gtest/gtest.h>

#include <set>

#include "PlayerAnimationTestFixture.h"
#include "game/app/Event.h"
#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "game/battle/component/CollisionCategory.h"

namespace {

using namespace animation_test;

// A state with the enemy's four die sounds (the plain one first, then three alternatives).
class FourDieSounds : public PlayerState {
public:
    static FourDieSounds* create() { return engine::createInitialised(new FourDieSounds()); }
    // The base runs first so that nothing it sets up can replace the list assigned here. Each key
    // is registered under its own name, which is why the test hears "die2.mp3" for "die2".
    void lazyInit() override {
        PlayerState::lazyInit();
        for (const char* key : {"die1", "die2", "die3", "die4"}) _sound->setSoundEffect(key, key);
        _dieSounds = {"die1", "die2", "die3", "die4"};
    }
    // Swaps only the list to draw from. The sounds stay as registered in lazyInit, so keys should
    // be among those four.
    void setDieSounds(std::vector<std::string> keys) { _dieSounds = std::move(keys); }
};

class DeathListener : public EventHandler {
public:
    // Attached for exactly the object's lifetime; without the detach the event system would keep a
    // reference to a destroyed listener.
    DeathListener() { attachEvent(EventId::ACTOR_DIED, *this); }
    ~DeathListener() override { detachEvent(EventId::ACTOR_DIED, *this); }
    // The event's data is the dead actor's node. The pointer is only stored and compared, never
    // followed.
    void handleEvent(kel::Event* event) override { nodes.push_back(event->getData()); }
    std::vector<void*> nodes;
};

class PlayerStateTest : public PlayerActorTest {
protected:
    // A track with nothing on it gives an empty string rather than a null access.
    std::string playing(int track = 0) {
        skeleton::TrackEntry* entry = body()->getCurrent(track);
        return entry != nullptr ? entry->getAnimation().getName() : std::string();
    }
    // In Box2D a category of 0 matches no mask, so a box reading 0 touches nothing.
    uint16_t categoryOf(size_t box) { return physics->getHitBoxes().at(box)->GetFilterData().categoryBits; }
};

TEST_F(PlayerStateTest, StartsIdleWithThePlayersTable) {
    makePlayer();
    const std::map<State, StateInfo>& table = state->getStateTable();
    // Together with the four lookups below, the size proves that the table has no further states.
    ASSERT_EQ(table.size(), 4u);
    struct Row {
        State state;
        const char* animation;
        bool loop;
        State next;
    };
    for (const Row& row :
         {Row{State::Idle, "idle", true, State::None}, Row{State::Attack, "attack", false, State::None},
          Row{State::Drag, "drag", false, State::Attack}, Row{State::Die, "die", false, State::None}}) {
        const StateInfo& info = table.at(row.state);
        EXPECT_EQ(info.animationName, row.animation);
        EXPECT_EQ(info.loop, row.loop);
        EXPECT_EQ(info.nextState, row.next);
    }
    EXPECT_EQ(state->getCurrentState(), State::Idle);
    EXPECT_EQ(playing(), "idle");
    EXPECT_EQ(state->getDieSounds(), std::vector<std::string>{"die"});
}

TEST_F(PlayerStateTest, DeathChangesTheBodyAfterTheStepAndAnnouncesItselfWhenTheAnimationEnds) {
    DeathListener deaths;
    makePlayer();
    // Puts a guide line on screen so that the check after the death shows it being taken away.
    actor->drawDot(engine::Vec2(350, 260));
    ASSERT_TRUE(actor->isShowingGuideLine());
    audio->played.clear();

    state->playerDie();
    EXPECT_EQ(state->getCurrentState(), State::Die);
    EXPECT_EQ(playing(), "die");
    EXPECT_EQ(audio->played, std::vector<std::string>{"sfx_diecharacter.mp3"});
    EXPECT_FALSE(actor->isShowingGuideLine());
    // The killing hit may come from inside a step: the boxes change only after the next one.
    EXPECT_EQ(categoryOf(0), CollisionCategory::kPlayerBody);
    frames(1);
    EXPECT_EQ(categoryOf(0), 0);
    EXPECT_EQ(categoryOf(1), 0);
    EXPECT_TRUE(deaths.nodes.empty());

    state->playerDie();  // already dead: nothing again
    EXPECT_EQ(audio->played.size(), 1u);
    // With the frame above this makes 32 frames, about 0.53 s at 60 a second, just past the end of
    // "die". The one entry expected next also shows that the second playerDie announced nothing.
    frames(31);  // "die" lasts 0.5 s
    EXPECT_EQ(deaths.nodes, std::vector<void*>{actor});
}

TEST_F(PlayerStateTest, AnActorTakenAwayBeforeTheStepDoesNotBreakTheDeferredChange) {
    makePlayer();
    state->playerDie();
    actor->removeFromParent();
    // Drops references still waiting in the pool, so the queued change cannot lean on the actor's
    // node being alive.
    engine::AutoreleasePool::getInstance().clear();
    frames(2);  // the world's step runs the queued change on a body component still held
    SUCCEED();
}

TEST_F(PlayerStateTest, ReviveReturnsToIdleWithTheBoxesTouchingAgain) {
    makePlayer();
    state->playerDie();
    frames(40);
    ASSERT_EQ(categoryOf(0), 0);
    audio->played.clear();

    state->revive();
    EXPECT_EQ(audio->played, std::vector<std::string>{"sfx_revive.mp3"});
    EXPECT_EQ(state->getCurrentState(), State::Idle);
    EXPECT_EQ(playing(), "idle");
    EXPECT_FLOAT_EQ(body()->getCurrent(0)->getTrackTime(), 0.0f);
    // Checked without running a frame: unlike death, revive restores the boxes at once.
    EXPECT_EQ(categoryOf(0), CollisionCategory::kPlayerBody);
    EXPECT_EQ(categoryOf(1), CollisionCategory::kPlayerBody);
    // Alive again, it can die again.
    state->playerDie();
    EXPECT_EQ(state->getCurrentState(), State::Die);
}

// With several keys the draw skips index 0; a single key is played as it is, and an empty list
// plays nothing.
TEST_F(PlayerStateTest, DieSoundsNeverDrawTheFirstOfSeveral) {
    makePlayer<FourDieSounds>();
    auto* sounds = static_cast<FourDieSounds*>(state);
    struct Case {
        std::vector<std::string> keys;
        std::set<std::string> allowed;
    };
    const Case cases[] = {
        {{"die1", "die2", "die3", "die4"}, {"die2.mp3", "die3.mp3", "die4.mp3"}},
        {{"die1", "die2"}, {"die2.mp3"}},
        {{"die3"}, {"die3.mp3"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        sounds->setDieSounds(c.keys);
        audio->played.clear();
        // A fixed seed makes the draws repeatable, and 120 draws over at most three sounds leave
        // practically no chance of one being missed.
        Random::setSeed(11);
        for (int i = 0; i < 120; ++i) state->playSoundDead();
        const std::set<std::string> heard(audio->played.begin(), audio->played.end());
        EXPECT_EQ(heard, c.allowed);  // every allowed one is drawn, nothing else
        EXPECT_EQ(audio->played.size(), c.keys.empty() ? 0u : 120u);
    }
}

TEST_F(PlayerStateTest, IdleTwoRestartsIdleOnlyWhenIdle) {
    makePlayer();
    // Moves the idle animation off its start, so the track time of 0 below really proves a
    // restart.
    frames(20);
    state->setIdleAnimationIdle(true);
    EXPECT_EQ(playing(), "idle2");
    EXPECT_FLOAT_EQ(body()->getCurrent(0)->getTrackTime(), 0.0f);
    EXPECT_TRUE(state->getStateInfo(State::Idle).loop);

    state->setState(State::Attack, 0);
    // Changes which animation Idle will use next; the running attack stays on the track until the
    // state is set to Idle again.
    state->setIdleAnimationIdle(false);
    EXPECT_EQ(playing(), "attack");  // not interrupted
    frames(30);                      // attack ends; the shot's end returns the player to idle
    state->setState(State::Idle, 0);
    EXPECT_EQ(playing(), "idle");
}

}  // namespace
