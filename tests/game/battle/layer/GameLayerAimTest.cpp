// Aiming in a battle, driven through the engine's touch dispatch: when the guide line shows and a
// release shoots, its length with and without the guide-line item, the freeze, a second finger,
// the lost battle, and the tutorial's hold / release steps.
#include <cmath>

#include "game/battle/aim/GuideLine.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/meta/InventoryManager.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace battle_layer {
namespace {

using engine::Vec2;

class GameLayerAim : public BattleLayerScene {
protected:
    GameLayer* battle = nullptr;
    void SetUp() override {
        BattleLayerScene::SetUp();
        battle = startBattle();
        ASSERT_NE(battle->getPlayer(), nullptr);
        // Long tests must not end by the goblins' shots.
        battle->getPlayer()->getComponent<PlayerConfig>()->setHp(1000000);
        frames(30);
    }
    // A whole aim: pull, note the dots, release, let the shot fly. True when an arrow left.
    bool aimAndRelease(const Vec2& pull, size_t* dotsShown = nullptr) {
        const int before = battle->getArrowCount();
        pullBy(pull);
        if (dotsShown != nullptr) *dotsShown = dots(*battle).size();
        release(pull);
        frames(60);
        return battle->getArrowCount() < before;
    }
};

TEST_F(GameLayerAim, ShortAndDownwardPullsShowNoLineAndShootNothing) {
    struct Case {
        const char* what;
        Vec2 pull;
        bool shoots;
    } cases[] = {
        {"9 points", Vec2(9.0f, 0.0f), false},
        {"10 points up and right", Vec2(8.0f, 6.0f), true},
        {"straight down", Vec2(0.0f, -80.0f), false},
        {"just inside the sector's edge", Vec2(std::cos(-0.71f), std::sin(-0.71f)) * 80.0f, false},
        {"just above the edge", Vec2(std::cos(-0.69f), std::sin(-0.69f)) * 80.0f, true},
        {"down and back, inside the sector", Vec2(std::cos(-2.4f), std::sin(-2.4f)) * 80.0f, false},
        {"flat back", Vec2(-80.0f, 0.0f), true},
    };
    for (const Case& c : cases) {
        size_t shown = 0;
        EXPECT_EQ(aimAndRelease(c.pull, &shown), c.shoots) << c.what;
        EXPECT_EQ(shown > 0, c.shoots) << c.what;
        EXPECT_TRUE(dots(*battle).empty()) << c.what << ": the release clears the line";
    }
}

TEST_F(GameLayerAim, LineIsCappedAtAFullDrawAndTheItemLengthensItAtOnce) {
    const Vec2 direction = Vec2(1.0f, 1.0f) * (1.0f / std::sqrt(2.0f));
    pullBy(direction * 150.0f);
    const std::vector<Vec2> full = dots(*battle);
    release(direction * 150.0f);  // shoots
    frames(90);
    pullBy(direction * 400.0f);
    const std::vector<Vec2> over = dots(*battle);
    ASSERT_EQ(over.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) EXPECT_NEAR(over[i].distance(full[i]), 0.0f, 0.01f) << i;
    // About 40 points between dots and the last at the first past 300 points of path.
    ASSERT_GE(full.size(), 8u);
    EXPECT_NEAR(full[1].distance(full[0]), 40.0f, 2.0f);
    EXPECT_LE(full.size(), 10u);

    // The guide-line item while aiming: the showing line grows at once to about 1200 points.
    InventoryManager::getInstance()->addItem(SupportItem::GUIDE, 1);
    battle->initSkill(battle->getSkillButton(SupportItem::GUIDE), SupportItem::GUIDE);
    battle->clickSkill(SupportItem::GUIDE);
    const size_t boosted = dots(*battle).size();
    EXPECT_GE(boosted, 28u);
    EXPECT_LE(boosted, 34u);
    release(direction * 400.0f);
    frames(90);
    // The boost lasts the item's seconds (10): a later aim is short again.
    run(10.5f);
    pullBy(direction * 150.0f);
    EXPECT_EQ(dots(*battle).size(), full.size());
    release(direction * 150.0f);
}

TEST_F(GameLayerAim, FrozenPlayerMovesClearTheLineAndReleaseShootsNothing) {
    EquipmentPassiveInfo freeze;
    freeze.type = EquipmentPassiveType::FREEZE;
    freeze.time = 5.0f;
    ASSERT_TRUE(battle->getPlayer()->getComponent<PlayerConfig>()->takeDebuff(freeze));
    size_t shown = 1;
    EXPECT_FALSE(aimAndRelease(Vec2(-100.0f, 60.0f), &shown));
    EXPECT_EQ(shown, 0u);
}

TEST_F(GameLayerAim, SecondFingerChangesNothing) {
    const Vec2 pull(-100.0f, 60.0f);
    pullBy(pull, 0);
    const std::vector<Vec2> line = dots(*battle);
    ASSERT_FALSE(line.empty());
    const int arrows = battle->getArrowCount();
    press(1, Vec2(200.0f, 500.0f));
    moveTo(1, Vec2(100.0f, 300.0f));
    lift(1, Vec2(100.0f, 300.0f));
    frames(30);
    EXPECT_EQ(dots(*battle).size(), line.size());
    EXPECT_EQ(battle->getArrowCount(), arrows);
    release(pull, 0);
    frames(60);
    EXPECT_EQ(battle->getArrowCount(), arrows - 1);
}

TEST_F(GameLayerAim, LostBattleIgnoresNewDrags) {
    battle->loseGame(true);
    ASSERT_TRUE(battle->isGameOver());
    size_t shown = 1;
    EXPECT_FALSE(aimAndRelease(Vec2(-100.0f, 60.0f), &shown));
    EXPECT_EQ(shown, 0u);
}

TEST_F(GameLayerAim, PushingAPopupAbandonsTheDrag) {
    pullBy(Vec2(-100.0f, 60.0f));
    ASSERT_FALSE(dots(*battle).empty());
    battle->onBackPressed();  // the pause popup
    EXPECT_EQ(top(), "PauseScene");
    EXPECT_TRUE(dots(*battle).empty());
}

// The first battle of the tutorial: hold the aim the hint asks for, then release.
class GameLayerTutorialAim : public BattleLayerScene {};

TEST_F(GameLayerTutorialAim, HoldThenReleaseStepsOneTwoThree) {
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 0);
    GameLayer* battle = startBattle();
    battle->getPlayer()->getComponent<PlayerConfig>()->setHp(1000000);
    frames(30);
    EXPECT_EQ(tutorialStep(), 1);
    EXPECT_TRUE(hud(*battle, "hand")->isVisible());
    EXPECT_EQ(textOf(hud(*battle, "tutorialText")), "holdTutorial");
    EXPECT_FALSE(hud(*battle, "pauseButton")->isVisible());

    // A release without the asked-for aim shoots nothing and keeps step 1.
    const int arrows = battle->getArrowCount();
    const Vec2 wrong(-100.0f, 60.0f);
    pullBy(wrong);
    ASSERT_FALSE(dots(*battle).empty());
    release(wrong);
    frames(60);
    EXPECT_EQ(tutorialStep(), 1);
    EXPECT_EQ(battle->getArrowCount(), arrows);

    // The asked-for aim: a little above flat to the right, longer than 110 points.
    const Vec2 aim = Vec2(std::cos(0.24f), std::sin(0.24f)) * 130.0f;
    pullBy(aim);
    EXPECT_EQ(tutorialStep(), 2);
    EXPECT_FALSE(hud(*battle, "hand")->isVisible());
    EXPECT_EQ(textOf(hud(*battle, "tutorialText")), "releaseTutorial");
    EXPECT_TRUE(hud(*battle, "tutorialText")->isVisible());
    // Further moves are held while the release hint shows.
    const std::vector<Vec2> held = dots(*battle);
    moveTo(0, kGrip + Vec2(0.0f, 60.0f));
    EXPECT_EQ(dots(*battle).size(), held.size());
    lift(0, kGrip + Vec2(0.0f, 60.0f));
    frames(60);
    EXPECT_EQ(tutorialStep(), 3);
    EXPECT_EQ(battle->getArrowCount(), arrows - 1);
    EXPECT_FALSE(hud(*battle, "tutorialBox")->isVisible());
}

TEST_F(GameLayerTutorialAim, SkipButtonAsksFirstAndASkipShowsThePauseButton) {
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 0);
    GameLayer* battle = startBattle();
    // The skip button's middle, as the tutorial places it (engine points).
    const Vec2 skip(95.0f, 720.0f - 43.0f);
    press(0, skip);
    lift(0, skip);
    frames(2);
    EXPECT_EQ(top(), "SkipPopup");
    layers()->popLayer();
    frames(1);
    sendEvent(EventId::TUTORIAL_SKIPPED, nullptr);
    EXPECT_TRUE(hud(*battle, "pauseButton")->isVisible());
    EXPECT_FALSE(hud(*battle, "hand")->isVisible());
    EXPECT_FALSE(hud(*battle, "tutorialText")->isVisible());
}

}  // namespace
}  // namespace battle_layer
