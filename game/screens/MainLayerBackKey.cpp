// The main menu's back key: an interstitial, then the question whether to quit the game.
#include "game/screens/MainLayer.h"
#include "game/screens/QuitPopup.h"
#include "game/services/AdsBridge.h"
#include "platform/ui/UIObject.h"

namespace {
constexpr unsigned kInterstitialSlot = 1;
}  // namespace

bool MainLayer::onBackPressed() {
    // Not during the tutorial, and not while currency is on its way to the wallet.
    if (_tutorialStep < kTutorialMenuDone || (_animGold && _animGold->isVisible())) return true;
    kelvra::admob::showInterstitial(kInterstitialSlot, nullptr);
    pushOver(QuitPopup::create("quit_game"), "quit question");
    return true;
}
