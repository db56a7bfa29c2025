// The win popup over a won battle: the stage's rewards counted up, the doubling offer, and the ways
// on (next stage, replay, menu); during the tutorial only the way the tutorial goes.
#pragma once

#include "game/screens/ResultPopup.h"

class WinPopup : public ResultPopup {
public:
    static WinPopup* create(bool allowInterstitial, const BattleSummary& summary);

    std::string getSceneName() const override { return "WinScreen"; }
    bool isPopup() const override { return true; }

    // The buttons' actions, as a click runs them (the autoplay bot and tests call them too).
    void onNext();
    void onReplay();
    void onMenu();
    void onAds();
    // What the rewarded video's completion runs: when earned (once), the doubling. Advertising is off
    // in this build, so tests drive the doubling through it.
    void onRewardedVideo(bool earned) override;

    // The count-up of the doubling, shared by every win popup of the run.
    static int timeCountGold;
    static int timeCountGem;
    static int bonusGold;
    static int bonusGem;

protected:
    WinPopup() : ResultPopup(true, "WIN", "win") {}
    bool initWithSummary(bool allowInterstitial, const BattleSummary& summary);

private:
    void findChildren();
    void fillTexts();
    void addEffects();
    void setTutorialButtonsUsable(bool usable) override;

    ui::UIObject* _sunHolder = nullptr;
    ui::UIObject* _nextButton = nullptr;
    ui::UIObject* _menuButton = nullptr;
    ui::UIObject* _replayButton = nullptr;
    ui::UIObject* _winText = nullptr;
};
