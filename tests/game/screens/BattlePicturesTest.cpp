// The battle as a player sees it, drawn by the software rasteriser from the game's own files: a real
// battle on a stage with a boss, and each popup of the battle reached the way a player reaches it
// (a tap on the pause button, a death under the enemies' arrows, an emptied quiver, the last
// enemy's fall). With QUIVERLINE_SCREENSHOT_DIR set the frames are kept there as battle_*.png
// (docs/screenshots/battle_*.png are made that way); the pixels and the states are checked always.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/app/LanguageManager.h"
#include "game/battle/aim/ShotSolver.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "game/enemies/EnemyConfig.h"
#include "game/screens/DieOutPopup.h"
#include "game/screens/LosePopup.h"
#include "game/screens/PausePopup.h"
#include "game/screens/WinPopup.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"
#include "tests/game/art/PictureSheet.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace {

using engine::Color4B;
using engine::Vec2;

// Stage 6: a goblin scout, then its boss.
constexpr int kBossStage = 5;

int brightness(const Color4B& c) {
    return c.r + c.g + c.b;
}

class BattlePictures : public battle_layer::BattleLayerScene {
protected:
    BattlePictures() { fixtures = false; }

    void SetUp() override {
        BattleLayerScene::SetUp();
        // The game's own battle screen, not a fixture package an earlier test left under that path.
        ui::UIPackage::removeAllPackages();
        layers()->addFUIPackage("UI/IngameScreen");
        // What the start screen sets up before any battle: the screens' font, the buttons' click sound
        // (an item of the menu's package, not loaded during a battle) and the texts.
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        ui::UISettings::setButtonSound("ui://MainScreen/BGM_Main Menu.mp3");
        LanguageManager::_singleton->load();
        StageManager* stages = StageManager::_singleton;
        stages->currentStage = kBossStage;
        stages->latestStage = kBossStage;
        stages->mapFile.clear();
        battle = startBattle();
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(battle->getPlayer(), nullptr);
        // The first wave walks in.
        for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) frames(1);
        ASSERT_FALSE(battle->getAliveEnemies().empty());
    }

    void TearDown() override {
        BattleLayerScene::TearDown();
        ui::UIPackage::removeAllPackages();
        ui::UISettings::setButtonSound("");
    }

    PlayerConfig* player() const { return battle->getPlayer()->getComponent<PlayerConfig>(); }
    bool playerDead() const { return battle->getPlayer()->getComponent<PlayerState>()->isDead(); }

    // A solved shot through `target` (world node points) dragged on the touch area, then `after` s.
    void shootThrough(const Vec2& target, float after = 0.5f) {
        auto* body = battle->getPlayer()->getComponent<PlayerPhysics>();
        ASSERT_NE(body, nullptr);
        const std::optional<Vec2> drag = ShotSolver::bestDragThrough(*body, target, 5, 60, 25);
        const Vec2 pull = drag.value_or(Vec2(-120.0f, 40.0f));
        pullBy(pull);
        frames(10);
        release(pull);
        run(after);
    }
    // At the first live enemy's upper body.
    void shootAtFirstEnemy() {
        if (battle->getAliveEnemies().empty()) return;
        shootThrough(battle->getAliveEnemies().front()->getPosition() + Vec2(0.0f, 70.0f));
    }

    Character* bossOnField() const {
        for (Character* enemy : battle->getAliveEnemies()) {
            auto* config = enemy->getComponent<EnemyConfig>();
            if (config != nullptr && config->isBoss()) return enemy;
        }
        return nullptr;
    }

    // Shoots at the scout until it falls and the boss's wave has come in after its warning.
    void reachTheBoss() {
        for (int shot = 0; shot < 12 && !bossOnField() && battle->getWaveIndex() == 0; ++shot)
            shootAtFirstEnemy();
        ASSERT_EQ(battle->getWaveIndex(), 1) << "the scout fell to the player's arrows";
        for (int i = 0; i < 900 && !bossOnField(); ++i) frames(1);
        ASSERT_TRUE(bossOnField());
        run(1.5f);
    }

    // The centre of a UI object of `layer`'s screen, engine points.
    static Vec2 centreOf(const BaseLayer* layer, const std::string& name) {
        ui::UIComponent* screen = layer != nullptr ? layer->getUIComponent() : nullptr;
        ui::UIObject* object = screen != nullptr ? screen->getChild(name) : nullptr;
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) return Vec2(-1, -1);
        return object->getDisplayNode()->convertToWorldSpace(
            Vec2(object->getWidth() / 2, object->getHeight() / 2));
    }
    // A finger's tap at `at` (engine points).
    void tap(const Vec2& at) {
        press(3, at);
        frames(2);
        lift(3, at);
        frames(2);
    }

    // The next frame of the running scene drawn off screen, kept as `file` when asked to.
    PictureSheet::Frame picture(const std::string& file) {
        PictureSheet::Frame frame;
        engine::SoftwareRenderer renderer(frame.pixels.data(), PictureSheet::kWidth, PictureSheet::kHeight,
                                          PictureSheet::kWidth);
        engine::Renderer* previous = director->getRenderer();
        director->setRenderer(&renderer);
        director->mainLoop();
        director->setRenderer(previous);
        if (!file.empty()) PictureSheet::keep(frame, file);
        return frame;
    }

    // Whether the popup in `shown` dims the whole battle of `field` under it: the field's edges, the
    // arrow counter, the wallet, the pause button and the item buttons, wherever they were drawn,
    // are darker by a good step. Not dimmed where both are near black.
    static void expectBattleDimmed(const PictureSheet::Frame& field, const PictureSheet::Frame& shown,
                                   const std::string& file) {
        struct Spot {
            const char* what;
            Vec2 at;  // engine points
        };
        const Spot spots[] = {{"the field's left edge", {12, 300}},
                              {"the field's right edge", {1268, 300}},
                              {"the sky", {1100, 500}},
                              {"the first item button", {240, 60}},
                              {"the second item button", {354, 60}},
                              {"the first price tag", {240, 28}}};
        for (const Spot& spot : spots) {
            const int before = brightness(field.at(spot.at.x, spot.at.y));
            const int after = brightness(shown.at(spot.at.x, spot.at.y));
            if (before < 90) continue;
            EXPECT_LT(after * 10, before * 7)
                << file << ": " << spot.what << " at " << spot.at.x << ", " << spot.at.y << " is dimmed ("
                << before << " -> " << after << ")";
        }
    }

    // The popup that is now the top layer, drawn after `seconds` over the battle whose frame `field`
    // was drawn just before it opened; kept as `file`; the battle under it dimmed.
    PictureSheet::Frame popupPicture(const PictureSheet::Frame& field, const std::string& sceneName,
                                     float seconds, const std::string& file) {
        EXPECT_EQ(top(), sceneName) << file;
        run(seconds);
        PictureSheet::Frame shown = picture(file);
        EXPECT_EQ(top(), sceneName) << file;
        expectBattleDimmed(field, shown, file);
        return shown;
    }

    GameLayer* battle = nullptr;
};

TEST_F(BattlePictures, TheBossFightWithItsHealthBar) {
    reachTheBoss();
    for (int shot = 0; shot < 2; ++shot) shootAtFirstEnemy();
    Character* boss = bossOnField();
    ASSERT_NE(boss, nullptr);
    PictureSheet::Frame frame = picture("battle_boss_fight.png");
    // The boss's bar stands over it, drawn where it is.
    engine::Sprite* bar = boss->getHpBarBackground();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    const Vec2 at = bar->convertToWorldSpaceAR(Vec2(0, 0));
    ASSERT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << at.x << ", " << at.y;
    const Color4B onBar = frame.at(at.x, at.y), beside = frame.at(at.x, at.y + 40);
    EXPECT_FALSE(PictureSheet::near(onBar, beside, 30)) << "the bar shows over the field";
    // The field is alive: the player, the boss and the HUD are not one flat colour.
    int distinct = 0;
    for (int x = 40; x < 1280; x += 80)
        if (!PictureSheet::near(frame.at(x, 200), frame.at(x + 40, 200), 20)) ++distinct;
    EXPECT_GT(distinct, 2);
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

TEST_F(BattlePictures, ThePauseButtonOpensThePauseOverTheDimmedBattle) {
    shootAtFirstEnemy();
    const PictureSheet::Frame field = picture("");
    tap(centreOf(battle, "pauseButton"));
    ASSERT_EQ(top(), "PauseScene") << "a tap on the pause button";
    popupPicture(field, "PauseScene", 0.6f, "battle_pause.png");
    EXPECT_FALSE(battle->isRunning()) << "the battle stands still under the pause";
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

TEST_F(BattlePictures, AnEmptyQuiverOffersArrowsOverTheDimmedBattle) {
    // Every arrow of the quiver goes high over the field, then the bow is drawn once more.
    const int arrows = battle->getArrowCount();
    ASSERT_GT(arrows, 0);
    for (int shot = 0; shot < arrows; ++shot)
        shootThrough(battle->getPlayer()->getPosition() + Vec2(260, 420), 0.3f);
    ASSERT_EQ(battle->getArrowCount(), 0);
    ASSERT_FALSE(battle->getAliveEnemies().empty());
    ASSERT_EQ(textOf(hud(*battle, "arrowNumber")), "0");
    const PictureSheet::Frame field = picture("");
    pullBy(Vec2(-100.0f, 60.0f));
    release(Vec2(-100.0f, 60.0f));
    ASSERT_EQ(top(), "DieOutPopup");
    ASSERT_EQ(dynamic_cast<DieOutPopup*>(layers()->getTopLayer())->getKind(), DieOutType::OUT);
    popupPicture(field, "DieOutPopup", 0.6f, "battle_out_of_arrows.png");
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

TEST_F(BattlePictures, ADeathOffersTheReviveAndADeclineLosesTheBattle) {
    // The player stands and takes the scout's arrows until he falls; the offer comes 3 s after
    // his fall.
    for (int i = 0; i < 60 * 240 && !playerDead(); ++i) frames(1);
    ASSERT_TRUE(playerDead()) << "the scout's arrows brought the player down";
    PictureSheet::Frame field = picture("");
    for (int i = 0; i < 60 * 8 && top() != "DieOutPopup"; ++i) frames(1);
    ASSERT_EQ(top(), "DieOutPopup");
    ASSERT_EQ(dynamic_cast<DieOutPopup*>(layers()->getTopLayer())->getKind(), DieOutType::DIE);
    popupPicture(field, "DieOutPopup", 0.6f, "battle_revive.png");

    tap(centreOf(layers()->getTopLayer(), "noButton"));
    for (int i = 0; i < 60 && top() != "LoseScreen"; ++i) frames(1);
    ASSERT_EQ(top(), "LoseScreen") << "declining the revive loses the battle";
    EXPECT_TRUE(playerDead()) << "the archer lies where he fell";
    popupPicture(field, "LoseScreen", 2.0f, "battle_lose.png");
    // The level shows on the popup's board; the battle's plaque under the banner's broken bow is gone
    // with its texts, so the bow hides no "Level".
    ui::UIComponent* board = layers()->getTopLayer()->getUIComponent()->getChild<ui::UIComponent>("screen");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->getChild("levelText")->isDisplayed());
    EXPECT_EQ(board->getChild("levelText")->getText(), std::to_string(kBossStage + 1));
    for (const char* name : {"levelPlate", "levelLabel", "levelText"})
        EXPECT_FALSE(hud(*battle, name)->isDisplayed()) << name;
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

TEST_F(BattlePictures, TheBossFallsAndTheWinPopupOpensOverTheDimmedBattle) {
    // A player who rated the game already: the win popup comes without the rating prompt before it.
    engine::UserDefault::getInstance()->setIntegerForKey("show_rate", -2);
    reachTheBoss();
    // The player's arrows bring the boss down; a bought refill keeps the quiver going.
    for (int shot = 0; shot < 60 && bossOnField() != nullptr; ++shot) {
        if (battle->getArrowCount() == 0) sendEvent(EventId::ARROWS_CHANGED, nullptr);
        shootAtFirstEnemy();
        if (top() == "DieOutPopup") tap(centreOf(layers()->getTopLayer(), "fullButton"));
    }
    ASSERT_EQ(bossOnField(), nullptr) << "the boss fell";
    const PictureSheet::Frame field = picture("");
    for (int i = 0; i < 60 * 5 && top() != "WinScreen"; ++i) frames(1);
    ASSERT_EQ(top(), "WinScreen");
    popupPicture(field, "WinScreen", 1.4f, "battle_win_boss.png");
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

TEST_F(BattlePictures, AHeadShotsLabelPlaysClearOfTheBossBar) {
    reachTheBoss();
    Character* boss = bossOnField();
    ASSERT_NE(boss, nullptr);
    auto* animation = boss->getComponent<PlayerAnimation>();
    ASSERT_NE(animation, nullptr);
    engine::Sprite* bar = boss->getHpBarBackground();
    // The arrows go at the boss's head, just under its bar, until one strikes it there.
    const Vec2 head = boss->getPosition() + animation->getEffectOffset() - Vec2(0, 50);
    skeleton::SkeletonNode* label = nullptr;
    for (int shot = 0; shot < 10 && label == nullptr; ++shot) {
        auto* body = battle->getPlayer()->getComponent<PlayerPhysics>();
        const std::optional<Vec2> drag = ShotSolver::bestDragThrough(*body, head, 5, 60, 25);
        ASSERT_TRUE(drag.has_value());
        pullBy(*drag);
        frames(10);
        release(*drag);
        for (int f = 0; f < 90 && label == nullptr; ++f) {
            frames(1);
            skeleton::SkeletonNode* shown = animation->getEffect(PlayerAnimation::Effect::Headshot);
            if (shown != nullptr && shown->isVisible()) label = shown;
        }
    }
    ASSERT_NE(label, nullptr) << "an arrow struck the boss's head";
    // Through the label's pop, hold and rise: the bar drawn with the label is the bar drawn without.
    const Vec2 corner = bar->convertToWorldSpace(Vec2(0, 0));
    const engine::Size size = bar->getContentSize();
    for (int f = 0; f < 48 && label->isVisible(); f += 3) {
        PictureSheet::Frame with = picture(f == 12 ? "battle_head_shot.png" : "");
        label->setVisible(false);
        PictureSheet::Frame without;
        {
            engine::SoftwareRenderer renderer(without.pixels.data(), PictureSheet::kWidth,
                                              PictureSheet::kHeight, PictureSheet::kWidth);
            director->setRenderer(&renderer);
            director->drawScene();  // the same moment, without the label
            director->setRenderer(nullptr);
        }
        label->setVisible(true);
        int covered = 0;
        for (float x = corner.x + 1; x < corner.x + size.width - 1; x += 2)
            for (float y = corner.y + 1; y < corner.y + size.height - 1; y += 2)
                if (!PictureSheet::near(with.at(x, y), without.at(x, y), 6)) ++covered;
        EXPECT_EQ(covered, 0) << "the label covers the bar " << f << " frames into its play";
        frames(2);
    }
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

}  // namespace
