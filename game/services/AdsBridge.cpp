/*
 * Answers the game's advertising calls with no network behind them: both guard flags stay false,
 * so no banner is ever marked as shown.
 */
#include "game/services/AdsBridge.h"

#include "platform/engine/Log.h"

namespace kelvra::admob {
namespace {
// The remote switch "enable_admob"; stays false while no ad network is linked.
bool enableAdmob = false;
bool admobInitialized = false;
bool _isBannerShown = false;
}  // namespace

void init() {
    enableAdmob = false;
    LOG_INFO("ADS", "advertising is off in this build");
}

void showBanner() {
    if (!admobInitialized || !enableAdmob || _isBannerShown) return;
    _isBannerShown = true;
}

void hideBanner() {
    if (!admobInitialized || !_isBannerShown) return;
    _isBannerShown = false;
}

bool isBannerShown() {
    return _isBannerShown;
}

// The callback runs before this returns, so callers must be ready for it inside the call.
void showInterstitial(unsigned slot, std::function<void()> done) {
    if (done) done();
}

void showRewarded(unsigned slot, std::function<void(bool earned)> done) {
    if (done) done(false);
}

bool hasRewarded(unsigned slot) {
    // False for every slot.
    return admobInitialized && enableAdmob;
}

void CheckAndReloadAll() {}

}  // namespace kelvra::admob
