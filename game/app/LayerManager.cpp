#include "game/app/LayerManager.h"

#include <algorithm>

#include "game/app/BaseLayer.h"
#include "game/services/AdsBridge.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIRoot.h"

namespace {
void driveAdsBanner(bool show) {
    if (show) {
        kelvra::admob::showBanner();
    } else {
        kelvra::admob::hideBanner();
    }
}
}  // namespace

LayerManager* LayerManager::getInstance() {
    static LayerManager* instance = new LayerManager();
    return instance;
}

LayerManager::LayerManager() : _bannerHandler(&driveAdsBanner) {}

void LayerManager::setBannerHandler(std::function<void(bool show)> handler) {
    // An empty handler brings the default back, so updateBanner keeps driving the ads.
    _bannerHandler = handler ? std::move(handler) : std::function<void(bool)>(&driveAdsBanner);
}

void LayerManager::resetForTesting() {
    setScene(nullptr);
    _currentPackageName.clear();
    _currentPackageId.clear();
    _uiTouchQuery = nullptr;
    setBannerHandler(nullptr);
}

void LayerManager::setScene(engine::Scene* scene) {
    if (scene == _scene) return;
    if (_scene) {
        _scene->unschedule(kBannerScheduleKey);
        _scene->release();
    }
    // The root was retained when it was made, so it is still valid here even if releasing the
    // scene destroyed that scene.
    if (_uiRoot) {
        _uiRoot->getDisplayNode()->removeFromParentAndCleanup(true);
        _uiRoot->release();
        _uiRoot = nullptr;
    }
    _scene = scene;
    // Only forgets the pointers; the layers belong to the old scene.
    _layers.clear();
    if (_scene) {
        _scene->retain();
        _uiRoot = ui::UIRoot::create(_scene, ui::UIRoot::kZOrder);
        _uiRoot->retain();
        _scene->schedule([this](float) { updateBanner(); }, kBannerScheduleKey);
    }
}

void LayerManager::attachUI(BaseLayer* layer) {
    ui::UIComponent* component = layer->getUIComponent();
    if (!component || !_uiRoot) return;
    component->setSize(_uiRoot->getWidth(), _uiRoot->getHeight());
    component->setPosition(_uiRoot->getWidth() / 2.0f, _uiRoot->getHeight() / 2.0f);
    // Drawn by its layer, above the layer's own nodes: a screen's UI takes its layer's place in the
    // stack, so a popup's backdrop (and anything a later screen draws) covers the UI of the screens
    // below as well as their fields, and their touches with it.
    _uiRoot->addChildDrawnBy(component, layer, kLayerUIZOrder);
}

void LayerManager::detachUI(BaseLayer* layer) {
    ui::UIComponent* component = layer->getUIComponent();
    if (!component) return;
    component->removeFromParent();
    layer->forgetUIComponent();
}

void LayerManager::updateBanner() {
    BaseLayer* top = getTopLayer();
    // Called every frame, whether the answer changed or not. With an empty stack nothing is called
    // and the banner stays as last set.
    if (top && _bannerHandler) _bannerHandler(top->isBannerEnabled());
}

void LayerManager::addToScene(BaseLayer* layer) {
    if (_scene) _scene->addChild(layer, 0);
}

void LayerManager::removeFromScene(BaseLayer* layer) {
    // Clean-up drops its actions and schedules; with no other owner the layer is destroyed.
    layer->removeFromParentAndCleanup(true);
    dropUnusedTexturesSoon();
}

void LayerManager::dropUnusedTexturesSoon() {
    if (!_scene) return;
    // A layer made or removed this frame may still be in the autorelease pool; by the next frame
    // it is gone, and the textures only the cache holds are the ones no screen shows.
    _scene->scheduleOnce([](float) { engine::TextureCache::getInstance()->removeUnusedTextures(); }, 0.0f,
                         kTexturePurgeKey);
}

void LayerManager::resumeIfStopped(BaseLayer* layer) {
    if (layer && !layer->isRunning()) layer->onEnter();
}

void LayerManager::setLayer(BaseLayer* layer) {
    if (!layer) return;
    layer->retain();  // the layer may be in the stack already; keep it alive across the clean-up
    std::vector<BaseLayer*> old;
    old.swap(_layers);
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        // A layer that was already stacked is spared: it keeps its place in the scene and is
        // started again only if a push had stopped it.
        if (*it != layer) removeFromScene(*it);
    }
    if (layer->getParent() == nullptr) addToScene(layer);
    resumeIfStopped(layer);
    _layers.push_back(layer);
    if (_uiRoot) _uiRoot->removeChildren();
    attachUI(layer);
    layer->release();
    onLayerChanged();
}

void LayerManager::pushLayer(BaseLayer* layer, bool stopPrevious) {
    if (!layer || isLayerInStack(layer)) return;
    BaseLayer* top = getTopLayer();
    // onExit stops the layer without detaching it from the scene, so resumeIfStopped can later
    // call onEnter on the same node.
    if (top && stopPrevious && top->isRunning()) top->onExit();
    _layers.push_back(layer);
    addToScene(layer);
    attachUI(layer);
    onLayerChanged();
}

void LayerManager::popLayer() {
    BaseLayer* top = getTopLayer();
    if (!top) return;
    // Reads the layer's component, so it has to run while the layer still exists; removeFromScene
    // below may destroy it.
    detachUI(top);
    _layers.pop_back();
    resumeIfStopped(getTopLayer());
    removeFromScene(top);
    onLayerChanged();
}

void LayerManager::popToLayer(BaseLayer* layer) {
    if (!layer || !isLayerInStack(layer)) return;
    while (!_layers.empty() && _layers.back() != layer) {
        BaseLayer* above = _layers.back();
        detachUI(above);
        _layers.pop_back();
        removeFromScene(above);
    }
    // With A, B, C, D stacked and B given, D and then C go, and only B is resumed; A stays as it
    // was.
    resumeIfStopped(layer);
    onLayerChanged();
}

void LayerManager::replaceLayer(BaseLayer* layer) {
    if (!layer || isLayerInStack(layer)) return;
    // The layer below the replaced one is not resumed, since the new layer covers it at once. On
    // an empty stack this acts as a push.
    if (BaseLayer* top = getTopLayer()) {
        detachUI(top);
        _layers.pop_back();
        removeFromScene(top);
    }
    _layers.push_back(layer);
    addToScene(layer);
    attachUI(layer);
    onLayerChanged();
}

BaseLayer* LayerManager::getTopLayer() const {
    return _layers.empty() ? nullptr : _layers.back();
}

bool LayerManager::isLayerInStack(const BaseLayer* layer) const {
    return layer && std::find(_layers.begin(), _layers.end(), layer) != _layers.end();
}

BaseLayer* LayerManager::getLayerByName(const std::string& name) const {
    for (BaseLayer* layer : _layers) {
        if (layer && layer->getSceneName() == name) return layer;
    }
    return nullptr;
}

void LayerManager::addFUIPackage(const std::string& path) {
    if (path.empty()) return;
    if (!_currentPackageName.empty()) {
        // Objects built from it stay as they are; new layers take the new package.
        ui::UIPackage::removePackage(_currentPackageName);
        LOG_DEBUG("LAYERS", "UI package %s unloaded", _currentPackageName.c_str());
    }
    _currentPackageName = path;
    // Two names are kept: the path unloads the package next time, while the package's own name is
    // what getByName looks up.
    _currentPackageId = ui::UIPackage::addPackage(path)->getName();
    LOG_DEBUG("LAYERS", "UI package %s is current", path.c_str());
}

ui::UIPackage* LayerManager::getCurrentPackage() const {
    return _currentPackageId.empty() ? nullptr : ui::UIPackage::getByName(_currentPackageId);
}

bool LayerManager::isUiTouchInProgress() const {
    if (_uiTouchQuery) return _uiTouchQuery();
    return _uiRoot && _uiRoot->isTouchInProgress();
}

void LayerManager::onLayerChanged() {}
