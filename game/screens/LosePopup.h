// The lose popup over a lost battle: what was earned, the tripling offer, and the ways on (menu,
// armory, replay); during the tutorial only the way the tutorial goes.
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
    // What the rewarded video's completion runs: when earned (once), the tripling. Advertising is off
    // in this build, so tests drive the tripling through it.
    void onRewardedVideo(bool earned);

    // Side of the transparent engine buttons laid over the menu, armory and replay buttons, points.
    static constexpr float kHitAreaSize = 155.0f;

    // The stage just lost (index from 0).
    int getStageIndex() const { return _stageIndex; }
    // Opened during the tutorial and not skipped since.
    bool isTutorialMode() const { return _tutorialMode; }
    // The popup asked for the interstitial at opening.
    bool hasShownInterstitial() const { return _interstitialShown; }
    // A way out was taken; the other buttons do nothing from then on.
    bool isLeaving() const { return _leaving; }
    engine::Button* getSkipTutorialButton() const { return _skipButton; }
    skeleton::SkeletonNode* getRewardSkeleton() const { return _rewardSkeleton; }
    // The transparent engine buttons over "menuButton", "armoryButton" and "replayButton"; null when
    // the package lacks that button.
    engine::Button* getMenuHitArea() const { return _menuHit; }
    engine::Button* getArmoryHitArea() const { return _armoryHit; }
    engine::Button* getReplayHitArea() const { return _replayHit; }

    static int timeCountGoldLose;
    static int timeCountGemLose;
    static int bonusGoldLose;
    static int bonusGemLose;

protected:
    LosePopup() = default;
    bool initWithSummary(const BattleSummary& summary);

private:
    void findChildren();
    void fillTexts();
    void addEffects();
    void startBanner();
    void showScreen();
    // The reward button as the rewarded slots allow (both loaded and nothing claimed yet); when it is
    // not offered, "animation2" plays once or, with `loopDimmed`, on a loop.
    void showRewardOffer(bool loopDimmed);
    void setRewardTextsOffered(bool offered);
    void enterTutorial();
    void leaveTutorial();
    // Whether a click on the button (and its engine hit area) would run.
    bool canClick(const ui::UIObject* button, const engine::Button* hitArea) const;
    void reportLevelUp(const char* action) const;
    void reportFinish(int action) const;
    void leaveNextFrame(void (*way)());
    engine::Button* addHitArea(ui::UIObject* button, void (LosePopup::*action)());

    BattleSummary _summary;
    bool _rewardClaimed = false;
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
    ui::UIObject* _menuButton = nullptr;
    ui::UIObject* _armoryButton = nullptr;
    ui::UIObject* _replayButton = nullptr;
    ui::UIObject* _adsButton = nullptr;
    ui::UIObject* _goldText = nullptr;
    ui::UIObject* _gemText = nullptr;
    ui::UIObject* _loseText = nullptr;
    ui::UIObject* _rewardText1 = nullptr;
    ui::UIObject* _rewardText2 = nullptr;
    ui::UIObject* _tutorial = nullptr;
    engine::Button* _menuHit = nullptr;
    engine::Button* _armoryHit = nullptr;
    engine::Button* _replayHit = nullptr;
    engine::Button* _skipButton = nullptr;
    skeleton::SkeletonNode* _rewardSkeleton = nullptr;
};
