// Where the battle's display stands against the field: on every stage the game ships, the archer,
// his head bar and the numbers that rise from him keep clear of the arrow count, the level, the
// wallet, the pause button and the skip-tutorial button.
#include <string>
#include <vector>

#include "game/screens/SkipTutorialButton.h"
#include "game/stage/TiledMapInfo.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace battle_layer {
namespace {

using engine::Rect;
using engine::Vec2;

// How far the archer reaches from his feet (points): his body and bow, his head bar (the effect
// offset's 185 and the bar), and the damage numbers that rise 100 points above his feet and 40 more.
constexpr float kArcherHalfWidth = 80.0f;
constexpr float kArcherHeight = 215.0f;

class GameLayerHudPlacement : public BattleLayerScene {
protected:
    GameLayerHudPlacement() { fixtures = false; }
    void SetUp() override {
        BattleLayerScene::SetUp();
        ui::UIPackage::removeAllPackages();
        layers()->addFUIPackage("UI/IngameScreen");
    }
    void TearDown() override {
        BattleLayerScene::TearDown();
        ui::UIPackage::removeAllPackages();
    }

    // The player object of a stage's map: its place on the field (points).
    static bool playerOf(int stageIndex, Vec2& at) {
        TiledMapInfo* map = TiledMapInfo::create(StageManager::stageFilePath(stageIndex));
        if (map == nullptr || map->objectGroups.empty()) return false;
        for (const engine::Value& object : (*map->objectGroups.begin())->objects) {
            const engine::ValueMap& values = object.asValueMap();
            auto name = values.find("name");
            if (name == values.end() || name->second.asString() != "player") continue;
            at = Vec2(values.at("x").asFloat(), values.at("y").asFloat());
            return true;
        }
        return false;
    }

    // A shown object of the battle's screen, in engine points.
    static Rect boundsOf(ui::UIObject* object) {
        engine::Node* node = object->getDisplayNode();
        const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
        const Vec2 b = node->convertToWorldSpace(Vec2(object->getWidth(), object->getHeight()));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
};

TEST_F(GameLayerHudPlacement, TheArcherAndHisNumbersKeepClearOfTheDisplayOnEveryStage) {
    StageManager* stages = StageManager::_singleton;
    stages->currentStage = 5;
    stages->latestStage = 5;
    stages->mapFile.clear();
    GameLayer* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getPlayer(), nullptr);
    // The map's player object is where the battle stands its archer.
    Vec2 sixth;
    ASSERT_TRUE(playerOf(5, sixth));
    EXPECT_EQ(battle->getPlayer()->convertToWorldSpace(Vec2(0, 0)), sixth);

    struct Part {
        std::string name;
        Rect bounds;
    };
    std::vector<Part> parts;
    for (const char* name : {"quiverPlate", "quiver", "arrowNumber", "levelPlate", "goldPannel",
                             "diamonPannel", "pauseButton"}) {
        ui::UIObject* object = hud(*battle, name);
        ASSERT_NE(object, nullptr) << name;
        parts.push_back({name, boundsOf(object)});
    }
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    parts.push_back({"skip-tutorial button",
                     Rect(95 - SkipTutorialButton::kWidth / 2, top - 43 - SkipTutorialButton::kHeight / 2,
                          SkipTutorialButton::kWidth, SkipTutorialButton::kHeight)});

    int stagesSeen = 0;
    for (int stage = 0; stage < 200; ++stage) {
        Vec2 feet;
        if (!playerOf(stage, feet)) continue;
        ++stagesSeen;
        const Rect archer(feet.x - kArcherHalfWidth, feet.y, 2 * kArcherHalfWidth, kArcherHeight);
        for (const Part& part : parts)
            EXPECT_FALSE(archer.intersectsRect(part.bounds)) << "stage " << stage + 1 << ": " << part.name;
    }
    EXPECT_EQ(stagesSeen, 200);
}

}  // namespace
}  // namespace battle_layer
