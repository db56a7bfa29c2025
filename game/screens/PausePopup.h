// The pause popup over a battle: resume, replay, or leave for the menu or the shop.
#pragma once

#include "game/app/BaseLayer.h"
#include "game/screens/BattleSummary.h"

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
    BattleSummary _summary;
};
