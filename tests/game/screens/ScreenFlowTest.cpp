#include "game/screens/ScreenFlow.h"

#include "game/battle/GameLayer.h"
#include "tests/game/screens/PopupTestScene.h"

namespace popups {
namespace {

using ScreenFlowTest = PopupScene;

TEST_F(ScreenFlowTest, EveryWayOutReplacesTheStackWithALoadingScreenThenItsScreen) {
    struct Case {
        const char* what;
        std::function<void()> go;
        const char* arrival;
    };
    int shopDone = 0;
    const Case cases[] = {
        {"battle", [] { ScreenFlow::toBattle(); }, "InGame"},
        {"menu", [] { ScreenFlow::toMenu(); }, "MainScene"},
        {"armory", [] { ScreenFlow::toArmory(); }, "ArmoryScene2"},
        {"shop", [&shopDone] { ScreenFlow::toShop([&shopDone] { ++shopDone; }); }, "ShopScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layers()->addFUIPackage("UI/IngameScreen");
        layers()->setLayer(BattleStandIn::create());
        c.go();
        EXPECT_EQ(stack(), std::vector<std::string>{"LoadScene"});
        for (int i = 0; i < 60 && stack() != std::vector<std::string>{c.arrival}; ++i) frames(1);
        EXPECT_EQ(stack(), std::vector<std::string>{c.arrival});
    }
    EXPECT_EQ(shopDone, 1);
    // The way to the battle builds a real one.
    layers()->addFUIPackage("UI/IngameScreen");
    ScreenFlow::toBattle();
    run(1.0f);
    EXPECT_NE(dynamic_cast<GameLayer*>(layers()->getTopLayer()), nullptr);
}

}  // namespace
}  // namespace popups
