// A battle from start to end: waves that advance on their enemies' deaths (a minion's is ignored),
// the last wave behind the boss warning, the win with its gem and popup, the lose sequence that a
// win cancels, the death, the revive offer, the second death, and a second life that beats it.
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerState.h"
#include "game/screens/DieOutPopup.h"
#include "game/services/Analytics.h"
#include "tests/game/battle/layer/BattleLayerScene.h"
#include "tests/game/save/KillBetweenWrites.h"

namespace battle_layer {
namespace {

class GameLayerFlow : public SturdyPlayerBattle {
protected:
    // Every enemy of the current wave dies.
    void clearWave() {
        const std::vector<Character*> alive = battle->getAliveEnemies();
        for (Character* enemy : alive) died(enemy);
    }
    // The last wave's enemies, once the boss warning has played (1.5 s, then the banner).
    void waitForLastWave() {
        for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) frames(1);
    }
    // The player falls for real: no hit points, the death animation, its ACTOR_DIED.
    void killPlayer() {
        config->setHp(0);
        config->playerDie();
        PlayerState* state = battle->getPlayer()->getComponent<PlayerState>();
        ASSERT_TRUE(state->isDead());
    }
    float deathTime = 0.0f;
};

TEST_F(GameLayerFlow, WavesAdvanceOnDeathsAndTheLastComesAfterTheWarning) {
    begin();
    EXPECT_EQ(battle->getWaveCount(), 2);
    ASSERT_EQ(battle->getAliveEnemies().size(), 2u);
    Character* minion = Character::create();
    died(minion);  // not of the wave: nothing
    died(battle->getAliveEnemies()[0]);
    EXPECT_EQ(battle->getWaveIndex(), 0);
    ASSERT_EQ(battle->getAliveEnemies().size(), 1u);
    died(battle->getAliveEnemies()[0]);
    EXPECT_EQ(battle->getWaveIndex(), 1);
    // The last wave waits 1.5 s, then the warning banner plays before its enemies come.
    run(1.4f);
    EXPECT_TRUE(battle->getAliveEnemies().empty());
    engine::Node* banner = nullptr;
    run(0.2f);
    for (engine::Node* child : battle->getWorldNode()->getChildren()) {
        if (child->getLocalZOrder() == 10) banner = child;
    }
    EXPECT_NE(banner, nullptr) << "the boss warning is on the field" << ::testing::PrintToString(warnings);
    EXPECT_TRUE(battle->getAliveEnemies().empty());
    waitForLastWave();
    EXPECT_EQ(battle->getAliveEnemies().size(), 1u);
    frames(2);
    for (engine::Node* child : battle->getWorldNode()->getChildren()) EXPECT_NE(child->getLocalZOrder(), 10);
}

TEST_F(GameLayerFlow, WinGivesOneGemThreeSecondsLaterThenTheWinPopup) {
    begin();
    clearWave();
    waitForLastWave();
    const int gems = Commons::getCurrentGem();
    clearWave();
    EXPECT_EQ(battle->getWaveIndex(), 2);
    run(2.9f);
    EXPECT_EQ(Commons::getCurrentGem(), gems);
    EXPECT_EQ(top(), "InGame");
    run(0.2f);
    EXPECT_EQ(Commons::getCurrentGem(), gems + 1);
    EXPECT_EQ(battle->getBattleSummary().gemsEarned, 1);
    EXPECT_EQ(top(), "WinScreen");
    EXPECT_FALSE(hud(*battle, "pauseButton")->isVisible());
}

TEST_F(GameLayerFlow, StageWithoutWavesIsWonAsItStarts) {
    useMap("no_waves.tmx", 0);
    begin();
    EXPECT_EQ(battle->getWaveCount(), 0);
    run(3.1f);
    EXPECT_EQ(top(), "WinScreen");
}

TEST_F(GameLayerFlow, LastArrowKillingTheLastEnemyCancelsTheLoss) {
    begin();
    clearWave();
    waitForLastWave();
    // Broke, and the last arrow shot: the lose sequence starts.
    Commons::useGold(Commons::getCurrentGold());
    Commons::useGem(Commons::getCurrentGem());
    config->addArrow(-config->getArrowCount());
    sendEvent(EventId::ARROWS_CHANGED, nullptr);
    EXPECT_TRUE(battle->isGameOver());
    run(1.0f);
    clearWave();  // the arrow lands
    run(4.0f);
    EXPECT_EQ(top(), "WinScreen");
    for (BaseLayer* layer : layers()->getLayers()) EXPECT_NE(layer->getSceneName(), "LoseScreen");
}

TEST_F(GameLayerFlow, DeathOffersReviveOnceThenTheSecondDeathLoses) {
    std::vector<std::string> deaths;
    struct Forget {
        ~Forget() { Analytics::setRecorder(nullptr); }
    } forget;
    Analytics::setRecorder([&deaths](const std::string& line) {
        if (line.rfind("player_died_ev", 0) == 0) deaths.push_back(line);
    });
    begin();
    killPlayer();
    // The death animation ends, then 3 s to the offer.
    for (int i = 0; i < 600 && top() != "DieOutPopup"; ++i) frames(1);
    ASSERT_EQ(top(), "DieOutPopup");
    auto* offer = dynamic_cast<DieOutPopup*>(layers()->getTopLayer());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getKind(), DieOutType::DIE);
    EXPECT_EQ(deaths.size(), 1u) << "one death, one report, though the offer opened";
    offer->onPurchase();  // 3 gems of the 50 a new save has
    frames(2);
    EXPECT_EQ(top(), "InGame");
    EXPECT_TRUE(battle->isReviveTaken());
    EXPECT_FALSE(battle->getPlayer()->getComponent<PlayerState>()->isDead());
    EXPECT_EQ(config->getHp(), config->getMaxHp());

    run(1.0f);
    killPlayer();
    for (int i = 0; i < 600 && !battle->isGameOver(); ++i) frames(1);
    ASSERT_TRUE(battle->isGameOver()) << "the second death starts the lose sequence";
    run(2.9f);
    EXPECT_EQ(top(), "InGame") << "no second offer";
    run(0.2f);
    EXPECT_EQ(top(), "LoseScreen");
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(GameLayerFlow, DecliningTheOfferLosesAtOnce) {
    begin();
    killPlayer();
    for (int i = 0; i < 600 && top() != "DieOutPopup"; ++i) frames(1);
    auto* offer = dynamic_cast<DieOutPopup*>(layers()->getTopLayer());
    ASSERT_NE(offer, nullptr);
    offer->onNo();
    frames(2);
    EXPECT_EQ(top(), "LoseScreen");
}

TEST_F(GameLayerFlow, SecondLifeRevivesBeforeTheOffer) {
    begin();
    EquipmentPassiveInfo secondLife;
    secondLife.type = EquipmentPassiveType::SECOND_LIFE;
    secondLife.value = 50;
    config->applyEquipmentEffects({secondLife});
    config->setHp(1);
    HitInfo hit;
    hit.damage = 1000;
    config->onTakeDamage(false, hit);
    ASSERT_TRUE(battle->getPlayer()->getComponent<PlayerState>()->isDead());
    run(6.0f);
    EXPECT_EQ(top(), "InGame");
    EXPECT_FALSE(battle->getPlayer()->getComponent<PlayerState>()->isDead());
    EXPECT_FALSE(battle->isReviveTaken());
}

TEST_F(GameLayerFlow, ReleaseWithoutArrowsOffersThemWhileEnemiesStand) {
    begin();
    config->addArrow(-config->getArrowCount());
    sendEvent(EventId::ARROWS_CHANGED, nullptr);
    ASSERT_EQ(battle->getArrowCount(), 0);
    EXPECT_FALSE(battle->isGameOver()) << "a player who can pay for arrows plays on";
    pullBy(engine::Vec2(-100.0f, 60.0f));
    release(engine::Vec2(-100.0f, 60.0f));
    ASSERT_EQ(top(), "DieOutPopup");
    EXPECT_EQ(dynamic_cast<DieOutPopup*>(layers()->getTopLayer())->getKind(), DieOutType::OUT);
}

TEST_F(GameLayerFlow, ReviveRefillsTheBattlesQuiverSoTheNextReleaseShoots) {
    begin();
    config->addArrow(-config->getArrowCount());
    sendEvent(EventId::ARROWS_CHANGED, nullptr);
    ASSERT_EQ(battle->getArrowCount(), 0);
    killPlayer();
    run(1.0f);
    // The revive alone, as a rewarded video sends it: no refill of the quiver follows.
    sendEvent(EventId::PLAYER_REVIVE, nullptr);
    frames(2);
    ASSERT_EQ(top(), "InGame");
    EXPECT_EQ(battle->getArrowCount(), config->getMaxArrow());
    EXPECT_EQ(textOf(hud(*battle, "arrowNumber")), std::to_string(config->getMaxArrow()));
    run(1.0f);
    const engine::Vec2 aim(-100.0f, 60.0f);
    pullBy(aim);
    release(aim);
    frames(60);
    EXPECT_EQ(top(), "InGame") << "no out-of-arrows offer";
    EXPECT_EQ(battle->getArrowCount(), config->getMaxArrow() - 1);
}

TEST_F(GameLayerFlow, WhatTheLastArrowBroughtCallsOffTheOutOfArrowsLoss) {
    struct Case {
        const char* what;
        EventId event;
        int amount;
        bool lost;
    };
    const Case cases[] = {
        {"gold enough for arrows", EventId::GOLD_GAINED, 60, false},
        {"a gem", EventId::GEMS_GAINED, 1, false},
        {"an arrow back", EventId::ARROWS_CHANGED, 1, false},
        {"too little gold", EventId::GOLD_GAINED, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        Commons::useGold(Commons::getCurrentGold());
        Commons::useGem(Commons::getCurrentGem());
        config->addArrow(-config->getArrowCount());
        sendEvent(EventId::ARROWS_CHANGED, nullptr);
        ASSERT_TRUE(battle->isGameOver());
        run(0.5f);
        int amount = c.amount;
        sendEvent(c.event, &amount);
        EXPECT_EQ(battle->isGameOver(), c.lost);
        run(3.0f);
        EXPECT_EQ(top(), c.lost ? "LoseScreen" : "InGame");
    }
}

TEST_F(GameLayerFlow, ReplacedBattleLeavesTheNextBattlesPlayerToTheEnemies) {
    begin();
    GameLayer* next = startBattle();
    frames(1);
    EXPECT_EQ(EnemyManager::getInstance()->getPlayer(), next->getPlayer());
}

// The win's gem and the stage it unlocks are one change: a kill between them keeps neither, and
// the stage is won again.
TEST_F(GameLayerFlow, TheWinsGemAndTheStageItUnlocksGoTogether) {
    begin();
    clearWave();
    waitForLastWave();
    clearWave();
    run(2.9f);
    const save_kill::Outcome outcome = save_kill::killAfterEachWrite([this] { run(0.2f); });
    ASSERT_GE(outcome.killed.size(), 2u);
    for (const save_kill::Snapshot& killed : outcome.killed)
        EXPECT_EQ(save_kill::differences(outcome.before, killed), "");
    const std::string changed = save_kill::differences(outcome.before, outcome.finished);
    EXPECT_NE(changed.find("slot 1 (GEM): "), std::string::npos) << changed;
    EXPECT_NE(changed.find("slot 10 (LATEST_STAGE): "), std::string::npos) << changed;
}

}  // namespace
}  // namespace battle_layer
