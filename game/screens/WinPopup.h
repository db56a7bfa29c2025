// The win popup over a won battle: the stage's rewards counted up, the doubling offer, and the ways
// on (next stage, replay, menu); during the tutorial only the way the tutorial goes.
#pragma once

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"
#include "game/screens/BattleSummary.h"

class WinPopup : public BaseLayer, public EventHandler {
public:
    static WinPopup* create(bool allowInterstitial, const BattleSummary& summary);
    ~WinPopup() override;

    std::string getSceneName() const override { return "WinScreen"; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return false; }
    bool onBackPressed() override;
    void handleEvent(kel::Event* event) override;

    // Adds the earned gems and gold to the wallet (nothing in the popup calls it).
    void GetReward();
    bool isRewardClaimed() const { return _rewardClaimed; }
    const BattleSummary& getSummary() const { return _summary; }

    // The buttons' actions, as a click runs them (the autoplay bot and tests call them too).
    void onNext();
    void onReplay();
    void onMenu();
    void onAds();

    // The count-up of the doubling, shared by every win popup of the run.
    static int timeCountGold;
    static int timeCountGem;
    static int bonusGold;
    static int bonusGem;

protected:
    WinPopup() = default;
    bool initWithSummary(bool allowInterstitial, const BattleSummary& summary);

private:
    BattleSummary _summary;
    bool _rewardClaimed = false;
};
