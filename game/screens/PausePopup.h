// The pause popup over a battle: resume, replay, or leave for the menu or the shop.
#pragma once

#include "game/app/BaseLayer.h"
#include "game/screens/BattleSummary.h"

namespace ui {
class UIObject;
}

class PausePopup : public BaseLayer {
public:
    static PausePopup* create(const BattleSummary& summary);

    std::string getSceneName() const override { return "PauseScene"; }
    bool isBannerEnabled() const override { return false; }
    bool onBackPressed() override;

    void onMenu();
    void onShop();
    void onReplay();
    void onResume();

protected:
    PausePopup() = default;
    bool initWithSummary(const BattleSummary& summary);

private:
    void bindButton(ui::UIObject* button, void (PausePopup::*action)());
    // Pops the popup when it is the top layer.
    void close();
    // The layer just under this popup in the stack (the battle it was opened over); null when none.
    BaseLayer* layerBelow() const;

    BattleSummary _summary;
    bool _leaving = false;  // a way out was taken; later clicks and keys do nothing
};
