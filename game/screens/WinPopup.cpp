#include "game/screens/WinPopup.h"

#include <cstdio>
#include <string>

#include "game/app/Commons.h"
#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/RewardCountUp.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/SkipTutorialButton.h"
#include "game/services/AdsBridge.h"
#include "game/services/Analytics.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponent.h"

int WinPopup::timeCountGold = 1;
int WinPopup::timeCountGem = 1;
int WinPopup::bonusGold = 0;
int WinPopup::bonusGem = 0;

namespace {

constexpr const char* kTag = "WIN";
constexpr int kParticleCount = 14;
// The last step of the first-run tutorial that opens a result popup.
constexpr int kTutorialEndStep = 14;
constexpr unsigned kInterstitialSlot = 2;
constexpr float kScreenScaleSeconds = 0.2f;
constexpr float kAdDelaySeconds = 0.1f;
constexpr float kDimmedAlpha = 0.5f;

std::string language(const char* key) {
    return LanguageManager::_singleton->getString(key);
}

std::string number(int value) {
    return std::to_string(value);
}

void setText(ui::UIObject* object, const std::string& text) {
    if (object) object->setText(text);
}

void showObject(ui::UIObject* object, bool visible) {
    if (object) object->setVisible(visible);
}

// A button that works or one that is grayed and hears nothing.
void setUsable(ui::UIObject* object, bool usable) {
    if (!object) return;
    object->setGrayed(!usable);
    object->setTouchable(usable);
}

// A reward text of an offer that can be taken, or of one that cannot.
void setOffered(ui::UIObject* text, bool offered) {
    if (!text) return;
    text->setGrayed(!offered);
    text->setAlpha(offered ? 1.0f : kDimmedAlpha);
}

// The popup plays each button's own sound; the toolkit's click sound would come on top of it.
void muteToolkitSound(ui::UIObject* object) {
    if (auto* button = object ? object->as<ui::UIButton>() : nullptr) button->setSoundVolume(0.0f);
}

}  // namespace

WinPopup* WinPopup::create(bool allowInterstitial, const BattleSummary& summary) {
    return engine::createInitialised(
        new WinPopup(), [&](WinPopup& popup) { return popup.initWithSummary(allowInterstitial, summary); });
}

WinPopup::~WinPopup() {
    detachEvent(EventId::TUTORIAL_SKIPPED, *this);
}

bool WinPopup::initWithSummary(bool allowInterstitial, const BattleSummary& summary) {
    if (!BaseLayer::init()) return false;

    SoundUtils::playSound("sound/sfx_win.mp3");
    _tutorialStep = SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
    _summary = summary;
    _allowInterstitial = allowInterstitial;
    timeCountGold = 1;
    timeCountGem = 1;
    bonusGold = 0;
    bonusGem = 0;

    // The texts and reports name the stage just won, read before the next one becomes current.
    StageManager* stages = StageManager::_singleton;
    _stageIndex = stages->currentStage;
    if (stages->currentStage == stages->latestStage) stages->unlockNextStage();

    findChildren();
    _skipButton = SkipTutorialButton::create();
    if (_skipButton) {
        _skipButton->setVisible(false);
        // Over the popup's own UI (which lies at the window's place and size), or over the layer.
        ui::UIComponent* root = getUIComponent();
        if (root) {
            root->getDisplayNode()->addChild(_skipButton);
        } else {
            addChild(_skipButton);
        }
    }
    for (ui::UIObject* button : {_nextButton, _menuButton, _replayButton, _adsButton})
        muteToolkitSound(button);
    if (_nextButton) _nextButton->onClick([this](ui::UITouchEvent&) { onNext(); });
    if (_menuButton) _menuButton->onClick([this](ui::UITouchEvent&) { onMenu(); });
    if (_replayButton) _replayButton->onClick([this](ui::UITouchEvent&) { onReplay(); });
    if (_adsButton) _adsButton->onClick([this](ui::UITouchEvent&) { onAds(); });
    fillTexts();
    addEffects();
    startBanner();
    showRewardOffer(false);

    Analytics::AppsFlyer::levelAchieved(_stageIndex, 0, 1);
    if (_tutorialStep < kTutorialEndStep) {
        enterTutorial();
    } else if (_allowInterstitial) {
        _interstitialShown = true;
        kelvra::admob::showInterstitial(kInterstitialSlot, nullptr);
    }
    attachEvent(EventId::TUTORIAL_SKIPPED, *this);
    return true;
}

void WinPopup::findChildren() {
    ui::UIComponent* root = getUIComponent();
    if (!root) {
        LOG_WARN(kTag, "no component 'WinScreen' in the UI package; the win popup shows no screen");
        return;
    }
    _board = root->getChild("board");
    _sunHolder = root->getChild("sunSpine");
    _screen = root->getChild<ui::UIComponent>("screen");
    if (!_screen) {
        LOG_WARN(kTag, "'WinScreen' has no component 'screen'; the win popup has no buttons or texts");
        return;
    }
    _nextButton = _screen->getChild("nextButton");
    _menuButton = _screen->getChild("menuButton");
    _replayButton = _screen->getChild("replayButton");
    _adsButton = _screen->getChild("adsButton");
    _goldText = _screen->getChild("goldText");
    _gemText = _screen->getChild("gemText");
    _winText = _screen->getChild("winText");
    _rewardText = _screen->getChild("rewardText");
    _tutorial = _screen->getChild("tutorial");
}

void WinPopup::fillTexts() {
    if (!_screen) return;
    setText(_goldText, number(_summary.goldEarned));
    setText(_gemText, number(_summary.gemsEarned));
    setText(_screen->getChild("levelLabel"), language("level"));
    setText(_screen->getChild("levelText"), number(_stageIndex + 1));
    setText(_winText, language("congratulation"));
    showObject(_winText, false);
    setText(_rewardText, language("double_reward"));
}

void WinPopup::addEffects() {
    if (_board) {
        const float width = engine::Director::getInstance()->getVisibleSize().width;
        char file[40];
        for (int i = 1; i <= kParticleCount; ++i) {
            std::snprintf(file, sizeof file, "particle/win%d.plist", i);
            engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
            particles->setDuration(-1.0f);
            particles->setPosition(-width / 4.0f, 0.0f);
            _board->getDisplayNode()->addChild(particles);
        }
    }
    SpineManager* spines = Singleton<SpineManager>::_singleton;
    if (_sunHolder) {
        if (skeleton::SkeletonNode* sun = spines->newAnim("Sun_animation")) {
            sun->setPosition(42.0f, 15.0f);
            sun->setAnimation(0, "animation", true);
            _sunHolder->getDisplayNode()->addChild(sun);
        }
    }
    if (_adsButton) {
        _rewardSkeleton = spines->newAnim("reward_button");
        if (_rewardSkeleton) {
            _rewardSkeleton->setPosition(_adsButton->getWidth() / 2.0f, _adsButton->getHeight() / 2.0f);
            _adsButton->getDisplayNode()->addChild(_rewardSkeleton);
        }
    }
}

void WinPopup::startBanner() {
    if (!_screen) return;
    _screen->setScale(0.0f, 0.0f);
    skeleton::SkeletonNode* banner = _board ? Singleton<SpineManager>::_singleton->newAnim("win") : nullptr;
    skeleton::TrackEntry* entry = banner ? banner->setAnimation(0, "animation1", false) : nullptr;
    if (!entry) {
        // Without the banner nothing would ever bring the buttons in.
        LOG_WARN(kTag, "the skeleton 'win' does not play 'animation1'; the screen shows at once");
        _screen->setScale(1.0f, 1.0f);
        showObject(_winText, true);
        _screenShown = true;
        return;
    }
    banner->setPosition(_board->getWidth() / 2.0f, _board->getHeight() / 2.0f);
    _board->getDisplayNode()->addChild(banner);
    entry->setEventListener([this](skeleton::TrackEntry&, const skeleton::Event&) { showScreen(); });
    entry->setCompleteListener([this, banner](skeleton::TrackEntry&) {
        // A banner without its event still brings the screen in.
        showScreen();
        banner->setAnimation(0, "animation2", true);
        showObject(_winText, true);
    });
}

void WinPopup::showScreen() {
    if (_screenShown || !_screen) return;
    _screenShown = true;
    ui::UIComponent* root = getUIComponent();
    ui::Transition* grow = root->getTransition("screenIn");
    if (!grow) {
        grow = root->addTransition("screenIn");
        grow->addTrack(
            "screen", ui::TransitionProperty::Scale,
            {{0.0f, 0.0f, 0.0f, ui::Ease::Linear}, {kScreenScaleSeconds, 1.0f, 1.0f, ui::Ease::Linear}});
    }
    grow->play();
}

void WinPopup::showRewardOffer(bool loopDimmed) {
    const bool offered = kelvra::admob::hasRewarded(0) && kelvra::admob::hasRewarded(1) && !_rewardClaimed;
    if (_rewardSkeleton) {
        if (offered) {
            _rewardSkeleton->setAnimation(0, "animation", true);
        } else {
            _rewardSkeleton->setAnimation(0, "animation2", loopDimmed);
        }
    }
    if (_adsButton) _adsButton->setTouchable(offered);
    setOffered(_rewardText, offered);
}

void WinPopup::showRewardTaken() {
    if (_rewardSkeleton) _rewardSkeleton->setAnimation(0, "animation2", false);
    if (_adsButton) _adsButton->setTouchable(false);
    setOffered(_rewardText, false);
}

void WinPopup::enterTutorial() {
    _tutorialMode = true;
    showRewardTaken();
    showObject(_tutorial, true);
    setUsable(_nextButton, false);
    setUsable(_replayButton, false);
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, _tutorialStep + 1);
    if (_skipButton) _skipButton->setVisible(true);
    if (ui::Transition* hint = _screen ? _screen->getTransition("anim") : nullptr) {
        hint->play(ui::Transition::kForever, 0.0f);
    }
}

void WinPopup::leaveTutorial() {
    _tutorialMode = false;
    showRewardOffer(true);
    showObject(_tutorial, false);
    if (ui::Transition* hint = _screen ? _screen->getTransition("anim") : nullptr) hint->stop(false);
    setUsable(_nextButton, true);
    setUsable(_replayButton, true);
    if (_skipButton) _skipButton->setVisible(false);
}

void WinPopup::handleEvent(kel::Event* event) {
    if (event->getId() == EventId::TUTORIAL_SKIPPED && _tutorialMode) leaveTutorial();
}

bool WinPopup::canClick(const ui::UIObject* button) const {
    if (_leaving) return false;
    // A popup without its screen still lets the battle's callers (the bot) leave.
    return !button || (button->isDisplayed() && button->isTouchable());
}

void WinPopup::reportLevelUp(const char* action) const {
    Analytics::Event::levelUp(1, static_cast<float>(_summary.battleTime), action);
}

void WinPopup::reportFinish(int action) const {
    const BattleSummary& s = _summary;
    Analytics::Event::levelFinish(s.goldAtStart, s.gemsAtStart, s.goldEarned, s.gemsEarned, 1,
                                  static_cast<float>(s.battleTime), action, s.maxArrows, s.arrowsLeft,
                                  _rewardClaimed ? 1 : 0, s.itemUses.data());
}

void WinPopup::leaveNextFrame(void (*way)()) {
    _leaving = true;
    // Next frame: the way out replaces every layer, this popup too, which must not happen while a
    // click handler it owns is running.
    scheduleOnce([way](float) { way(); }, 0.0f, "leave");
}

void WinPopup::onNext() {
    if (!canClick(_nextButton)) return;
    SoundUtils::playSound("sound/sfx_button_nextlevel.mp3");
    Analytics::Event::clickButton("win_nextClick");
    reportLevelUp("next");
    reportFinish(2);
    StageManager::_singleton->setCurrentLastestStage();
    kelvra::admob::hideBanner();
    kelvra::admob::CheckAndReloadAll();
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

bool WinPopup::onBackPressed() {
    if (!_tutorialMode && !_leaving) {
        reportFinish(1);
        reportLevelUp("menu");
        leaveNextFrame(&ScreenFlow::toMenu);
    }
    return true;
}

void WinPopup::onAds() {
    if (!canClick(_adsButton) || _rewardClaimed || _adPending) return;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::watchVideo(0, _summary.goldEarned, "win_adsClick");
    Analytics::Event::watchVideo(1, _summary.gemsEarned, "win_adsClick");
    if (!kelvra::admob::hasRewarded(0) && !kelvra::admob::hasRewarded(1)) return;
    _adPending = true;
    scheduleOnce(
        [this](float) {
            // Kept until the video reports back, however long it plays.
            retain();
            kelvra::admob::showRewarded(0, [this](bool earned) {
                _adPending = false;
                onRewardedVideo(earned);
                release();
            });
        },
        kAdDelaySeconds, "showRewarded");
}

void WinPopup::onRewardedVideo(bool earned) {
    if (!earned || _rewardClaimed) return;
    const int gems = _summary.gemsEarned;
    const int gold = _summary.goldEarned;
    if (gems > 0) {
        Analytics::Event::watchVideo(1, gems, "win_watchAds");
        Commons::addGem(gems);
        RewardCountUp::start(this, "countGem", _gemText, gems, gems, timeCountGem, bonusGem);
    }
    if (gold > 0) {
        Analytics::Event::watchVideo(0, gold, "win_watchAds");
        RewardCountUp::start(this, "countGold", _goldText, gold, gold, timeCountGold, bonusGold);
        Commons::addGold(gold);
    }
    _rewardClaimed = true;
    showRewardTaken();
}

void WinPopup::GetReward() {
    Commons::addGem(_summary.gemsEarned);
    Commons::addGold(_summary.goldEarned);
}
