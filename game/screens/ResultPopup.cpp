/*
 * Supplies the steps a result popup is put together from. beginOpening and findScreen come first,
 * as the later steps read the summary, the tutorial step and the UI pointers they fill.
 * startBanner then reveals the screen, and finishOpening enters the tutorial or shows an
 * interstitial if asked. After that, _leaving, _tutorialMode, _rewardClaimed and _adPending decide
 * which clicks and keys still count. Most UI pointers may be null when the package lacks a piece,
 * so the methods check them before use.
 */
#include "game/screens/ResultPopup.h"

#include <cstdio>
#include <string>

#include "game/app/Commons.h"
#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTransaction.h"
#include "game/screens/RewardCountUp.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/SkipTutorialButton.h"
#include "game/services/AdsBridge.h"
#include "game/services/Analytics.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponent.h"

namespace {

// The last step of the first-run tutorial that opens a result popup.
constexpr int kTutorialEndStep = 14;
constexpr unsigned kInterstitialSlot = 2;
constexpr float kScreenScaleSeconds = 0.2f;
constexpr float kAdDelaySeconds = 0.1f;
constexpr float kDimmedAlpha = 0.5f;

}  // namespace

// Pairs with the attachEvent at the end of finishOpening, so that a skipped tutorial is not
// delivered to a destroyed popup.
ResultPopup::~ResultPopup() {
    detachEvent(EventId::TUTORIAL_SKIPPED, *this);
}

std::string ResultPopup::language(const char* key) {
    return LanguageManager::_singleton->getString(key);
}

void ResultPopup::setText(ui::UIObject* object, const std::string& text) {
    if (object) object->setText(text);
}

void ResultPopup::showObject(ui::UIObject* object, bool visible) {
    if (object) object->setVisible(visible);
}

// A control may have a UI object, a separate hit area or both. They are switched together because
// canClick asks both.
void ResultPopup::setUsable(ui::UIObject* object, engine::Button* hitArea, bool usable) {
    if (object) {
        object->setGrayed(!usable);
        object->setTouchable(usable);
    }
    if (hitArea) hitArea->setEnabled(usable);
}

void ResultPopup::muteToolkitSound(ui::UIObject* object) {
    if (auto* button = object ? object->as<ui::UIButton>() : nullptr) button->setSoundVolume(0.0f);
}

void ResultPopup::beginOpening(const BattleSummary& summary) {
    // Read once per opening. enterTutorial later saves a higher step but leaves this copy alone,
    // so the popup keeps acting on the step it opened with.
    _tutorialStep = SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
    _summary = summary;
}

// Null means there is no screen to fill. _board may be set even then, because it is looked up
// before the screen.
ui::UIComponent* ResultPopup::findScreen() {
    ui::UIComponent* root = getUIComponent();
    const std::string scene = getSceneName();
    if (!root) {
        LOG_WARN(_tag, "no component '%s' in the UI package; the %s popup shows no screen", scene.c_str(),
                 _kind);
        return nullptr;
    }
    _board = root->getChild("board");
    _screen = root->getChild<ui::UIComponent>("screen");
    if (!_screen) {
        LOG_WARN(_tag, "'%s' has no component 'screen'; the %s popup has no buttons or texts", scene.c_str(),
                 _kind);
        return nullptr;
    }
    _adsButton = _screen->getChild("adsButton");
    _goldText = _screen->getChild("goldText");
    _gemText = _screen->getChild("gemText");
    _tutorial = _screen->getChild("tutorial");
    // The tutorial's ring and hand lie over the button they point at: the tap is the button's.
    if (_tutorial) {
        _tutorial->setTouchable(false);
        // The group's pieces are separate children of the screen, so each one has to let touches
        // through, not just the group.
        for (ui::UIObject* piece : _screen->getChildrenInGroup(_tutorial->getName()))
            piece->setTouchable(false);
    }
    return _screen;
}

void ResultPopup::addSkipButton() {
    _skipButton = SkipTutorialButton::create();
    if (!_skipButton) return;
    // Stays hidden until enterTutorial shows it; leaveTutorial hides it again.
    _skipButton->setVisible(false);
    // Over the popup's own UI (which lies at the window's place and size), or over the layer.
    ui::UIComponent* root = getUIComponent();
    if (root) {
        root->getDisplayNode()->addChild(_skipButton);
    } else {
        addChild(_skipButton);
    }
}

void ResultPopup::fillSharedTexts() {
    if (!_screen) return;
    setText(_goldText, std::to_string(_summary.goldEarned));
    setText(_gemText, std::to_string(_summary.gemsEarned));
    setText(_screen->getChild("levelLabel"), language("level"));
    // The stage index counts from zero: index 0 is shown as level 1.
    setText(_screen->getChild("levelText"), std::to_string(_stageIndex + 1));
}

void ResultPopup::addParticles(const char* prefix, int count) {
    if (!_board) return;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // With a one-digit number the prefix may have up to 23 characters: "particle/" takes 9, the
    // digit 1, ".plist" 6 and the ending null 1, out of 40. A longer name would be cut short.
    char file[40];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(file, sizeof file, "particle/%s%d.plist", prefix, i);
        engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
        particles->setDuration(-1.0f);
        // A quarter of the visible width to the negative side of the board's origin: a width of
        // 720 gives x = -180.
        particles->setPosition(-width / 4.0f, 0.0f);
        _board->getDisplayNode()->addChild(particles);
    }
}

void ResultPopup::addRewardSkeleton() {
    if (!_adsButton) return;
    _rewardSkeleton = Singleton<SpineManager>::_singleton->newAnim("reward_button");
    if (_rewardSkeleton) {
        // Half the button's width and height puts the skeleton at its middle.
        _rewardSkeleton->setPosition(_adsButton->getWidth() / 2.0f, _adsButton->getHeight() / 2.0f);
        _adsButton->getDisplayNode()->addChild(_rewardSkeleton);
    }
}

void ResultPopup::startBanner(const char* bannerName, ui::UIObject* resultText) {
    if (!_screen) return;
    // Scaled to nothing until showScreen grows it. That is set off by an event in the banner's
    // first animation or, failing that, by the animation's end.
    _screen->setScale(0.0f, 0.0f);
    skeleton::SkeletonNode* banner =
        _board ? Singleton<SpineManager>::_singleton->newAnim(bannerName) : nullptr;
    // Without a board there is no banner and so no entry, which leads to the same fallback as a
    // missing animation.
    skeleton::TrackEntry* entry = banner ? banner->setAnimation(0, "animation1", false) : nullptr;
    if (!entry) {
        // Without the banner nothing would ever bring the buttons in.
        LOG_WARN(_tag, "the skeleton '%s' does not play 'animation1'; the screen shows at once", bannerName);
        _screen->setScale(1.0f, 1.0f);
        showObject(resultText, true);
        // Marks the screen as in, so a later showScreen would not start the growing again.
        _screenShown = true;
        return;
    }
    banner->setPosition(_board->getWidth() / 2.0f, _board->getHeight() / 2.0f);
    _board->getDisplayNode()->addChild(banner);
    // The event's name is not checked: the first event of the animation brings the screen in, and
    // later ones stop at _screenShown.
    entry->setEventListener([this](skeleton::TrackEntry&, const skeleton::Event&) { showScreen(); });
    entry->setCompleteListener([this, banner, resultText](skeleton::TrackEntry&) {
        // A banner without its event still brings the screen in.
        showScreen();
        // The first animation plays once and this one loops after it. The result text appears only
        // now, not with the screen.
        banner->setAnimation(0, "animation2", true);
        showObject(resultText, true);
    });
}

void ResultPopup::showScreen() {
    // Both banner listeners call this, so the second call has to be harmless.
    if (_screenShown || !_screen) return;
    _screenShown = true;
    // Not null here: _screen is set only when findScreen had a root to find it in.
    ui::UIComponent* root = getUIComponent();
    ui::Transition* grow = root->getTransition("screenIn");
    // The transition is built only if the root has none of that name. Its scale runs linearly from
    // 0 to 1 in 0.2 s, so the screen is at half size after 0.1 s.
    if (!grow) {
        grow = root->addTransition("screenIn");
        grow->addTrack(
            "screen", ui::TransitionProperty::Scale,
            {{0.0f, 0.0f, 0.0f, ui::Ease::Linear}, {kScreenScaleSeconds, 1.0f, 1.0f, ui::Ease::Linear}});
    }
    grow->play();
}

void ResultPopup::finishOpening(bool interstitial) {
    Analytics::AppsFlyer::levelAchieved(_stageIndex, 0, _won ? 1 : 0);
    // The tutorial takes precedence over the interstitial, even when one is asked for. A saved
    // step of 13 still enters the tutorial; from 14 on, the interstitial argument decides.
    if (_tutorialStep < kTutorialEndStep) {
        enterTutorial();
    } else if (interstitial) {
        _interstitialShown = true;
        kelvra::admob::showInterstitial(kInterstitialSlot, nullptr);
    }
    attachEvent(EventId::TUTORIAL_SKIPPED, *this);
}

// Dims or restores the texts that go with the video button; null entries are skipped.
void ResultPopup::setRewardTextsOffered(bool offered) {
    for (ui::UIObject* text : _rewardTexts) {
        if (!text) continue;
        text->setGrayed(!offered);
        text->setAlpha(offered ? 1.0f : kDimmedAlpha);
    }
}

void ResultPopup::showRewardOffer(bool loopDimmed) {
    // Takes a video ready in both slots, 0 and 1, and a reward not yet claimed. Availability is
    // asked anew on each call, so the answer can differ between calls.
    const bool offered = kelvra::admob::hasRewarded(0) && kelvra::admob::hasRewarded(1) && !_rewardClaimed;
    if (_rewardSkeleton) {
        if (offered) {
            _rewardSkeleton->setAnimation(0, "animation", true);
        } else {
            _rewardSkeleton->setAnimation(0, "animation2", loopDimmed);
        }
    }
    // canClick reads this flag, so it also decides whether beginAdsClick accepts a press.
    if (_adsButton) _adsButton->setTouchable(offered);
    setRewardTextsOffered(offered);
}

// Changes only the look and the touchability. _rewardClaimed stays as it is, so enterTutorial can
// use this to block the offer for a while and leaveTutorial can bring it back.
void ResultPopup::showRewardTaken(bool loop) {
    if (_rewardSkeleton) _rewardSkeleton->setAnimation(0, "animation2", loop);
    if (_adsButton) _adsButton->setTouchable(false);
    setRewardTextsOffered(false);
}

void ResultPopup::enterTutorial() {
    _tutorialMode = true;
    showRewardTaken(false);
    showObject(_tutorial, true);
    setTutorialButtonsUsable(false);
    // Saves the step after the one this popup opened with: opened at 5, it stores 6.
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, _tutorialStep + 1);
    if (_skipButton) _skipButton->setVisible(true);
    if (ui::Transition* hint = _screen ? _screen->getTransition("anim") : nullptr) {
        hint->play(ui::Transition::kForever, 0.0f);
    }
}

// Reverses enterTutorial's changes to the popup but not the saved step. The offer is worked out
// afresh, so the video button comes back only if videos are ready at this moment.
void ResultPopup::leaveTutorial() {
    _tutorialMode = false;
    showRewardOffer(true);
    showObject(_tutorial, false);
    if (ui::Transition* hint = _screen ? _screen->getTransition("anim") : nullptr) hint->stop(false);
    setTutorialButtonsUsable(true);
    if (_skipButton) _skipButton->setVisible(false);
}

void ResultPopup::handleEvent(kel::Event* event) {
    // Outside tutorial mode the event is ignored, so a repeated skip does not reset the offer or
    // the buttons.
    if (event->getId() == EventId::TUTORIAL_SKIPPED && _tutorialMode) leaveTutorial();
}

// True only if no way out has been taken, the hit area (if given) is enabled, and the button (if
// given) is both displayed and touchable.
bool ResultPopup::canClick(const ui::UIObject* button, const engine::Button* hitArea) const {
    if (_leaving) return false;
    if (hitArea && !hitArea->isEnabled()) return false;
    // A popup without its screen still lets the battle's callers (the bot) leave.
    return !button || (button->isDisplayed() && button->isTouchable());
}

void ResultPopup::reportLevelUp(const char* action) const {
    Analytics::Event::levelUp(_won ? 1 : 0, static_cast<float>(_summary.battleTime), action);
}

// Reads _rewardClaimed at the time of the call, so it belongs at the way out, once the reward is
// settled.
void ResultPopup::reportFinish(int action) const {
    const BattleSummary& s = _summary;
    Analytics::Event::levelFinish(s.goldAtStart, s.gemsAtStart, s.goldEarned, s.gemsEarned, _won ? 1 : 0,
                                  static_cast<float>(s.battleTime), action, s.maxArrows, s.arrowsLeft,
                                  _rewardClaimed ? 1 : 0, s.itemUses.data());
}

// Takes a plain function, so the scheduled call needs nothing from the popup it is about to
// remove. _leaving is set right away, which makes canClick and the back key refuse anything more
// in the meantime.
void ResultPopup::leaveNextFrame(void (*way)()) {
    _leaving = true;
    // Next frame: the way out replaces every layer, this popup too, which must not happen while a
    // click handler it owns is running.
    scheduleOnce([way](float) { way(); }, 0.0f, "leave");
}

// The key is consumed in every case; during the tutorial, or once the popup is being left, it does
// nothing else.
bool ResultPopup::onBackPressed() {
    if (!_tutorialMode && !_leaving) {
        // Every way out of a battle is reported, the back key's too.
        reportFinish(1);
        reportLevelUp("menu");
        leaveNextFrame(&ScreenFlow::toMenu);
    }
    return true;
}

// Checks the press, plays the click and reports both amounts. It does not start the video: on true
// the caller goes on, and playRewardedVideo is what sets _adPending against a second press.
bool ResultPopup::beginAdsClick(const char* analyticsName) {
    if (!canClick(_adsButton) || _rewardClaimed || _adPending) return false;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::watchVideo(0, _summary.goldEarned, analyticsName);
    Analytics::Event::watchVideo(1, _summary.gemsEarned, analyticsName);
    return true;
}

void ResultPopup::playRewardedVideo() {
    // Set at the press rather than when the video starts, so the 0.1 s delay is covered too. It is
    // cleared when the video reports back, whether or not a reward was earned.
    _adPending = true;
    scheduleOnce(
        [this](float) {
            // Kept until the video reports back, however long it plays.
            retain();
            // The closing release() matches the retain() above and has to stay last: it may drop
            // the final reference, after which no member can be used.
            kelvra::admob::showRewarded(0, [this](bool earned) {
                _adPending = false;
                onRewardedVideo(earned);
                release();
            });
        },
        kAdDelaySeconds, "showRewarded");
}

// Pays the earned amounts multiplied by times and starts the count-up of each text. With 5 gems
// and times = 2, 10 gems are added and RewardCountUp gets 5 and 10. An amount of zero is skipped
// altogether: no report, no payment, no count-up.
void ResultPopup::payVideoReward(const char* analyticsName, int times, int& gemStep, int& gemBonus,
                                 int& goldStep, int& goldBonus) {
    const int gems = _summary.gemsEarned;
    const int gold = _summary.goldEarned;
    // The video's gems and gold are one payment.
    SaveTransaction payment;
    if (gems > 0) {
        Analytics::Event::watchVideo(1, gems, analyticsName);
        Commons::addGem(times * gems);
        RewardCountUp::start(this, "countGem", _gemText, gems, times * gems, gemStep, gemBonus);
    }
    if (gold > 0) {
        Analytics::Event::watchVideo(0, gold, analyticsName);
        RewardCountUp::start(this, "countGold", _goldText, gold, times * gold, goldStep, goldBonus);
        Commons::addGold(times * gold);
    }
}

// Pays the earned amounts as they are, with no multiplier and no count-up, within one transaction.
// Nothing here records that it was done, so each call pays again.
void ResultPopup::GetReward() {
    SaveTransaction payment;
    Commons::addGem(_summary.gemsEarned);
    Commons::addGold(_summary.goldEarned);
}
