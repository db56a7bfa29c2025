/*
 * Builds a popup notice whose OK button and panel share one handler, while the back key takes the
 * same way out one frame later. Both routes test and set _leaving first, so the wallet refresh is
 * sent and the pop attempted once, however many taps and keys arrive. Children the layout lacks
 * are logged, and the notice is built without them.
 */
#include "game/screens/ArenaScene.h"

#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"

namespace {

constexpr const char* kTag = "ARENA";
constexpr const char* kScene = "ArenaScene";
constexpr const char* kRemoveKey = "remove";

// Returns null without a log line when the view itself is missing, as init has already reported
// that.
ui::UIObject* find(ui::UIComponent* view, const char* name) {
    ui::UIObject* object = view ? view->getChild(name) : nullptr;
    if (!object && view) LOG_WARN(kTag, "\"%s\" has no child \"%s\"; it goes without", kScene, name);
    return object;
}

}  // namespace

ArenaScene* ArenaScene::create() {
    return engine::createInitialised(new ArenaScene(), [](ArenaScene& notice) { return notice.init(); });
}

bool ArenaScene::init() {
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    if (!view) LOG_WARN(kTag, "the UI component \"%s\" is missing; the notice shows nothing", kScene);
    ui::UIObject* ok = find(view, "okButton");
    ShopWidgets::setTitle(ok, ShopWidgets::language("ok"));
    ShopWidgets::muteToolkitSound(ok);
    if (ok) ok->onClick([this](ui::UITouchEvent&) { onOk(); });
    if (ui::UIObject* panel = find(view, "pannel")) panel->onClick([this](ui::UITouchEvent&) { onOk(); });
    ShopWidgets::setText(find(view, "detailText"), ShopWidgets::language("coming_soon"));
    return true;
}

void ArenaScene::onOk() {
    if (_leaving) return;
    _leaving = true;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("arena_exitArena");
    leave();
}

bool ArenaScene::onBackPressed() {
    if (!_leaving) {
        _leaving = true;
        // _leaving is set when this is scheduled, not when it runs, so an OK tap arriving before
        // that frame does nothing.
        scheduleOnce([this](float) { leave(); }, 0.0f, kRemoveKey);
    }
    return true;
}

void ArenaScene::leave() {
    sendEvent(EventId::WALLET_REFRESH, nullptr);
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this notice: popping whatever is on top could take the menu.
    if (layers->getTopLayer() == this) layers->popLayer();
}
