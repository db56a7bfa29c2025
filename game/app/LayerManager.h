// The layer stack that holds every screen on the one scene of the run: push, pop, replace and set
// layers, pausing the layer under a new top and resuming it when it is the top again, showing each
// stacked layer's UI component under the UI root (drawn in its layer's place of the stack, so a
// layer above covers it), keeping the one current UI package, dropping the textures nothing holds
// any more a frame after a layer leaves (the screen that closed took its pictures with it), and
// once per frame showing the advertising banner only when the top layer asks for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class BaseLayer;

namespace engine {
class Scene;
}
namespace ui {
class UIPackage;
class UIRoot;
}  // namespace ui

class LayerManager {
public:
    static LayerManager* getInstance();

    // Key of the per-frame banner function scheduled on the scene.
    static constexpr const char* kBannerScheduleKey = "updateBanner";
    // Key of the one-shot drop of unused textures after a layer leaves.
    static constexpr const char* kTexturePurgeKey = "dropUnusedTextures";
    // The z-order of a stacked layer's UI component among the layer's own children: above them all.
    static constexpr int kLayerUIZOrder = 1000;

    // Installs the one scene of the run (the same scene again is ignored).
    void setScene(engine::Scene* scene);
    engine::Scene* getScene() const { return _scene; }

    // Empties the stack and makes `layer` the only layer.
    void setLayer(BaseLayer* layer);
    // Puts `layer` on top; with `stopPrevious` the previous top stops (it keeps drawing).
    void pushLayer(BaseLayer* layer, bool stopPrevious = true);
    void popLayer();
    // Removes every layer above `layer`.
    void popToLayer(BaseLayer* layer);
    // Removes the top layer and puts `layer` in its place.
    void replaceLayer(BaseLayer* layer);

    BaseLayer* getTopLayer() const;
    bool isLayerInStack(const BaseLayer* layer) const;
    BaseLayer* getLayerByName(const std::string& name) const;
    const std::vector<BaseLayer*>& getLayers() const { return _layers; }

    // Makes the UI package at `path` ("UI/MainScreen") the one loaded package, unloading the previous
    // one; layers built afterwards take their UI from it.
    void addFUIPackage(const std::string& path);
    // The path given to addFUIPackage.
    const std::string& getCurrentPackageName() const { return _currentPackageName; }
    // Null before the first addFUIPackage.
    ui::UIPackage* getCurrentPackage() const;

    // The UI root on the scene (z-order 1000), made by setScene; null without a scene.
    ui::UIRoot* getUIRoot() const { return _uiRoot; }

    // Whether a touch on the screen toolkit's objects is in progress (the back key waits for it to end).
    bool isUiTouchInProgress() const;
    // Replaces the UI root's answer (tests); an empty function restores it.
    void setUiTouchQuery(std::function<bool()> query) { _uiTouchQuery = std::move(query); }

    // Receives the banner decision every frame (true: show). The default drives the ads bridge.
    void setBannerHandler(std::function<void(bool show)> handler);

    // The hook every change of the stack ends with.
    void onLayerChanged();

    // Back to the start of the run (tests): no scene, stack or package, the default banner handler
    // and touch query.
    void resetForTesting();

private:
    LayerManager();
    void addToScene(BaseLayer* layer);
    void removeFromScene(BaseLayer* layer);
    void resumeIfStopped(BaseLayer* layer);
    void updateBanner();
    // At the next frame, once the layers that left are gone, drops the cached textures nothing
    // else holds.
    void dropUnusedTexturesSoon();
    // The layer's UI component at the centre of the root with the root's size, under the root, drawn
    // by the layer.
    void attachUI(BaseLayer* layer);
    // Off the root and forgotten by the layer.
    void detachUI(BaseLayer* layer);

    std::vector<BaseLayer*> _layers;  // bottom first; owned by the scene, not retained here
    engine::Scene* _scene = nullptr;
    ui::UIRoot* _uiRoot = nullptr;  // retained
    std::string _currentPackageName;
    std::string _currentPackageId;  // the loaded package's own name
    std::function<bool()> _uiTouchQuery;
    std::function<void(bool)> _bannerHandler;
};
