/*
 * Presents a won battle and leads the player on to the next battle, the same one again or the
 * menu. Setup goes from create to initWithSummary, which remembers the won stage, unlocks the next
 * one if it is due, and only then looks up and wires the controls. Each button handler first
 * passes a click check; the three ways on then report the choice and leave on the next frame. A
 * rewarded video comes back through onRewardedVideo, which pays with the static counters that
 * every opening resets.
 */
#include "game/screens/WinPopup.h"

#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/save/SaveTransaction.h"
#include "game/screens/ScreenFlow.h"
#include "game/services/AdsBridge.h"
#include "game/services/Analytics.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIComponent.h"

// Static, so the values outlive one popup; initWithSummary puts them back to 1, 1, 0 and 0, so a
// new win does not start from the doubling of the one before.
int WinPopup::timeCountGold = 1;
int WinPopup::timeCountGem = 1;
int WinPopup::bonusGold = 0;
int WinPopup::bonusGem = 0;

namespace {

constexpr int kParticleCount = 14;
// The video pays the earned amounts once more.
constexpr int kExtraTimes = 1;

}  // namespace

WinPopup* WinPopup::create(bool allowInterstitial, const BattleSummary& summary) {
    return engine::createInitialised(
        new WinPopup(), [&](WinPopup& popup) { return popup.initWithSummary(allowInterstitial, summary); });
}

bool WinPopup::initWithSummary(bool allowInterstitial, const BattleSummary& summary) {
    if (!BaseLayer::init()) return false;

    SoundUtils::playSound("sound/sfx_win.mp3");
    beginOpening(summary);
    timeCountGold = 1;
    timeCountGem = 1;
    bonusGold = 0;
    bonusGem = 0;

    // The texts and reports name the stage just won, read before the next one becomes current.
    StageManager* stages = StageManager::_singleton;
    _stageIndex = stages->currentStage;
    {
        // With the win's gem, when the battle's end opened a change for both.
        SaveTransaction unlock;
        // Replaying an older stage unlocks nothing: with currentStage 3 and latestStage 7 the test
        // fails, while with 7 and 7 the next stage opens.
        if (stages->currentStage == stages->latestStage) stages->unlockNextStage();
    }

    findChildren();
    addSkipButton();
    for (ui::UIObject* button : {_nextButton, _menuButton, _replayButton, _adsButton})
        muteToolkitSound(button);
    // The pointers come from findChildren, so it has to run first. A control missing from the
    // layout is null here and simply gets no handler.
    if (_nextButton) _nextButton->onClick([this](ui::UITouchEvent&) { onNext(); });
    if (_menuButton) _menuButton->onClick([this](ui::UITouchEvent&) { onMenu(); });
    if (_replayButton) _replayButton->onClick([this](ui::UITouchEvent&) { onReplay(); });
    if (_adsButton) _adsButton->onClick([this](ui::UITouchEvent&) { onAds(); });
    fillTexts();
    addEffects();
    startBanner("win", _winText);
    showRewardOffer(false);
    finishOpening(allowInterstitial);
    return true;
}

void WinPopup::findChildren() {
    if (ui::UIComponent* root = getUIComponent()) _sunHolder = root->getChild("sunSpine");
    ui::UIComponent* screen = findScreen();
    // Without a screen the buttons and texts keep their null defaults, which the callers test for.
    if (!screen) return;
    _nextButton = screen->getChild("nextButton");
    _menuButton = screen->getChild("menuButton");
    _replayButton = screen->getChild("replayButton");
    _winText = screen->getChild("winText");
    _rewardTexts[0] = screen->getChild("rewardText");
}

void WinPopup::fillTexts() {
    if (!_screen) return;
    fillSharedTexts();
    setText(_winText, language("congratulation"));
    showObject(_winText, false);
    setText(_rewardTexts[0], language("double_reward"));
}

void WinPopup::addEffects() {
    addParticles("win", kParticleCount);
    // The sun is decoration: with no holder or no skeleton the popup opens without it.
    if (_sunHolder) {
        if (skeleton::SkeletonNode* sun = Singleton<SpineManager>::_singleton->newAnim("Sun_animation")) {
            sun->setPosition(42.0f, 15.0f);
            sun->setAnimation(0, "animation", true);
            _sunHolder->getDisplayNode()->addChild(sun);
        }
    }
    addRewardSkeleton();
}

void WinPopup::setTutorialButtonsUsable(bool usable) {
    setUsable(_nextButton, nullptr, usable);
    setUsable(_replayButton, nullptr, usable);
}

void WinPopup::onNext() {
    // Tested before anything else, so a refused click leaves no sound, no report and no stage
    // change.
    if (!canClick(_nextButton)) return;
    SoundUtils::playSound("sound/sfx_button_nextlevel.mp3");
    Analytics::Event::clickButton("win_nextClick");
    reportLevelUp("next");
    reportFinish(2);
    StageManager::_singleton->setCurrentLastestStage();
    kelvra::admob::hideBanner();
    kelvra::admob::CheckAndReloadAll();
    // Put off to the next frame, because this runs inside the click of a button that belongs to
    // the popup being left.
    leaveNextFrame(&ScreenFlow::toBattle);
}

void WinPopup::onReplay() {
    if (!canClick(_replayButton)) return;
    reportLevelUp("replay");
    reportFinish(3);
    Analytics::Event::restartLevel(0);
    SoundUtils::playSound("sound/sfx_button_nextlevel.mp3");
    Analytics::Event::clickButton("win_replayClick");
    kelvra::admob::hideBanner();
    // The stage just won, which is not the one before the latest when an older stage was replayed.
    StageManager::_singleton->setCurrentStageIndex(_stageIndex);
    leaveNextFrame(&ScreenFlow::toBattle);
}

void WinPopup::onMenu() {
    if (!canClick(_menuButton)) return;
    reportFinish(1);
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("win_menuClick");
    reportLevelUp("menu");
    leaveNextFrame(&ScreenFlow::toMenu);
}

void WinPopup::onAds() {
    if (!beginAdsClick("win_adsClick")) return;
    // Either rewarded slot will do; the click ends here only when neither 0 nor 1 is loaded.
    if (!kelvra::admob::hasRewarded(0) && !kelvra::admob::hasRewarded(1)) return;
    playRewardedVideo();
}

void WinPopup::onRewardedVideo(bool earned) {
    // A video closed early pays nothing and leaves the reward unclaimed, so a later one can still
    // earn it; once claimed, further completions are ignored.
    if (!earned || _rewardClaimed) return;
    payVideoReward("win_watchAds", kExtraTimes, timeCountGem, bonusGem, timeCountGold, bonusGold);
    _rewardClaimed = true;
    showRewardTaken(false);
}
