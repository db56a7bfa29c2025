// What the win and lose popups share: the banner that brings the screen in, the reward button's
// offer, the tutorial mode, the skip-tutorial button, the ways out and the finish reports.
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

class ResultPopup : public BaseLayer, public EventHandler {
public:
    ~ResultPopup() override;

    bool isBannerEnabled() const override { return false; }
    bool onBackPressed() override;
    void handleEvent(kel::Event* event) override;

    // Adds the earned gems and gold to the wallet (nothing in the popup calls it).
    void GetReward();
    bool isRewardClaimed() const { return _rewardClaimed; }
    const BattleSummary& getSummary() const { return _summary; }

    // What the rewarded video's completion runs: when earned (once), the popup's multiplied reward.
    virtual void onRewardedVideo(bool earned) = 0;

    // The stage the battle was fought on (index from 0), read before a win unlocks the next one.
    int getStageIndex() const { return _stageIndex; }
    // Opened during the tutorial and not skipped since.
    bool isTutorialMode() const { return _tutorialMode; }
    // The popup asked for the interstitial at opening.
    bool hasShownInterstitial() const { return _interstitialShown; }
    // A way out was taken; the other buttons do nothing from then on.
    bool isLeaving() const { return _leaving; }
    engine::Button* getSkipTutorialButton() const { return _skipButton; }
    skeleton::SkeletonNode* getRewardSkeleton() const { return _rewardSkeleton; }

protected:
    // `won` is the outcome the reports carry (1 won, 0 lost); `tag` and `kind` ("win", "lose") name
    // the popup in its log lines.
    ResultPopup(bool won, const char* tag, const char* kind) : _won(won), _tag(tag), _kind(kind) {}

    // Reads the tutorial step and keeps the summary; the first thing a popup's init does after its sound.
    void beginOpening(const BattleSummary& summary);
    // The popup's UI component and its "board" and "screen"; null (and one log line) when missing.
    ui::UIComponent* findScreen();
    // The skip-tutorial button, hidden, over the popup's UI or over the layer.
    void addSkipButton();
    // The level label and number and the earned amounts.
    void fillSharedTexts();
    // `count` looping particle systems "particle/<prefix>N.plist" on the board.
    void addParticles(const char* prefix, int count);
    void addRewardSkeleton();
    // The skeleton `banner` plays "animation1" on the board and brings the screen in; `resultText`
    // shows when it ends (or at once when the banner cannot play).
    void startBanner(const char* banner, ui::UIObject* resultText);
    // The analytics' level-achieved report, the tutorial or (when `interstitial`) the interstitial.
    void finishOpening(bool interstitial);

    // The reward button as the rewarded slots allow (both loaded and nothing claimed yet); when it is
    // not offered, "animation2" plays once or, with `loopDimmed`, on a loop.
    void showRewardOffer(bool loopDimmed);
    // The reward button done with: "animation2" (on a loop with `loop`), deaf, its texts dimmed.
    void showRewardTaken(bool loop);
    // The buttons the tutorial grays and silences, back on with `usable`.
    virtual void setTutorialButtonsUsable(bool usable) = 0;

    // Whether a click on the button (and its engine hit area, if any) would run.
    bool canClick(const ui::UIObject* button, const engine::Button* hitArea = nullptr) const;
    void reportLevelUp(const char* action) const;
    void reportFinish(int action) const;
    void leaveNextFrame(void (*way)());

    // The ads click's opening: false when the click must not run; else its sound and reports.
    bool beginAdsClick(const char* analyticsName);
    // Shows the rewarded video after a short wait; its completion runs onRewardedVideo.
    void playRewardedVideo();
    // Pays `times` the earned amounts into the wallet and counts the texts up by them.
    void payVideoReward(const char* analyticsName, int times, int& gemStep, int& gemBonus, int& goldStep,
                        int& goldBonus);

    // A button that works or one that is grayed and hears nothing, with its engine hit area.
    static void setUsable(ui::UIObject* object, engine::Button* hitArea, bool usable);
    // The popup plays each button's own sound; the toolkit's click sound would come on top of it.
    static void muteToolkitSound(ui::UIObject* object);
    static void setText(ui::UIObject* object, const std::string& text);
    static void showObject(ui::UIObject* object, bool visible);
    static std::string language(const char* key);

    BattleSummary _summary;
    bool _rewardClaimed = false;
    int _stageIndex = 0;
    int _tutorialStep = 0;

    // Inside the popup's UI component (which the popup keeps), or on the popup itself.
    ui::UIComponent* _screen = nullptr;
    ui::UIObject* _board = nullptr;
    ui::UIObject* _adsButton = nullptr;
    ui::UIObject* _goldText = nullptr;
    ui::UIObject* _gemText = nullptr;
    // Dimmed with the offer; the second may stay null.
    ui::UIObject* _rewardTexts[2] = {nullptr, nullptr};
    ui::UIObject* _tutorial = nullptr;

private:
    void showScreen();
    void setRewardTextsOffered(bool offered);
    void enterTutorial();
    void leaveTutorial();

    const bool _won;
    const char* const _tag;
    const char* const _kind;
    bool _tutorialMode = false;
    bool _interstitialShown = false;
    bool _adPending = false;
    bool _leaving = false;
    bool _screenShown = false;
    engine::Button* _skipButton = nullptr;
    skeleton::SkeletonNode* _rewardSkeleton = nullptr;
};
