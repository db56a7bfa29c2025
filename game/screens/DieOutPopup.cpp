#include "game/screens/DieOutPopup.h"

#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/services/AdsBridge.h"
#include "game/services/Analytics.h"
#include "game/stage/LevelManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponent.h"

namespace {

constexpr const char* kTag = "DIEOUT";
constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kReviveSound = "sound/sfx_revive.mp3";
// Seconds between the ads button's checks of the rewarded videos, and before a video shows.
constexpr float kAdsCheckSeconds = 1.0f;
constexpr float kAdDelaySeconds = 0.1f;
constexpr const char* kAdsCheckKey = "checkAds";
constexpr const char* kAdShowKey = "showAd";
// The slot that is played; refreshAdsButton still asks for slots 0 and 1 to be loaded.
constexpr unsigned kRewardedSlot = 0;
// The refill payload of ARROWS_CHANGED: back to the maximum.
constexpr int kRefillArrows = -1;

std::string language(const char* key) {
    return LanguageManager::_singleton->getString(key);
}

void setText(ui::UIObject* object, const std::string& text) {
    if (object) object->setText(text);
}

// Enabled, or grayed and deaf to touches.
void setUsable(ui::UIObject* object, bool usable) {
    // Null is accepted because a child missing from the package is only logged, not treated as an
    // error.
    if (!object) return;
    object->setGrayed(!usable);
    object->setTouchable(usable);
}

int stageIndex() {
    // Stage 0 is reported when there is no StageManager.
    return StageManager::_singleton ? StageManager::_singleton->currentStage : 0;
}

void postArrows(int arrows) {
    // The payload is the address of this parameter, so it is valid only until the function
    // returns; a listener must copy the number, not keep the pointer.
    sendEvent(EventId::ARROWS_CHANGED, &arrows);
}

}  // namespace

DieOutPopup* DieOutPopup::create(DieOutType kind) {
    return engine::createInitialised(new DieOutPopup(),
                                     [kind](DieOutPopup& popup) { return popup.initWithKind(kind); });
}

bool DieOutPopup::initWithKind(DieOutType kind) {
    _kind = kind;
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    if (!view) LOG_WARN(kTag, "the UI component \"DieOutPopup\" is missing; the popup shows nothing");
    auto child = [view](const char* name) { return view ? view->getChild(name) : nullptr; };
    _goldButton = child("goldButton");
    _fullButton = child("fullButton");
    _purchaseButton = child("purchaseButton");
    _noButton = child("noButton");
    _adsButton = child("adsButton");

    bindButton(_goldButton, language("arrows"), &DieOutPopup::onGold);
    bindButton(_fullButton, language("full_recharge"), &DieOutPopup::onFull);
    bindButton(_purchaseButton, "", &DieOutPopup::onPurchase);
    bindButton(_noButton, language("no_thanks"), &DieOutPopup::onNo);
    bindButton(_adsButton, "", &DieOutPopup::onAds);

    if (ui::Controller* state = view ? view->getController("state") : nullptr) {
        state->setSelectedPage(kind == DieOutType::DIE ? "die" : "out");
    } else if (view) {
        LOG_WARN(kTag, "the controller \"state\" is missing");
    }

    if (kind == DieOutType::DIE) {
        setText(child("popupLabel"), language("save_me"));
        setText(child("detailText"), language("save_me_detail"));
        // The death itself was reported by the battle as the player fell (with the wave it came
        // in): a second report here would count every offered death twice.
        // Checked now as well, so the button never looks ready for the first second when it is not.
        refreshAdsButton();
        schedule([this](float) { refreshAdsButton(); }, kAdsCheckSeconds, kAdsCheckKey);
    } else {
        setText(child("popupLabel2"), language("emergency"));
        setText(child("detailText"), language("emergency_detail"));
    }

    // Once, at opening: the wallet does not change while the popup is up.
    int gold = Commons::getCurrentGold();
    int gems = Commons::getCurrentGem();
    _goldAffordable = gold >= kArrowsGoldPrice;
    _fullAffordable = gems >= kFullQuiverGemPrice;
    _purchaseAffordable = gems >= kReviveGemPrice;
    setUsable(_goldButton, _goldAffordable);
    setUsable(_fullButton, _fullAffordable);
    setUsable(_purchaseButton, _purchaseAffordable);

    kelvra::admob::showBanner();
    return true;
}

void DieOutPopup::bindButton(ui::UIObject* button, const std::string& title, void (DieOutPopup::*action)()) {
    if (!button) {
        LOG_WARN(kTag, "a button of \"DieOutPopup\" is missing");
        return;
    }
    if (!title.empty()) {
        // The package may define the button as a real button or as a plain component; the latter
        // gets its text through a child named "title".
        if (auto* titled = button->as<ui::UIButton>()) {
            titled->setTitle(title);
        } else if (auto* component = button->as<ui::UIComponent>()) {
            setText(component->getChild("title"), title);
        }
    }
    button->onClick([this, action](ui::UITouchEvent&) { (this->*action)(); });
}

void DieOutPopup::refreshAdsButton() {
    _adsAvailable = kelvra::admob::hasRewarded(0) && kelvra::admob::hasRewarded(1);
    setUsable(_adsButton, _adsAvailable);
}

void DieOutPopup::onGold() {
    // The graying only stops touches, so the same conditions are checked again here for callers
    // that run the action directly.
    if (_closed || _kind != DieOutType::OUT || !_goldAffordable) return;
    SoundUtils::playSound(kClickSound);
    // A negative result means the wallet refused. Spending comes before the event, so arrows are
    // never sent unpaid. After a refusal _closed is still false, and the other choices stay open.
    if (Commons::useGold(kArrowsGoldPrice) < 0) {
        refuse(_goldButton, _goldAffordable, "gold");
        return;
    }
    Analytics::Event::BuyArrow("gold_click");
    postArrows(kArrowsForGold);
    close();
}

void DieOutPopup::onFull() {
    if (_closed || _kind != DieOutType::OUT || !_fullAffordable) return;
    SoundUtils::playSound(kClickSound);
    if (Commons::useGem(kFullQuiverGemPrice) < 0) {
        refuse(_fullButton, _fullAffordable, "gems");
        return;
    }
    Analytics::Event::BuyArrow("gem_click");
    // Sends -1, a refill to the maximum, where onGold sends the number 50.
    postArrows(kRefillArrows);
    close();
}

void DieOutPopup::onPurchase() {
    if (_closed || _kind != DieOutType::DIE || !_purchaseAffordable) return;
    SoundUtils::playSound(kReviveSound);
    if (Commons::useGem(kReviveGemPrice) < 0) {
        refuse(_purchaseButton, _purchaseAffordable, "gems");
        return;
    }
    if (!_decision) {
        // Nobody to answer: the gems still buy the revive, as a video's revive does, never nothing.
        sendEvent(EventId::PLAYER_REVIVE, nullptr);
        postArrows(kRefillArrows);
    }
    // Without a callback, revive() skips its answer and refill and just closes, so the refill
    // above is not sent twice. With a callback, revive() sends both.
    revive("gem_click");
}

void DieOutPopup::onNo() {
    if (_closed) return;
    SoundUtils::playSound(kClickSound);
    // Set before the callback runs, so a click or back press arriving from inside it returns at
    // the guard.
    _closed = true;
    if (_decision) {
        if (LevelManager::getInstance()->checkFirstDie(stageIndex())) Analytics::Event::firstDie("no_click");
        std::function<void(bool)> decision = _decision;  // the battle may drop this popup in its answer
        // Keeps the popup alive through decision(false), since close() still uses its members
        // afterwards; release() must stay last.
        retain();
        decision(false);
        close();
        release();
        return;
    }
    Analytics::Event::BuyArrow("no_click");
    close();
}

void DieOutPopup::onAds() {
    // _adPending covers both the short delay and the video itself, so a second click cannot start
    // another one.
    if (_closed || _kind != DieOutType::DIE || !_adsAvailable || _adPending) return;
    SoundUtils::playSound(kClickSound);
    _adPending = true;
    scheduleOnce(
        [this](float) {
            // Held until the video answers: a real network answers later, maybe after the popup left.
            retain();
            kelvra::admob::showRewarded(kRewardedSlot, [this](bool earned) {
                // Cleared whatever the outcome, so a video that was not earned can be tried again.
                _adPending = false;
                // The player may have declined while the video was pending, or the popup may have
                // left the stack; then an earned video revives nobody.
                if (earned && !_closed && LayerManager::getInstance()->isLayerInStack(this)) {
                    Analytics::Event::watchVideo(2, 0, "dieout_watchAds");
                    SoundUtils::playSound(kReviveSound);
                    sendEvent(EventId::PLAYER_REVIVE, nullptr);
                    revive("watch_ads");
                }
                // Balances the retain above and must come last, as it may destroy the popup.
                release();
            });
        },
        kAdDelaySeconds, kAdShowKey);
}

void DieOutPopup::revive(const char* firstDieAction) {
    _closed = true;
    retain();
    if (_decision) {
        if (LevelManager::getInstance()->checkFirstDie(stageIndex()))
            Analytics::Event::firstDie(firstDieAction);
        // Copied: the battle may drop this popup from inside its answer.
        std::function<void(bool)> decision = _decision;
        decision(true);
        // Sent after the battle has been told of the revive; keep that order.
        postArrows(kRefillArrows);
    }
    close();
    release();
}

void DieOutPopup::refuse(ui::UIObject* button, bool& affordable, const char* currency) {
    // The wallet changed since the popup opened: nothing is given for what could not be paid.
    LOG_WARN(kTag, "not enough %s any more; the offer is withdrawn", currency);
    // This is a reference to the caller's own flag, so later calls of that action stop at its
    // guard.
    affordable = false;
    setUsable(button, false);
}

// When another layer is on top, the check and the banner still stop, but the popup stays in the
// stack.
void DieOutPopup::close() {
    _closed = true;
    unschedule(kAdsCheckKey);
    kelvra::admob::hideBanner();
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this popup: popping whatever is on top could take the battle.
    if (layers->getTopLayer() == this) layers->popLayer();
}

bool DieOutPopup::onBackPressed() {
    // Back counts as declining, so after a death the battle is answered with false.
    onNo();
    return true;
}
