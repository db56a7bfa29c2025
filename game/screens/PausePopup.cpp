#include "game/screens/PausePopup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/battle/GameLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/services/AdsBridge.h"
#include "game/services/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponent.h"

namespace {

constexpr const char* kTag = "PAUSE";
constexpr const char* kClickSound = "sound/sfx_click.mp3";
constexpr const char* kNextLevelSound = "sound/sfx_button_nextlevel.mp3";
constexpr unsigned kInterstitialSlot = 2;
// The action code of every way out of a battle through this popup.
constexpr int kLeftFromPause = 5;

std::string language(const char* key) {
    return LanguageManager::_singleton->getString(key);
}

// What every way out reports: a battle not won and no reward taken.
void reportLeaving(const BattleSummary& summary) {
    Analytics::Event::levelFinish(summary.goldAtStart, summary.gemsAtStart, summary.goldEarned,
                                  summary.gemsEarned, 0, static_cast<float>(summary.battleTime),
                                  kLeftFromPause, summary.maxArrows, summary.arrowsLeft, 0,
                                  summary.itemUses.data());
}

}  // namespace

PausePopup* PausePopup::create(const BattleSummary& summary) {
    return engine::createInitialised(
        new PausePopup(), [&summary](PausePopup& popup) { return popup.initWithSummary(summary); });
}

bool PausePopup::initWithSummary(const BattleSummary& summary) {
    _summary = summary;
    if (!BaseLayer::init()) return false;
    ui::UIComponent* view = getUIComponent();
    if (!view) {
        LOG_WARN(kTag, "the UI component \"PauseScene\" is missing; the popup shows nothing");
        return true;
    }
    if (ui::UIObject* title = view->getChild("title")) title->setText(language("pause"));
    bindButton(view->getChild("menuButton"), &PausePopup::onMenu);
    bindButton(view->getChild("shopButton"), &PausePopup::onShop);
    bindButton(view->getChild("replayButton"), &PausePopup::onReplay);
    ui::UIObject* resume = view->getChild("resumeButton");
    bindButton(resume, &PausePopup::onResume);
    if (auto* button = resume ? resume->as<ui::UIButton>() : nullptr) {
        button->setTitle(language("resume"));
    } else if (auto* component = resume ? resume->as<ui::UIComponent>() : nullptr) {
        if (ui::UIObject* text = component->getChild("title")) text->setText(language("resume"));
    }
    return true;
}

void PausePopup::bindButton(ui::UIObject* button, void (PausePopup::*action)()) {
    if (!button) {
        LOG_WARN(kTag, "a button of \"PauseScene\" is missing");
        return;
    }
    button->onClick([this, action](ui::UITouchEvent&) { (this->*action)(); });
}

void PausePopup::onMenu() {
    if (_leaving) return;
    _leaving = true;
    reportLeaving(_summary);
    SoundUtils::playSound(kClickSound);
    // Replaces the whole stack, this popup too: nothing of it is used afterwards.
    ScreenFlow::toMenu();
}

void PausePopup::onShop() {
    if (_leaving) return;
    _leaving = true;
    reportLeaving(_summary);
    SoundUtils::playSound(kClickSound);
    ScreenFlow::toShop([]() { kelvra::admob::showInterstitial(kInterstitialSlot, nullptr); });
}

void PausePopup::onReplay() {
    if (_leaving) return;
    _leaving = true;
    reportLeaving(_summary);
    SoundUtils::playSound(kNextLevelSound);
    // The battle this replay is asked from: the layer under the popup. Held until the interstitial
    // completes, which may be after that battle has been left some other way; then nothing happens.
    // The hold ends with the completion function, whether it runs or not.
    BaseLayer* below = layerBelow();
    if (below) below->retain();
    std::shared_ptr<BaseLayer> from(below, [](BaseLayer* layer) {
        if (layer) layer->release();
    });
    close();
    // The popup may be gone from here on (an interstitial that completes at once replaces the stack).
    kelvra::admob::showInterstitial(kInterstitialSlot, [from]() {
        const std::vector<BaseLayer*>& stack = LayerManager::getInstance()->getLayers();
        if (!from || std::find(stack.begin(), stack.end(), from.get()) == stack.end()) {
            LOG_WARN(kTag, "the battle to replay is gone; the replay is dropped");
            return;
        }
        GameLayer* battle = GameLayer::create();
        if (!battle) {
            LOG_WARN(kTag, "the new battle could not be built; the old one goes on");
            return;
        }
        LayerManager::getInstance()->setLayer(battle);
    });
}

BaseLayer* PausePopup::layerBelow() const {
    const std::vector<BaseLayer*>& stack = LayerManager::getInstance()->getLayers();
    auto it = std::find(stack.begin(), stack.end(), this);
    if (it == stack.end() || it == stack.begin()) return nullptr;
    return *(it - 1);
}

void PausePopup::onResume() {
    if (_leaving) return;
    _leaving = true;
    SoundUtils::playSound(kClickSound);
    close();
}

bool PausePopup::onBackPressed() {
    if (!_leaving) {
        _leaving = true;
        close();
    }
    return true;
}

void PausePopup::close() {
    LayerManager* layers = LayerManager::getInstance();
    // Only ever this popup: popping whatever is on top could take the battle.
    if (layers->getTopLayer() == this) layers->popLayer();
}
