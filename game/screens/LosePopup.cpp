#include "game/screens/LosePopup.h"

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

int LosePopup::timeCountGoldLose = 1;
int LosePopup::timeCountGemLose = 1;
int LosePopup::bonusGoldLose = 0;
int LosePopup::bonusGemLose = 0;

namespace {

constexpr const char* kTag = "LOSE";
constexpr int kParticleCount = 4;
// The last step of the first-run tutorial that opens a result popup.
constexpr int kTutorialEndStep = 14;
constexpr unsigned kInterstitialSlot = 2;
constexpr float kScreenScaleSeconds = 0.2f;
constexpr float kAdDelaySeconds = 0.1f;
constexpr float kDimmedAlpha = 0.5f;
// The video pays the earned amounts twice more.
constexpr int kExtraTimes = 2;

std::string language(const char* key) {
    return LanguageManager::_singleton->getString(key);
}

void setText(ui::UIObject* object, const std::string& text) {
    if (object) object->setText(text);
}

void showObject(ui::UIObject* object, bool visible) {
    if (object) object->setVisible(visible);
}

// A button that works or one that is grayed and hears nothing, with its engine hit area.
void setUsable(ui::UIObject* object, engine::Button* hitArea, bool usable) {
    if (object) {
        object->setGrayed(!usable);
        object->setTouchable(usable);
    }
    if (hitArea) hitArea->setEnabled(usable);
}

// The popup plays each button's own sound; the toolkit's click sound would come on top of it.
void muteToolkitSound(ui::UIObject* object) {
    if (auto* button = object ? object->as<ui::UIButton>() : nullptr) button->setSoundVolume(0.0f);
}

}  // namespace

LosePopup* LosePopup::create(const BattleSummary& summary) {
    return engine::createInitialised(new LosePopup(),
                                     [&](LosePopup& popup) { return popup.initWithSummary(summary); });
}

LosePopup::~LosePopup() {
    detachEvent(EventId::TUTORIAL_SKIPPED, *this);
}

bool LosePopup::initWithSummary(const BattleSummary& summary) {
    if (!BaseLayer::init()) return false;

    SoundUtils::playSound("sound/sfx_lose.mp3");
    _tutorialStep = SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0);
    _summary = summary;
    timeCountGoldLose = 1;
    timeCountGemLose = 1;
    bonusGoldLose = 0;
    bonusGemLose = 0;
    _stageIndex = StageManager::_singleton->currentStage;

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
    for (ui::UIObject* button : {_menuButton, _armoryButton, _replayButton, _adsButton})
        muteToolkitSound(button);
    _menuHit = addHitArea(_menuButton, &LosePopup::onMenu);
    _armoryHit = addHitArea(_armoryButton, &LosePopup::onArmory);
    _replayHit = addHitArea(_replayButton, &LosePopup::onReplay);
    if (_adsButton) _adsButton->onClick([this](ui::UITouchEvent&) { onAds(); });
    fillTexts();
    addEffects();
    startBanner();
    showRewardOffer(false);

    Analytics::AppsFlyer::levelAchieved(_stageIndex, 0, 0);
    if (_tutorialStep < kTutorialEndStep) {
        enterTutorial();
    } else {
        _interstitialShown = true;
        kelvra::admob::showInterstitial(kInterstitialSlot, nullptr);
    }
    attachEvent(EventId::TUTORIAL_SKIPPED, *this);
    return true;
}

void LosePopup::findChildren() {
    ui::UIComponent* root = getUIComponent();
    if (!root) {
        LOG_WARN(kTag, "no component 'LoseScreen' in the UI package; the lose popup shows no screen");
        return;
    }
    _board = root->getChild("board");
    _screen = root->getChild<ui::UIComponent>("screen");
    if (!_screen) {
        LOG_WARN(kTag, "'LoseScreen' has no component 'screen'; the lose popup has no buttons or texts");
        return;
    }
    _menuButton = _screen->getChild("menuButton");
    _armoryButton = _screen->getChild("armoryButton");
    _replayButton = _screen->getChild("replayButton");
    _adsButton = _screen->getChild("adsButton");
    _goldText = _screen->getChild("goldText");
    _gemText = _screen->getChild("gemText");
    _loseText = _screen->getChild("loseText");
    _rewardText1 = _screen->getChild("rewardText1");
    _rewardText2 = _screen->getChild("rewardText2");
    _tutorial = _screen->getChild("tutorial");
}

engine::Button* LosePopup::addHitArea(ui::UIObject* button, void (LosePopup::*action)()) {
    if (!button) return nullptr;
    engine::Button* hit = engine::Button::create(engine::Size(kHitAreaSize, kHitAreaSize));
    if (!hit) return nullptr;
    hit->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    hit->setPosition(button->getWidth() / 2.0f, button->getHeight() / 2.0f);
    // Deaf where a popup opened over this one covers it.
    SkipTutorialButton::gateByUIRoot(hit);
    hit->addClickEventListener([this, action](engine::Button*) { (this->*action)(); });
    button->getDisplayNode()->addChild(hit);
    return hit;
}

void LosePopup::fillTexts() {
    if (!_screen) return;
    setText(_goldText, std::to_string(_summary.goldEarned));
    setText(_gemText, std::to_string(_summary.gemsEarned));
    setText(_screen->getChild("levelLabel"), language("level"));
    setText(_screen->getChild("levelText"), std::to_string(_stageIndex + 1));
    setText(_loseText, language("defeated"));
    showObject(_loseText, false);
    // "rewardText2" keeps the package's own text.
    setText(_rewardText1, language("reward"));
}

void LosePopup::addEffects() {
    if (_board) {
        const float width = engine::Director::getInstance()->getVisibleSize().width;
        char file[40];
        for (int i = 1; i <= kParticleCount; ++i) {
            std::snprintf(file, sizeof file, "particle/lose%d.plist", i);
            engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
            particles->setDuration(-1.0f);
            particles->setPosition(-width / 4.0f, 0.0f);
            _board->getDisplayNode()->addChild(particles);
        }
    }
    if (_adsButton) {
        _rewardSkeleton = Singleton<SpineManager>::_singleton->newAnim("reward_button");
        if (_rewardSkeleton) {
            _rewardSkeleton->setPosition(_adsButton->getWidth() / 2.0f, _adsButton->getHeight() / 2.0f);
            _adsButton->getDisplayNode()->addChild(_rewardSkeleton);
        }
    }
}

void LosePopup::startBanner() {
    if (!_screen) return;
    _screen->setScale(0.0f, 0.0f);
    skeleton::SkeletonNode* banner = _board ? Singleton<SpineManager>::_singleton->newAnim("lose") : nullptr;
    skeleton::TrackEntry* entry = banner ? banner->setAnimation(0, "animation1", false) : nullptr;
    if (!entry) {
        // Without the banner nothing would ever bring the buttons in.
        LOG_WARN(kTag, "the skeleton 'lose' does not play 'animation1'; the screen shows at once");
        _screen->setScale(1.0f, 1.0f);
        showObject(_loseText, true);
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
        showObject(_loseText, true);
    });
}

void LosePopup::showScreen() {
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

void LosePopup::setRewardTextsOffered(bool offered) {
    for (ui::UIObject* text : {_rewardText1, _rewardText2}) {
        if (!text) continue;
        text->setGrayed(!offered);
        text->setAlpha(offered ? 1.0f : kDimmedAlpha);
    }
}

void LosePopup::showRewardOffer(bool loopDimmed) {
    const bool offered = kelvra::admob::hasRewarded(0) && kelvra::admob::hasRewarded(1) && !_rewardClaimed;
    if (_rewardSkeleton) {
        if (offered) {
            _rewardSkeleton->setAnimation(0, "animation", true);
        } else {
            _rewardSkeleton->setAnimation(0, "animation2", loopDimmed);
        }
    }
    if (_adsButton) _adsButton->setTouchable(offered);
    setRewardTextsOffered(offered);
}

void LosePopup::enterTutorial() {
    _tutorialMode = true;
    if (_rewardSkeleton) _rewardSkeleton->setAnimation(0, "animation2", false);
    if (_adsButton) _adsButton->setTouchable(false);
    setRewardTextsOffered(false);
    showObject(_tutorial, true);
    setUsable(_armoryButton, _armoryHit, false);
    setUsable(_replayButton, _replayHit, false);
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, _tutorialStep + 1);
    if (_skipButton) _skipButton->setVisible(true);
    if (ui::Transition* hint = _screen ? _screen->getTransition("anim") : nullptr) {
        hint->play(ui::Transition::kForever, 0.0f);
    }
}

void LosePopup::leaveTutorial() {
    _tutorialMode = false;
    showRewardOffer(true);
    showObject(_tutorial, false);
    if (ui::Transition* hint = _screen ? _screen->getTransition("anim") : nullptr) hint->stop(false);
    setUsable(_armoryButton, _armoryHit, true);
    setUsable(_replayButton, _replayHit, true);
    if (_skipButton) _skipButton->setVisible(false);
}

void LosePopup::handleEvent(kel::Event* event) {
    if (event->getId() == EventId::TUTORIAL_SKIPPED && _tutorialMode) leaveTutorial();
}

bool LosePopup::canClick(const ui::UIObject* button, const engine::Button* hitArea) const {
    if (_leaving) return false;
    if (hitArea && !hitArea->isEnabled()) return false;
    // A popup without its screen still lets the battle's callers (the bot) leave.
    return !button || (button->isDisplayed() && button->isTouchable());
}

void LosePopup::reportLevelUp(const char* action) const {
    Analytics::Event::levelUp(0, static_cast<float>(_summary.battleTime), action);
}

void LosePopup::reportFinish(int action) const {
    const BattleSummary& s = _summary;
    Analytics::Event::levelFinish(s.goldAtStart, s.gemsAtStart, s.goldEarned, s.gemsEarned, 0,
                                  static_cast<float>(s.battleTime), action, s.maxArrows, s.arrowsLeft,
                                  _rewardClaimed ? 1 : 0, s.itemUses.data());
}

void LosePopup::leaveNextFrame(void (*way)()) {
    _leaving = true;
    // Next frame: the way out replaces every layer, this popup too, which must not happen while a
    // click handler it owns is running.
    scheduleOnce([way](float) { way(); }, 0.0f, "leave");
}

void LosePopup::onMenu() {
    if (!canClick(_menuButton, _menuHit)) return;
    reportFinish(1);
    reportLevelUp("menu");
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("lose_menuClick");
    leaveNextFrame(&ScreenFlow::toMenu);
}

void LosePopup::onArmory() {
    if (!canClick(_armoryButton, _armoryHit)) return;
    reportFinish(4);
    reportLevelUp("armory");
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::clickButton("lose_armoryClick");
    leaveNextFrame(&ScreenFlow::toArmory);
}

void LosePopup::onReplay() {
    if (!canClick(_replayButton, _replayHit)) return;
    reportFinish(3);
    reportLevelUp("replay");
    Analytics::Event::restartLevel(0);
    SoundUtils::playSound("sound/sfx_button_nextlevel.mp3");
    Analytics::Event::clickButton("lose_replayClick");
    kelvra::admob::hideBanner();
    leaveNextFrame(&ScreenFlow::toBattle);
}

bool LosePopup::onBackPressed() {
    if (!_tutorialMode && !_leaving) {
        // Every way out of a battle is reported, the back key's too.
        reportFinish(1);
        reportLevelUp("menu");
        leaveNextFrame(&ScreenFlow::toMenu);
    }
    return true;
}

void LosePopup::onAds() {
    if (!canClick(_adsButton, nullptr) || _rewardClaimed || _adPending) return;
    SoundUtils::playSound("sound/sfx_click.mp3");
    Analytics::Event::watchVideo(0, _summary.goldEarned, "lose_adsClick");
    Analytics::Event::watchVideo(1, _summary.gemsEarned, "lose_adsClick");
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

void LosePopup::onRewardedVideo(bool earned) {
    if (!earned || _rewardClaimed) return;
    const int gems = _summary.gemsEarned;
    const int gold = _summary.goldEarned;
    if (gems > 0) {
        Analytics::Event::watchVideo(1, gems, "lose_watchAds");
        Commons::addGem(kExtraTimes * gems);
        RewardCountUp::start(this, "countGem", _gemText, gems, kExtraTimes * gems, timeCountGemLose,
                             bonusGemLose);
    }
    if (gold > 0) {
        Analytics::Event::watchVideo(0, gold, "lose_watchAds");
        RewardCountUp::start(this, "countGold", _goldText, gold, kExtraTimes * gold, timeCountGoldLose,
                             bonusGoldLose);
        Commons::addGold(kExtraTimes * gold);
    }
    // The totals at once; the count-up then climbs to them from the earned amounts.
    setText(_goldText, std::to_string((1LL + kExtraTimes) * gold));
    setText(_gemText, std::to_string((1LL + kExtraTimes) * gems));
    _rewardClaimed = true;
    if (_rewardSkeleton) _rewardSkeleton->setAnimation(0, "animation2", true);
    if (_adsButton) _adsButton->setTouchable(false);
    setRewardTextsOffered(false);
}

void LosePopup::GetReward() {
    Commons::addGem(_summary.gemsEarned);
    Commons::addGold(_summary.goldEarned);
}
