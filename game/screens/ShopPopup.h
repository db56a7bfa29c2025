// What a purchase gave: a chest opens on screen and shows the equipment item it held, or a granted
// item is shown at once. With `openNext` set, closing it opens the next chest the inventory holds, so
// a bundle of chests opens one after another.
#pragma once

#include <string>

#include "game/app/BaseLayer.h"
#include "platform/engine/Value.h"

class ShopPopup : public BaseLayer {
public:
    // `reward` holds "name" (the item id or support item name shown) and, for a chest, "key" (the
    // chest's name, also the chest skeleton's skin); `count` is shown after the name.
    static ShopPopup* create(const engine::ValueMap& reward, int count, bool openNext, bool showAtOnce);

    std::string getSceneName() const override { return "ShopPopUp"; }
    bool isBannerEnabled() const override { return false; }
    // Ignored while the chest opens; otherwise closes on the next frame.
    bool onBackPressed() override;

    void onOk();
    // True while the chest is still opening.
    bool isBusy() const { return _busy; }

protected:
    ShopPopup() = default;
    bool initWithReward(const engine::ValueMap& reward, int count, bool openNext, bool showAtOnce);

private:
    bool _busy = false;
    bool _openNext = false;
};
