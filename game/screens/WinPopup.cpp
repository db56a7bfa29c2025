#include "game/screens/WinPopup.h"

#include "platform/engine/Ref.h"

int WinPopup::timeCountGold = 1;
int WinPopup::timeCountGem = 1;
int WinPopup::bonusGold = 0;
int WinPopup::bonusGem = 0;

WinPopup* WinPopup::create(bool allowInterstitial, const BattleSummary& summary) {
    return engine::createInitialised(
        new WinPopup(), [&](WinPopup& popup) { return popup.initWithSummary(allowInterstitial, summary); });
}

WinPopup::~WinPopup() = default;

bool WinPopup::initWithSummary(bool, const BattleSummary& summary) {
    if (!BaseLayer::init()) return false;
    _summary = summary;
    return true;
}

bool WinPopup::onBackPressed() {
    return true;
}

void WinPopup::handleEvent(kel::Event*) {}
void WinPopup::GetReward() {}
void WinPopup::onNext() {}
void WinPopup::onReplay() {}
void WinPopup::onMenu() {}
void WinPopup::onAds() {}
