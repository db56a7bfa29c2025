/*
 * Puts the quit question to the player and takes one answer. initWithKey fills in the texts and
 * connects the buttons; yes ends the application through the Director, while no, a tap on the
 * panel and the back key all lead to close(). The handlers share _answered: the first one to run
 * sets it, and the rest then do nothing.
 */
#include "game/screens/QuitPopup.h"

#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"

namespace {

constexpr const char* kTag = "QUIT";
constexpr const char* kScene = "QuitPopup";
constexpr const char* kRemoveKey = "remove";

// A null view gives null without a log line, because initWithKey has already reported it; a
// missing child is logged by name. Either way the caller has to cope with null.
ui::UIObject* find(ui::UIComponent* view, const char* name) {
    ui::UIObject* object = view ? view->getChild(name) : nullptr;
    if (!object && view) LOG_WARN(kTag, "\"%s\" has no child \"%s\"; it goes without", kScene, name);
    return object;
}

}  // namespace

QuitPopup* QuitPopup::create(const std::string& key) {
    return engine::createInitialised(new QuitPopup(),
                                     [&key](QuitPopup& popup) { return popup.initWithKey(key); });
}

bool QuitPopup::initWithKey(const std::string& key) {
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    // No early return: without a view the lookups below give null, their handlers are not
    // connected, and the back key still closes the popup.
    if (!view) LOG_WARN(kTag, "the UI component \"%s\" is missing; the question shows nothing", kScene);
    ui::UIObject* yes = find(view, "yesButton");
    ui::UIObject* no = find(view, "noButton");
    ShopWidgets::setTitle(yes, ShopWidgets::language("yes"));
    ShopWidgets::setTitle(no, ShopWidgets::language("no"));
    for (ui::UIObject* button : {yes, no}) ShopWidgets::muteToolkitSound(button);
    if (yes) yes->onClick([this](ui::UITouchEvent&) { onYes(); });
    if (no) no->onClick([this](ui::UITouchEvent&) { onNo(); });
    // The lookup uses this exact spelling, so it has to match the child's name in the UI package.
    if (ui::UIObject* panel = find(view, "pannel")) panel->onClick([this](ui::UITouchEvent&) { onNo(); });
    ShopWidgets::setText(find(view, "detailText"), ShopWidgets::language(key));
    return true;
}

void QuitPopup::onYes() {
    if (_answered) return;
    _answered = true;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("quit_yesButton");
    LOG_INFO(kTag, "the player quits the game");
    engine::Director::getInstance()->end();
}

void QuitPopup::onNo() {
    if (_answered) return;
    _answered = true;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("quit_noButton");
    close();
}

bool QuitPopup::onBackPressed() {
    if (!_answered) {
        _answered = true;
        // Popping waits a frame so the popup does not go while its key handler runs. Unlike onNo,
        // this path plays no sound and reports no click.
        scheduleOnce([this](float) { close(); }, 0.0f, kRemoveKey);
    }
    return false;
}

void QuitPopup::close() {
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this popup: popping whatever is on top could take the menu.
    if (layers->getTopLayer() == this) layers->popLayer();
}
