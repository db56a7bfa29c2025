// The base of every screen: a colour layer named after its scene, with its UI component from the
// current UI package, the back key, the popup's dimmed backdrop that swallows touches, and the fixed
// answers the layer stack asks of a screen.
#pragma once

#include <string>

#include "platform/engine/LayerColor.h"

namespace engine {
class Event;
}
namespace ui {
class UIComponent;
}

class BaseLayer : public engine::LayerColor {
public:
    // Seconds within which a second back key is ignored.
    static constexpr double kBackKeyDebounceSeconds = 0.3;
    // Opacity (of 255) of the black backdrop a popup draws over the layers below it.
    static constexpr uint8_t kPopupBackdropOpacity = 200;

    // The layer's node name, its component in the current UI package, its analytics screen name, and the
    // name LayerManager::getLayerByName finds it by.
    virtual std::string getSceneName() const = 0;
    virtual bool isPopup() const { return false; }
    virtual bool isBannerEnabled() const { return true; }
    virtual BaseLayer* getBackLayer() const { return nullptr; }
    // True when the layer consumed the back key.
    virtual bool onBackPressed() { return false; }
    // False for a layer drawn wholly in code (the desktop store's dialog): no package has a
    // component of its name, so none is looked up.
    virtual bool hasUIComponent() const { return true; }

    bool init() override;
    // The UI component follows the layer: it stops and resumes with it.
    void onEnter() override;
    void onExit() override;

    // The component named after the scene in the current UI package, pivot at its centre used as
    // anchor; null for an empty scene name, without a current package, or when the package lacks
    // it. LayerManager attaches it to the UI root while the layer is in the stack.
    ui::UIComponent* getUIComponent() const { return _uiComponent; }
    // Drops the layer's hold on its component (LayerManager, after detaching it).
    void forgetUIComponent();

    // Frame-clock time of the last accepted back key, in seconds (the director's total time); shared by
    // all layers. Game time, not the wall clock: a scripted run drops the same keys on any machine.
    static double lastPressKeyTime;
    // The clock the back key reads (seconds). Tests replace it; null restores the frame clock.
    static void setClockForTesting(double (*clock)());

protected:
    BaseLayer() = default;
    ~BaseLayer() override;

private:
    void onBackKey(engine::Event* event);

    // Retained from its building until it is forgotten, so a layer made a frame before it is pushed
    // still has it.
    ui::UIComponent* _uiComponent = nullptr;
};
