// The game's advertising calls (banner, interstitials, rewarded videos). Advertising is switched off in
// this build: no ad network is linked, so nothing is ever shown, interstitials complete at once and
// rewarded offers complete with "not earned", exactly as when the remote switch is off.
#pragma once

#include <functional>

namespace kelvra::admob {

// Start-up, once, after analytics.
void init();
// Called every frame by the layer stack for its top layer; nothing happens when nothing changes.
void showBanner();
void hideBanner();
bool isBannerShown();
// `done` may be empty; with advertising off it runs at once.
void showInterstitial(unsigned slot, std::function<void()> done);
// `done(earned)` may be empty; with advertising off it runs at once with false.
void showRewarded(unsigned slot, std::function<void(bool earned)> done);
bool hasRewarded(unsigned slot);
// Called when the player starts the next stage.
void CheckAndReloadAll();

}  // namespace kelvra::admob
