// What the main menu does with the events it hears: the coin and gem flights to the wallet when
// currency arrives, a promo pack's contents, the wallet rewritten, the daily timer, and the
// tutorial's guide screens asking the menu to act.
#include <algorithm>

#include "game/app/Event.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/screens/MainLayer.h"
#include "game/screens/PopupFail.h"
#include "game/screens/ShopWidgets.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/Sequence.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/UIObject.h"

void MainLayer::handleEvent(kel::Event* event) {
    // The holders are shown whatever the event, because a currency flight plays inside one;
    // DAILY_RESET hides them again below.
    showHolders(true);
    switch (event->getId()) {
        case EventId::GOLD_GAINED:
            flyCurrency(false, true);
            break;
        case EventId::GEMS_GAINED:
            flyCurrency(true, false);
            break;
        case EventId::PACK_PURCHASED:
            // Comes first, since it looks only at the top layer and the pack's handling may open
            // something there.
            popSuccessMessage();
            onPackPurchased();
            break;
        case EventId::WALLET_REFRESH:
            onRefresh();
            break;
        case EventId::DAILY_RESET:
            _timeRemain = ShopManager::getInstance()->CheckTimeReset();
            showHolders(false);
            break;
        case EventId::TUTORIAL_MENU_STEP:
            runTutorialStep();
            break;
        case EventId::TUTORIAL_OPEN_ARMORY:
            // A guide screen's control was tapped: the menu's own button acts.
            _clickable = true;
            // checkDailyAndTutorial clears _clickable when it sends the tutorial step, and this
            // handler would return at once if it were still false.
            onArmoryButton();
            break;
        case EventId::TUTORIAL_OPEN_SKILLS:
            _clickable = true;
            onSkillButton();
            break;
        case EventId::TUTORIAL_PLAY_NEXT:
            _clickable = true;
            onNextButton();
            break;
        case EventId::TUTORIAL_CLOSED:
            onTutorialClosed();
            break;
        default:
            break;
    }
}

void MainLayer::showHolders(bool visible) {
    ShopWidgets::show(_animGold, visible);
    ShopWidgets::show(_animGem, visible);
}

// touchFlag holds back the buttons that test _clickable until the wallet has been rewritten; the
// gold event asks for it, the gem event does not.
void MainLayer::flyCurrency(bool gems, bool touchFlag) {
    SoundUtils::playSound(gems ? "sound/sfx_buy_gem.mp3" : "sound/sfx_buy_gold.mp3");
    if (touchFlag) _clickable = false;
    ui::UIObject* holder = gems ? _animGem : _animGold;
    ui::UIObject* button = gems ? _gemButton : _goldButton;
    const bool flying = startFlight(gems ? "gems" : "coin", holder, button, [this]() {
        onRefresh();
        _clickable = true;
    });
    if (!flying) {
        // The currency still lands: the wallet is written at once.
        onRefresh();
        _clickable = true;
    }
}

// Plays a currency skeleton in two parts: it appears at the holder's centre with "animation", then
// moves to the button while "animation2" plays. True means landed follows when the flight is over;
// false means nothing was started and landed will not run, so the caller must finish the work
// itself.
bool MainLayer::startFlight(const char* skeletonName, ui::UIObject* holder, ui::UIObject* button,
                            std::function<void()> landed) {
    skeleton::SkeletonNode* flyer =
        holder ? Singleton<SpineManager>::_singleton->newAnim(skeletonName) : nullptr;
    skeleton::TrackEntry* arrival = flyer ? flyer->setAnimation(0, "animation", false) : nullptr;
    if (!arrival) {
        LOG_WARN("MENU", "no \"%s\" flight to play", skeletonName);
        return false;
    }
    // Counted only after the last early return, so that the decrement at the landing matches it.
    ++_flights;
    flyer->setPosition(holder->getWidth() / 2.0f, holder->getHeight() / 2.0f);
    holder->getDisplayNode()->addChild(flyer);
    // The button's place in the holder's node space.
    const engine::Vec2 target = button ? centreIn(button, holder) : flyer->getPosition();
    // The target is in the holder's space because the flyer is its child and MoveTo works in the
    // parent's coordinates. With no button it is the flyer's own place: the flyer stays put but
    // still lands.
    arrival->setCompleteListener([this, flyer, target, landed](skeleton::TrackEntry&) {
        const skeleton::Animation* leave = flyer->findAnimation("animation2");
        if (leave) flyer->setAnimation(0, "animation2", false);
        // Landed once the flight has arrived and its last animation has played.
        const float rest = std::max(0.0f, (leave ? leave->getDuration() : 0.0f) - kFlightSeconds);
        // "animation2" starts together with the move, so only what outlasts the move is waited
        // for: were it 1.2 seconds long and kFlightSeconds 0.5, rest would be 0.7. A shorter or
        // absent animation would give a negative number, which max turns into 0.
        flyer->runAction(engine::Sequence::create(engine::MoveTo::create(kFlightSeconds, target),
                                                  engine::DelayTime::create(rest),
                                                  engine::CallFunc::create([this, flyer, landed]() {
                                                      flyer->removeFromParent();
                                                      if (_flights > 0) --_flights;
                                                      landed();
                                                  })));
    });
    return true;
}

void MainLayer::popSuccessMessage() {
    // Only the message that answered with this event: a store purchase sends it with nothing above.
    LayerManager* layers = LayerManager::getInstance();
    if (dynamic_cast<PopupFail*>(layers->getTopLayer()) && layers->isLayerInStack(this)) layers->popLayer();
}

void MainLayer::onPackPurchased() {
    // The pack is the one whose cell was last tapped, as onPromo noted it; the event is not asked
    // for a name.
    const PackPromo pack = ShopManager::getInstance()->FindPackPromo(_lastPromoName);
    initListPromo();
    onRefresh();
    InventoryManager* inventory = InventoryManager::getInstance();
    if (pack.rewardTypes.size() == 2) {
        showHolders(true);
        startFlight("coin", _animGold, _goldButton, [this]() { onRefresh(); });
        // The chest waits for the gems alone, so the two landings do not both try to open one;
        // when the gems cannot fly it is opened without waiting.
        const bool gemsFly = startFlight("gems", _animGem, _gemButton, [this, inventory]() {
            onRefresh();
            if (inventory->checkQuantiyChest()) inventory->openChest();
        });
        if (!gemsFly && inventory->checkQuantiyChest()) inventory->openChest();
        return;
    }
    onRefresh();
    if (!pack.chestList.empty() && inventory->checkQuantiyChest()) inventory->openChest();
}
