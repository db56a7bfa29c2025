#include "game/screens/LosePopup.h"

#include "platform/engine/Ref.h"

int LosePopup::timeCountGoldLose = 1;
int LosePopup::timeCountGemLose = 1;
int LosePopup::bonusGoldLose = 0;
int LosePopup::bonusGemLose = 0;

LosePopup* LosePopup::create(const BattleSummary& summary) {
    return engine::createInitialised(new LosePopup(),
                                     [&](LosePopup& popup) { return popup.initWithSummary(summary); });
}

LosePopup::~LosePopup() = default;

bool LosePopup::initWithSummary(const BattleSummary& summary) {
    if (!BaseLayer::init()) return false;
    _summary = summary;
    return true;
}

bool LosePopup::onBackPressed() {
    return true;
}

void LosePopup::handleEvent(kel::Event*) {}
void LosePopup::GetReward() {}
void LosePopup::onMenu() {}
void LosePopup::onArmory() {}
void LosePopup::onReplay() {}
void LosePopup::onAds() {}
