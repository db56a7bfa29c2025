// The battle as a player sees it, drawn by the software rasteriser from the game's own files: a
// real battle on a stage with a boss, run until the field is alive, the boss fight itself, and each
// popup of the battle pushed over it. With QUIVERLINE_SCREENSHOT_DIR set the frames are kept there
// as battle_*.png (docs/screenshots/battle_*.png are made that way); the pixels are checked always.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/app/LanguageManager.h"
#include "game/battle/aim/ShotSolver.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/enemies/EnemyConfig.h"
#include "game/screens/DieOutPopup.h"
#include "game/screens/LosePopup.h"
#include "game/screens/PausePopup.h"
#include "game/screens/PopupFail.h"
#include "game/screens/WinPopup.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"
#include "tests/game/art/PictureSheet.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace {

using engine::Color4B;
using engine::Vec2;

// Stage 6: a wave of goblins, then its boss.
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
        // What the start screen sets up before any battle: the screens' font and the texts.
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        LanguageManager::_singleton->load();
        StageManager* stages = StageManager::_singleton;
        stages->currentStage = kBossStage;
        stages->latestStage = kBossStage;
        stages->mapFile.clear();
        battle = startBattle();
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(battle->getPlayer(), nullptr);
        battle->getPlayer()->getComponent<PlayerConfig>()->setHp(1000000);
        // The first wave walks in and a few arrows fly at it.
        for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) frames(1);
        ASSERT_FALSE(battle->getAliveEnemies().empty());
        for (int shot = 0; shot < 3; ++shot) shootAtFirstEnemy();
    }

    void TearDown() override {
        BattleLayerScene::TearDown();
        ui::UIPackage::removeAllPackages();
    }

    // A solved shot at the first live enemy's upper body through the touch area, then half a second.
    void shootAtFirstEnemy() {
        if (battle->getAliveEnemies().empty()) return;
        Character* enemy = battle->getAliveEnemies().front();
        auto* body = battle->getPlayer()->getComponent<PlayerPhysics>();
        ASSERT_NE(body, nullptr);
        const std::optional<Vec2> drag =
            ShotSolver::bestDragThrough(*body, enemy->getPosition() + Vec2(0.0f, 70.0f), 5, 60, 25);
        const Vec2 pull = drag.value_or(Vec2(-120.0f, 40.0f));
        pullBy(pull);
        frames(10);
        release(pull);
        run(0.5f);
    }

    // The first wave falls (as its killing hits would end it) and the boss's wave comes in after
    // its warning; a few arrows fly at the boss.
    void reachTheBoss() {
        for (Character* enemy : std::vector<Character*>(battle->getAliveEnemies())) {
            if (auto* config = enemy->getComponent<EnemyConfig>()) config->playerDie();
        }
        for (int i = 0; i < 900 && !bossOnField(); ++i) frames(1);
        ASSERT_TRUE(bossOnField());
        run(1.5f);
        for (int shot = 0; shot < 4; ++shot) shootAtFirstEnemy();
    }

    Character* bossOnField() const {
        for (Character* enemy : battle->getAliveEnemies()) {
            auto* config = enemy->getComponent<EnemyConfig>();
            if (config != nullptr && config->isBoss()) return enemy;
        }
        return nullptr;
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

    // The popup `make` gives, over the battle after `seconds`, kept as `file`; checked against the
    // field without it: the panel changes the middle, a popup's dim darkens the field's edge. Popped
    // afterwards. Made after the field's frame, whose end would release a popup not yet pushed.
    PictureSheet::Frame overTheField(const std::function<BaseLayer*()>& make, float seconds,
                                     const std::string& file) {
        const PictureSheet::Frame field = picture("");
        BaseLayer* popup = make();
        EXPECT_NE(popup, nullptr) << file;
        if (popup == nullptr) return field;
        layers()->pushLayer(popup);
        run(seconds);
        PictureSheet::Frame shown = picture(file);
        EXPECT_EQ(layers()->getTopLayer(), popup) << file;
        // A layer that says it is a popup draws its dimmed backdrop over the whole field.
        for (const Vec2 edge : {Vec2(20, 360), Vec2(1260, 300)}) {
            if (!popup->isPopup()) break;
            EXPECT_LT(brightness(shown.at(edge.x, edge.y)) + 40, brightness(field.at(edge.x, edge.y)))
                << file << ": the field is dimmed at " << edge.x << ", " << edge.y;
        }
        int changed = 0;
        for (int x = 440; x < 840; x += 20)
            for (int y = 260; y < 460; y += 20)
                if (!PictureSheet::near(shown.at(x, y), field.at(x, y), 40)) ++changed;
        EXPECT_GT(changed, 60) << file << ": the popup's panel covers the middle";
        if (layers()->getTopLayer() == popup) layers()->popLayer();
        frames(2);
        return shown;
    }

    static BattleSummary wonSummary() {
        BattleSummary summary;
        summary.goldAtStart = 300;
        summary.gemsAtStart = 4;
        summary.maxArrows = 30;
        summary.arrowsLeft = 19;
        summary.goldEarned = 120;
        summary.gemsEarned = 2;
        summary.battleTime = 58;
        summary.itemUses = {1, 0, 1, 0, 0, 0, 0, 0};
        return summary;
    }

    GameLayer* battle = nullptr;
};

TEST_F(BattlePictures, TheBossFightWithItsHealthBar) {
    reachTheBoss();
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

TEST_F(BattlePictures, ThePopupsOfTheBattleOverTheField) {
    overTheField([this] { return PausePopup::create(battle->getBattleSummary()); }, 0.6f, "battle_pause.png");
    overTheField(
        [] {
            DieOutPopup* revive = DieOutPopup::create(DieOutType::DIE);
            if (revive != nullptr) revive->setDecisionCallback([](bool) {});
            return revive;
        },
        0.6f, "battle_revive.png");
    overTheField([] { return DieOutPopup::create(DieOutType::OUT); }, 0.6f, "battle_out_of_arrows.png");
    overTheField([] { return PopupFail::create("not_enough_resource", false, EventId::NO_EVENT); }, 0.6f,
                 "battle_message.png");
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

TEST_F(BattlePictures, TheResultPopupsOverTheField) {
    reachTheBoss();
    overTheField([this] { return LosePopup::create(battle->getBattleSummary()); }, 2.0f, "battle_lose.png");
    overTheField([] { return WinPopup::create(false, wonSummary()); }, 1.4f, "battle_win_boss.png");
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

}  // namespace
