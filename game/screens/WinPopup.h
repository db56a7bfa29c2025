// The win popup over a won battle: the stage's rewards counted up, the doubling offer, and the ways
// on (next stage, replay, menu); during the tutorial only the way the tutorial goes.
#pragma once

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"
#include "game/screens/BattleSummary.h"

namespace engine {
class Button;
}
namespace skeleton {
class SkeletonNode;
}
namespace ui {
class UIComponent;
class UIObject;
}  // namespace ui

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
    // What the rewarded video's completion runs: when earned (once), the doubling. Advertising is off
    // in this build, so tests drive the doubling through it.
    void onRewardedVideo(bool earned);

    // The stage just won (index from 0), read before the next one was unlocked.
    int getStageIndex() const { return _stageIndex; }
    // Opened during the tutorial and not skipped since.
    bool isTutorialMode() const { return _tutorialMode; }
    // The popup asked for the interstitial at opening.
    bool hasShownInterstitial() const { return _interstitialShown; }
    // A way out was taken; the other buttons do nothing from then on.
    bool isLeaving() const { return _leaving; }
    engine::Button* getSkipTutorialButton() const { return _skipButton; }
    skeleton::SkeletonNode* getRewardSkeleton() const { return _rewardSkeleton; }

    // The count-up of the doubling, shared by every win popup of the run.
    static int timeCountGold;
    static int timeCountGem;
    static int bonusGold;
    static int bonusGem;

protected:
    WinPopup() = default;
    bool initWithSummary(bool allowInterstitial, const BattleSummary& summary);

private:
    void findChildren();
    void fillTexts();
    void addEffects();
    void startBanner();
    void showScreen();
    // The reward button as the rewarded slots allow (both loaded and nothing claimed yet); when it is
    // not offered, "animation2" plays once or, with `loopDimmed`, on a loop.
    void showRewardOffer(bool loopDimmed);
    void showRewardTaken();
    void enterTutorial();
    void leaveTutorial();
    // Whether a click on the button would run: displayed, touchable, and no way out taken yet.
    bool canClick(const ui::UIObject* button) const;
    void reportLevelUp(const char* action) const;
    void reportFinish(int action) const;
    void leaveNextFrame(void (*way)());

    BattleSummary _summary;
    bool _rewardClaimed = false;
    bool _allowInterstitial = false;
    bool _tutorialMode = false;
    bool _interstitialShown = false;
    bool _adPending = false;
    bool _leaving = false;
    bool _screenShown = false;
    int _stageIndex = 0;
    int _tutorialStep = 0;

    // Inside the popup's UI component (which the popup keeps), or on the popup itself.
    ui::UIComponent* _screen = nullptr;
    ui::UIObject* _board = nullptr;
    ui::UIObject* _sunHolder = nullptr;
    ui::UIObject* _nextButton = nullptr;
    ui::UIObject* _menuButton = nullptr;
    ui::UIObject* _replayButton = nullptr;
    ui::UIObject* _adsButton = nullptr;
    ui::UIObject* _goldText = nullptr;
    ui::UIObject* _gemText = nullptr;
    ui::UIObject* _winText = nullptr;
    ui::UIObject* _rewardText = nullptr;
    ui::UIObject* _tutorial = nullptr;
    engine::Button* _skipButton = nullptr;
    skeleton::SkeletonNode* _rewardSkeleton = nullptr;
};
