#include "game/screens/ScreenFlow.h"

#include "game/app/LayerManager.h"
#include "game/app/LoadingLayer.h"
#include "game/app/StartLayer.h"
#include "game/battle/GameLayer.h"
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

// The menu and armory screens are not in the game yet: the start screen stands in for them.
void toStartScreen(std::function<void()> done) {
    BaseLayer* loading = LoadingLayer::create(LoadingType::Menu, [done]() {
        makeOnlyLayer(StartLayer::createForMenu(), "start screen");
        if (done) done();
    });
    makeOnlyLayer(loading, "loading screen");
}

}  // namespace

namespace ScreenFlow {

void toBattle() {
    BaseLayer* loading =
        LoadingLayer::create(LoadingType::Game, []() { makeOnlyLayer(GameLayer::create(), "battle"); });
    makeOnlyLayer(loading, "loading screen");
}

void toMenu() {
    toStartScreen(nullptr);
}

void toArmory() {
    toStartScreen(nullptr);
}

void toShop(std::function<void()> done) {
    // The menu's loading screen makes the menu's package current, which holds the shop's screens.
    BaseLayer* loading = LoadingLayer::create(LoadingType::Menu, [done = std::move(done)]() {
        makeOnlyLayer(ShopLayer::create(ShopTab::GOLD_TAB), "shop");
        if (done) done();
    });
    makeOnlyLayer(loading, "loading screen");
}

}  // namespace ScreenFlow
