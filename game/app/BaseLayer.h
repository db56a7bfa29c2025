// The base of every screen: a colour layer named after its scene, with the back key, the popup's
// dimmed backdrop that swallows touches, and the fixed answers the layer stack asks of a screen.
#pragma once

#include <string>

#include "platform/engine/LayerColor.h"

namespace engine {
class Event;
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

    bool init() override;

    // Monotonic time of the last accepted back key, in seconds; shared by all layers. A monotonic clock
    // keeps the 0.3 s window the same whether the game is busy or idle.
    static double lastPressKeyTime;
    // The clock the back key reads (seconds, monotonic). Tests replace it; null restores the steady clock.
    static void setClockForTesting(double (*clock)());

protected:
    BaseLayer() = default;

private:
    void onBackKey(engine::Event* event);
};
