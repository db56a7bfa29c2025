// The offer of one promo pack, opened from the main menu's promo list: its picture, its price and a
// buy button.
#pragma once

#include <string>

#include "game/app/BaseLayer.h"

class PopupPromo : public BaseLayer {
public:
    static PopupPromo* create(const std::string& packName);

    std::string getSceneName() const override { return "PromoPopUp"; }
    bool isBannerEnabled() const override { return false; }
    // Closes on the next frame; not consumed.
    bool onBackPressed() override;

    void onBuy();
    void onClose();

protected:
    PopupPromo() = default;
    bool initWithPack(const std::string& packName);

private:
    // Pops the popup when it is the top layer.
    void close();

    std::string _packName;
    bool _closing = false;  // bought, closed, or closing on the next frame
};
