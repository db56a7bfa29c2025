#include "game/screens/ScreenFlow.h"

#include "game/app/LayerManager.h"
#include "game/app/LoadingLayer.h"
#include "game/battle/GameLayer.h"
#include "game/screens/ArmoryScene.h"
#include "game/screens/MainLayer.h"
#include "game/screens/ShopLayer.h"
#include "platform/engine/Log.h"

namespace {

// Makes `layer` the only layer; a screen that failed to build leaves the stack as it is.
void makeOnlyLayer(BaseLayer* layer, const char* what) {
    if (!layer) {
        LOG_WARN("FLOW", "the %s could not be built; staying where we are", what);
        return;
    }
    LayerManager::getInstance()->setLayer(layer);
}

// The menu's loading screen (it makes the menu's package current), then what `make` builds.
void throughMenuLoading(BaseLayer* (*make)(), const char* what, std::function<void()> done) {
    BaseLayer* loading = LoadingLayer::create(LoadingType::Menu, [make, what, done = std::move(done)]() {
        makeOnlyLayer(make(), what);
        if (done) done();
    });
    makeOnlyLayer(loading, "loading screen");
}

BaseLayer* makeMenu() {
    return MainLayer::create();
}

}  // namespace

namespace ScreenFlow {

void toBattle() {
    BaseLayer* loading =
        LoadingLayer::create(LoadingType::Game, []() { makeOnlyLayer(GameLayer::create(), "battle"); });
    makeOnlyLayer(loading, "loading screen");
}

void toMenu() {
    throughMenuLoading(&makeMenu, "menu", nullptr);
}

void toArmory() {
    throughMenuLoading([]() -> BaseLayer* { return ArmoryScene::create(); }, "armory", nullptr);
}

void toShop(std::function<void()> done) {
    // The menu's package holds the shop's screens.
    throughMenuLoading([]() -> BaseLayer* { return ShopLayer::create(ShopTab::GOLD_TAB); }, "shop",
                       std::move(done));
}

}  // namespace ScreenFlow
