// The lose popup over a lost battle: what was earned, the tripling offer, and the ways on (menu,
// armory, replay); during the tutorial only the way the tutorial goes.
#pragma once

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"
#include "game/screens/BattleSummary.h"

class LosePopup : public BaseLayer, public EventHandler {
public:
    static LosePopup* create(const BattleSummary& summary);
    ~LosePopup() override;

    std::string getSceneName() const override { return "LoseScreen"; }
    bool isBannerEnabled() const override { return false; }
    bool onBackPressed() override;
    void handleEvent(kel::Event* event) override;

    void GetReward();
    bool isRewardClaimed() const { return _rewardClaimed; }
    const BattleSummary& getSummary() const { return _summary; }

    void onMenu();
    void onArmory();
    void onReplay();
    void onAds();

    static int timeCountGoldLose;
    static int timeCountGemLose;
    static int bonusGoldLose;
    static int bonusGemLose;

protected:
    LosePopup() = default;
    bool initWithSummary(const BattleSummary& summary);

private:
    BattleSummary _summary;
    bool _rewardClaimed = false;
};
