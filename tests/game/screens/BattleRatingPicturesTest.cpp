// The rating prompt on the game's own files: a boss stage won by the player's arrows with the rating
// due opens the prompt of the battle's package over the dimmed battle, and "later" leads on to the
// win popup. With QUIVERLINE_SCREENSHOT_DIR set the prompt's frame is kept there as battle_rate.png
// (docs/screenshots/battle_rate.png is made that way); its pixels are checked always.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/app/LanguageManager.h"
#include "game/battle/aim/ShotSolver.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/enemies/EnemyConfig.h"
#include "game/screens/WinPopup.h"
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

// Stage 6: a goblin scout, then its boss; a win there may ask for a rating.
constexpr int kBossStage = 5;

int brightness(const Color4B& c) {
    return c.r + c.g + c.b;
}

class BattleRatingPictures : public battle_layer::BattleLayerScene {
protected:
    BattleRatingPictures() { fixtures = false; }

    void SetUp() override {
        BattleLayerScene::SetUp();
        // The game's own battle screen, not a fixture package an earlier test left under that path.
        ui::UIPackage::removeAllPackages();
        layers()->addFUIPackage("UI/IngameScreen");
        // What the start screen sets up before any battle: the screens' font, the buttons' click
        // sound (an item of the menu's package) and the texts.
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        ui::UISettings::setButtonSound("ui://MainScreen/BGM_Main Menu.mp3");
        LanguageManager::_singleton->load();
        // A player never asked before: the first win from the fifth stage on asks.
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        settings->deleteValueForKey("show_rate");
        settings->deleteValueForKey("stage_rate");
        StageManager* stages = StageManager::_singleton;
        stages->currentStage = kBossStage;
        stages->latestStage = kBossStage;
        stages->mapFile.clear();
        battle = startBattle();
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(battle->getPlayer(), nullptr);
        for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) frames(1);
        ASSERT_FALSE(battle->getAliveEnemies().empty()) << "the first wave walked in";
    }

    void TearDown() override {
        BattleLayerScene::TearDown();
        ui::UIPackage::removeAllPackages();
        ui::UISettings::setButtonSound("");
    }

    bool bossOnField() const {
        for (Character* enemy : battle->getAliveEnemies()) {
            auto* config = enemy->getComponent<EnemyConfig>();
            if (config != nullptr && config->isBoss()) return true;
        }
        return false;
    }

    // A solved shot at the first live enemy's upper body, dragged on the touch area, then 0.5 s.
    void shootAtFirstEnemy() {
        if (battle->getAliveEnemies().empty()) return;
        const Vec2 target = battle->getAliveEnemies().front()->getPosition() + Vec2(0.0f, 70.0f);
        auto* body = battle->getPlayer()->getComponent<PlayerPhysics>();
        ASSERT_NE(body, nullptr);
        const Vec2 pull =
            ShotSolver::bestDragThrough(*body, target, 5, 60, 25).value_or(Vec2(-120.0f, 40.0f));
        pullBy(pull);
        frames(10);
        release(pull);
        run(0.5f);
    }

    // The scout, then the boss after its warning, brought down by the player's arrows; a bought
    // refill keeps the quiver going.
    void winTheBossStage() {
        for (int shot = 0; shot < 12 && battle->getWaveIndex() == 0; ++shot) shootAtFirstEnemy();
        ASSERT_EQ(battle->getWaveIndex(), 1) << "the scout fell to the player's arrows";
        for (int i = 0; i < 900 && !bossOnField(); ++i) frames(1);
        ASSERT_TRUE(bossOnField());
        run(1.5f);
        for (int shot = 0; shot < 60 && bossOnField(); ++shot) {
            if (battle->getArrowCount() == 0) sendEvent(EventId::ARROWS_CHANGED, nullptr);
            shootAtFirstEnemy();
            if (top() == "DieOutPopup") tap(centreOf("fullButton"));
        }
        ASSERT_FALSE(bossOnField()) << "the boss fell";
    }

    // The centre of a UI object of the top layer's screen, engine points.
    static Vec2 centreOf(const std::string& name) {
        BaseLayer* layer = layers()->getTopLayer();
        ui::UIComponent* screen = layer != nullptr ? layer->getUIComponent() : nullptr;
        ui::UIObject* object = screen != nullptr ? screen->getChild(name) : nullptr;
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) return Vec2(-1, -1);
        return object->getDisplayNode()->convertToWorldSpace(
            Vec2(object->getWidth() / 2, object->getHeight() / 2));
    }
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

    static std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (BaseLayer* layer : layers()->getLayers()) names.push_back(layer->getSceneName());
        return names;
    }
    static int setting(const char* key) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key, -99);
    }

    GameLayer* battle = nullptr;
};

TEST_F(BattleRatingPictures, AWinDueForARatingAsksOverTheDimmedBattleAndLaterLeadsToTheWinPopup) {
    winTheBossStage();
    const PictureSheet::Frame field = picture("");
    for (int i = 0; i < 60 * 5 && top() == "InGame"; ++i) frames(1);
    ASSERT_EQ(stack(), (std::vector<std::string>{"InGame", "RatePopup"}))
        << "the prompt comes before the win popup";
    EXPECT_EQ(setting("show_rate"), 1);
    EXPECT_EQ(setting("stage_rate"), kBossStage) << "asked again ten stages on";
    run(0.5f);
    PictureSheet::Frame shown = picture("battle_rate.png");

    // The battle round the board is dimmed: the field's edges, the sky and the item buttons.
    const Vec2 round[] = {{12, 300}, {1268, 300}, {1100, 500}, {240, 60}, {354, 60}};
    for (const Vec2& at : round) {
        const int before = brightness(field.at(at.x, at.y)), after = brightness(shown.at(at.x, at.y));
        if (before < 90) continue;
        EXPECT_LT(after * 10, before * 7)
            << at.x << ", " << at.y << " is dimmed (" << before << " -> " << after << ")";
    }
    // The prompt's own pictures, at the places its package puts them (engine points, y up): the
    // parchment of the board beside the question, the green rate button, the blue "later" and the
    // red "no" beside their words.
    const Color4B parchment = shown.at(330, 720 - 230);
    EXPECT_GT(brightness(parchment), 500) << "the board's parchment";
    EXPECT_GT(parchment.r, parchment.b + 40);
    const Color4B rate = shown.at(510, 720 - 420), later = shown.at(410, 720 - 540),
                  no = shown.at(870, 720 - 540);
    EXPECT_TRUE(rate.g > rate.r + 40 && rate.g > rate.b + 40) << "the rate button is green";
    EXPECT_TRUE(later.b > later.r + 60) << "the later button is blue";
    EXPECT_TRUE(no.r > no.g + 60 && no.r > no.b + 60) << "the no button is red";

    tap(centreOf("laterButton"));
    frames(2);
    ASSERT_EQ(stack(), (std::vector<std::string>{"InGame", "WinScreen"}));
    EXPECT_NE(dynamic_cast<WinPopup*>(layers()->getTopLayer()), nullptr);
    EXPECT_EQ(setting("show_rate"), 1) << "a later answer keeps the player to be asked again";
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

}  // namespace
