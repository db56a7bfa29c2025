// The battle on the game's own files: the real battle screen, boss warning and first stage map.
#include "game/battle/player/PlayerConfig.h"
#include "platform/ui/UISettings.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace battle_layer {
namespace {

class GameLayerRealAssets : public BattleLayerScene {
protected:
    GameLayerRealAssets() { fixtures = false; }
};

TEST_F(GameLayerRealAssets, FirstStagePlaysOnTheRealScreen) {
    // The start screen registers the screens' font family before any battle.
    ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
    StageManager* stages = StageManager::_singleton;
    stages->currentStage = 0;
    stages->mapFile.clear();
    GameLayer* battle = startBattle();
    ASSERT_NE(battle->getPlayer(), nullptr);
    battle->getPlayer()->getComponent<PlayerConfig>()->setHp(1000000);
    for (int i = 0; i < kSupportItemCount; ++i) {
        EXPECT_NE(battle->getSkillButton(static_cast<SupportItem>(i)), nullptr) << i;
    }
    EXPECT_EQ(textOf(hud(*battle, "levelText")), "1");
    EXPECT_GT(battle->getArrowCount(), 0);
    EXPECT_EQ(textOf(hud(*battle, "arrowNumber")), std::to_string(battle->getArrowCount()));
    ASSERT_GE(battle->getWaveCount(), 1);
    // The first stage's only wave is its last: it comes after the real warning banner.
    frames(30);
    EXPECT_EQ(battle->getAliveEnemies().empty(), battle->getWaveCount() == 1);
    for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) frames(1);
    EXPECT_FALSE(battle->getAliveEnemies().empty());

    // A drag on the real touch area draws the line; the release shoots.
    const int arrows = battle->getArrowCount();
    pullBy(engine::Vec2(-110.0f, 70.0f));
    EXPECT_FALSE(dots(*battle).empty());
    release(engine::Vec2(-110.0f, 70.0f));
    frames(60);
    EXPECT_EQ(battle->getArrowCount(), arrows - 1);
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace battle_layer
