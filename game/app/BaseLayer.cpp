#include "game/app/BaseLayer.h"

#include "game/app/LayerManager.h"
#include "game/services/Analytics.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"

namespace {

// The engine's frame clock: a headless run replays the same keys the same way however busy the
// machine is, and a window's frames add up real time, so the window is the 0.3 s a player feels.
double frameSeconds() {
    return engine::Director::getInstance()->getTotalTime();
}

double (*s_clock)() = &frameSeconds;

}  // namespace

// Far enough in the past that the first back key of the run is always accepted.
double BaseLayer::lastPressKeyTime = -1.0e9;

void BaseLayer::setClockForTesting(double (*clock)()) {
    s_clock = clock ? clock : &frameSeconds;
}

bool BaseLayer::init() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (isPopup()) {
        if (!initWithColor(engine::Color4B(0, 0, 0, kPopupBackdropOpacity))) return false;
        // A running popup claims every touch that begins, so the layers below hear none of them.
        auto* swallow = engine::EventListenerTouchOneByOne::create();
        swallow->setSwallowTouches(true);
        swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        dispatcher->addEventListenerWithSceneGraphPriority(swallow, this);
    } else {
        if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    }

    setName(getSceneName());
    Analytics::Property::setCurrentScene(getSceneName());
    // Which screen comes next, for whoever follows a run in its log.
    LOG_DEBUG("SCREEN", "%s", getSceneName().c_str());

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) onBackKey(event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    const std::string name = getSceneName();
    ui::UIPackage* package = LayerManager::getInstance()->getCurrentPackage();
    if (!name.empty() && package && hasUIComponent()) {
        ui::UIObject* built = package->createObject(name);
        _uiComponent = built ? built->as<ui::UIComponent>() : nullptr;
        if (_uiComponent) {
            _uiComponent->retain();
            _uiComponent->setPivot(0.5f, 0.5f, true);
        }
    }
    return true;
}

BaseLayer::~BaseLayer() {
    // Detach first, while the reference still keeps the component alive.
    if (_uiComponent && _uiComponent->getParent()) _uiComponent->removeFromParent();
    forgetUIComponent();
}

void BaseLayer::forgetUIComponent() {
    if (!_uiComponent) return;
    _uiComponent->release();
    _uiComponent = nullptr;
}

void BaseLayer::onEnter() {
    engine::LayerColor::onEnter();
    // A component the layer draws enters as its child. One on the root's own node enters here, only
    // while attached: a component not on the root yet enters with the root when it is added.
    engine::Node* node = _uiComponent ? _uiComponent->getDisplayNode() : nullptr;
    if (node && node->getParent() && node->getParent()->isRunning() && !node->isRunning()) node->onEnter();
}

void BaseLayer::onExit() {
    engine::LayerColor::onExit();
    engine::Node* node = _uiComponent ? _uiComponent->getDisplayNode() : nullptr;
    // The running check avoids a second exit when the root has already stopped the component.
    if (node && node->isRunning()) node->onExit();
}

void BaseLayer::onBackKey(engine::Event* event) {
    const double now = s_clock();
    // A clock behind the last key was started again (a new run of the director): no key to wait for.
    if (now >= lastPressKeyTime && now - lastPressKeyTime < kBackKeyDebounceSeconds) {
        LOG_DEBUG("LAYERS", "back key on %s at %.3f s: dropped", getSceneName().c_str(), now);
        return;
    }
    LOG_DEBUG("LAYERS", "back key on %s at %.3f s: taken", getSceneName().c_str(), now);
    if (!LayerManager::getInstance()->isUiTouchInProgress() && onBackPressed()) event->stopPropagation();
    lastPressKeyTime = now;
}
