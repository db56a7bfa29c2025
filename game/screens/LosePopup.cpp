/*
 * Shows the result of a lost battle and offers to triple what was earned. initWithSummary resets
 * the static counters, finds the children, lays hit areas over three buttons, then fills and
 * starts the display. The ways out check canClick, report the finish and leave on the next frame
 * through ScreenFlow. The video path runs from onAds to onRewardedVideo, which pays once and marks
 * the reward as claimed.
 */
#include "game/screens/LosePopup.h"

#include <string>

#include "game/app/SoundUtils.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/SkipTutorialButton.h"
#include "game/services/AdsBridge.h"
#include "game/services/Analytics.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIComponent.h"

int LosePopup::timeCountGoldLose = 1;
int LosePopup::timeCountGemLose = 1;
int LosePopup::bonusGoldLose = 0;
int LosePopup::bonusGemLose = 0;

namespace {

constexpr int kParticleCount = 4;
// The video pays the earned amounts twice more.
constexpr int kExtraTimes = 2;

}  // namespace

LosePopup* LosePopup::create(const BattleSummary& summary) {
    return engine::createInitialised(new LosePopup(),
                                     [&](LosePopup& popup) { return popup.initWithSummary(summary); });
}

bool LosePopup::initWithSummary(const BattleSummary& summary) {
    if (!BaseLayer::init()) return false;

    SoundUtils::playSound("sound/sfx_lose.mp3");
    beginOpening(summary);
    // These are static and outlive the popup, so values from an earlier lost battle would carry
    // over without the reset.
    timeCountGoldLose = 1;
    timeCountGemLose = 1;
    bonusGoldLose = 0;
    bonusGemLose = 0;
    // StageManager must already exist here; there is no fallback.
    _stageIndex = StageManager::_singleton->currentStage;

    // Comes first because the hit areas, texts and banner below use the pointers it fills.
    findChildren();
    addSkipButton();
    for (ui::UIObject* button : {_menuButton, _armoryButton, _replayButton, _adsButton})
        muteToolkitSound(button);
    // These three are clicked through engine buttons laid on top, while the ads button uses the
    // toolkit's own click.
    _menuHit = addHitArea(_menuButton, &LosePopup::onMenu);
    _armoryHit = addHitArea(_armoryButton, &LosePopup::onArmory);
    _replayHit = addHitArea(_replayButton, &LosePopup::onReplay);
    if (_adsButton) _adsButton->onClick([this](ui::UITouchEvent&) { onAds(); });
    fillTexts();
    addParticles("lose", kParticleCount);
    addRewardSkeleton();
    startBanner("lose", _loseText);
    showRewardOffer(false);
    // Every lost battle past the tutorial asks for the interstitial.
    finishOpening(true);
    return true;
}

void LosePopup::findChildren() {
    ui::UIComponent* screen = findScreen();
    // Without a screen the pointers stay null, and addHitArea then returns null for each button.
    if (!screen) return;
    _menuButton = screen->getChild("menuButton");
    _armoryButton = screen->getChild("armoryButton");
    _replayButton = screen->getChild("replayButton");
    _loseText = screen->getChild("loseText");
    _rewardTexts[0] = screen->getChild("rewardText1");
    _rewardTexts[1] = screen->getChild("rewardText2");
}

engine::Button* LosePopup::addHitArea(ui::UIObject* button, void (LosePopup::*action)()) {
    if (!button) return nullptr;
    engine::Button* hit = engine::Button::create(engine::Size(kHitAreaSize, kHitAreaSize));
    if (!hit) return nullptr;
    hit->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Centres the square on the button. On a 200 by 100 button the centre is (100, 50), and the
    // 155-point side reaches 27.5 points past the top and bottom edges.
    hit->setPosition(button->getWidth() / 2.0f, button->getHeight() / 2.0f);
    // Deaf where a popup opened over this one covers it.
    SkipTutorialButton::gateByUIRoot(hit);
    hit->addClickEventListener([this, action](engine::Button*) { (this->*action)(); });
    button->getDisplayNode()->addChild(hit);
    return hit;
}

void LosePopup::fillTexts() {
    if (!_screen) return;
    fillSharedTexts();
    setText(_loseText, language("defeated"));
    showObject(_loseText, false);
    // "rewardText2" keeps the package's own text.
    setText(_rewardTexts[0], language("reward"));
}

void LosePopup::setTutorialButtonsUsable(bool usable) {
    // The menu button is not touched here.
    setUsable(_armoryButton, _armoryHit, usable);
    setUsable(_replayButton, _replayHit, usable);
}

void LosePopup::onMenu() {
    if (!canClick(_menuButton, _menuHit)) return;
    // The finish code tells the ways out apart: 1 for the menu, 4 for the armory, 3 for replay.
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
    // Of the three ways out, only replay hides the banner here.
    kelvra::admob::hideBanner();
    leaveNextFrame(&ScreenFlow::toBattle);
}

void LosePopup::onAds() {
    if (!beginAdsClick("lose_adsClick")) return;
    playRewardedVideo();
}

void LosePopup::onRewardedVideo(bool earned) {
    // A second completion pays nothing. A video that was not earned leaves the flag unset, so a
    // later one can still pay.
    if (!earned || _rewardClaimed) return;
    payVideoReward("lose_watchAds", kExtraTimes, timeCountGemLose, bonusGemLose, timeCountGoldLose,
                   bonusGoldLose);
    // The totals at once; the count-up then climbs to them from the earned amounts.
    setText(_goldText, std::to_string((1LL + kExtraTimes) * _summary.goldEarned));
    // With 40 earned, the video pays 80 more and the text shows 120. The 1LL makes the product
    // 64-bit, so tripling a large int cannot overflow.
    setText(_gemText, std::to_string((1LL + kExtraTimes) * _summary.gemsEarned));
    _rewardClaimed = true;
    showRewardTaken(true);
}
