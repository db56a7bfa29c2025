// The first battle of a new player on the game's own screen and stage map: the animated hand shows
// a pull that the hold step accepts, and copying it is accepted; a release the step refuses brings
// the hold hint back.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/player/PlayerConfig.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UISettings.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace battle_layer {
namespace {

using engine::Vec2;

class GameLayerTutorial : public BattleLayerScene {
protected:
    GameLayerTutorial() { fixtures = false; }

    // A new player's first battle on stage 1.
    GameLayer* firstBattle() {
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 0);
        StageManager* stages = StageManager::_singleton;
        stages->currentStage = 0;
        stages->mapFile.clear();
        GameLayer* battle = startBattle();
        if (battle != nullptr && battle->getPlayer() != nullptr) {
            battle->getPlayer()->getComponent<PlayerConfig>()->setHp(1000000);
        }
        return battle;
    }

    // The boss warning's banner: a skeleton standing over the whole field (z 10).
    static bool warningShows(const GameLayer& battle) {
        for (engine::Node* child : battle.getWorldNode()->getChildren()) {
            if (child->getLocalZOrder() == 10 && dynamic_cast<skeleton::SkeletonNode*>(child) != nullptr)
                return true;
        }
        return false;
    }

    // The finger's way in the hand's loop: where the hand starts and where it holds (engine points).
    std::pair<Vec2, Vec2> handGesture(GameLayer& battle) {
        ui::UIObject* hand = hud(battle, "hand");
        ui::Transition* loop = battle.getUIComponent()->getTransition("t1");
        EXPECT_TRUE(hand != nullptr && loop != nullptr && loop->isPlaying());
        if (hand == nullptr || loop == nullptr) return {};
        auto at = [hand] {
            const Vec2 root = hand->localToRoot(Vec2());
            return Vec2(root.x, 720.0f - root.y);
        };
        Vec2 start, hold;
        bool sawStart = false, sawHold = false;
        for (int i = 0; i < 120 && !(sawStart && sawHold); ++i) {
            const float t = loop->getTime();
            if (t < 1.0f / 60.0f) {
                start = at();
                sawStart = true;
            } else if (t > 0.85f && t < 1.0f) {
                hold = at();
                sawHold = true;
            }
            frames(1);
        }
        EXPECT_TRUE(sawStart && sawHold);
        return {start, hold};
    }
};

// The first battle reads as a tutorial: the recruit to learn on stands there at once, with the
// hint, and no boss warning plays over it; the warning comes once it falls, before the last wave.
TEST_F(GameLayerTutorial, TheFirstRecruitComesWithTheHintAndTheWarningOnlyAfterIt) {
    GameLayer* battle = firstBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->getWaveCount(), 2);
    frames(30);
    ASSERT_EQ(battle->getAliveEnemies().size(), 1u) << "the first recruit stands at once";
    EXPECT_EQ(battle->getAliveEnemies()[0]->getName(), "goblin_recruit");
    EXPECT_TRUE(hud(*battle, "tutorialText")->isVisible());
    EXPECT_EQ(textOf(hud(*battle, "tutorialText")), "holdTutorial");
    EXPECT_FALSE(warningShows(*battle)) << "no warning over the hint";

    died(battle->getAliveEnemies()[0]);
    frames(120);
    EXPECT_TRUE(warningShows(*battle)) << "the warning before the last wave";
    for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) frames(1);
    EXPECT_EQ(battle->getAliveEnemies().size(), 2u);
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

// The hold step accepts a pull strictly between 0.18 and 0.3 radians above level, longer than 110
// points: the hand shows one well inside that, and the same finger path is accepted.
TEST_F(GameLayerTutorial, TheHandShowsAPullTheHoldStepAcceptsAndCopyingItIsAccepted) {
    GameLayer* battle = firstBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(tutorialStep(), 1);
    const auto [start, hold] = handGesture(*battle);
    const Vec2 pull = start - hold;  // the bow is drawn away from where the finger goes
    const float angle = std::atan2(pull.y, pull.x);
    EXPECT_GT(angle, 0.18f + 0.04f) << pull.x << ", " << pull.y;
    EXPECT_LT(angle, 0.30f - 0.04f) << pull.x << ", " << pull.y;
    EXPECT_GT(pull.length(), 110.0f + 20.0f);

    // A finger that does what the hand does, from anywhere on the field.
    press(0, kGrip);
    for (int k = 1; k <= 8; ++k) {
        moveTo(0, kGrip - pull * (static_cast<float>(k) / 8.0f));
        frames(1);
    }
    EXPECT_EQ(tutorialStep(), 2);
    EXPECT_EQ(textOf(hud(*battle, "tutorialText")), "releaseTutorial");
    lift(0, kGrip - pull);
    frames(2);
    EXPECT_EQ(tutorialStep(), 3);
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

// A release the hold step refuses shoots nothing and must not leave the newcomer with no hint: the
// hold hint, its box and the hand come back, whether the pull pointed wrong or was too short.
TEST_F(GameLayerTutorial, ARefusedReleaseBringsTheHoldHintBack) {
    GameLayer* battle = firstBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(tutorialStep(), 1);
    const int arrows = battle->getArrowCount();
    for (const Vec2 pull : {Vec2(-100.0f, 60.0f), Vec2(120.0f, 120.0f), Vec2(5.0f, 1.0f)}) {
        SCOPED_TRACE(std::to_string(pull.x) + ", " + std::to_string(pull.y));
        pullBy(pull);
        EXPECT_FALSE(hud(*battle, "tutorialBox")->isVisible()) << "the hint makes way while the bow is drawn";
        release(pull);
        frames(10);
        EXPECT_EQ(tutorialStep(), 1);
        EXPECT_EQ(battle->getArrowCount(), arrows) << "nothing was shot";
        EXPECT_TRUE(hud(*battle, "tutorialBox")->isVisible());
        EXPECT_TRUE(hud(*battle, "tutorialText")->isVisible());
        EXPECT_EQ(textOf(hud(*battle, "tutorialText")), "holdTutorial");
        EXPECT_TRUE(hud(*battle, "hand")->isVisible());
    }
    // The asked-for pull still goes on to the release step from there.
    const Vec2 aim = Vec2(std::cos(0.24f), std::sin(0.24f)) * 130.0f;
    pullBy(aim);
    EXPECT_EQ(tutorialStep(), 2);
    EXPECT_FALSE(hud(*battle, "hand")->isVisible());
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace battle_layer
