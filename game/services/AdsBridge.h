// The advertising bridge: the load state of the banner, the quit banner, the interstitial slots and
// the rewarded-video slots, the calls into the Java helper that loads and shows them, its answers
// (queued to the main thread by the helper's natives, AdmobHelperNatives.h) and the completions of
// the shows, always run on a later main-thread frame. Main thread only; the natives are the one
// way in from other threads.
#pragma once

#include <functional>

namespace kelvra::admob {

inline constexpr const char* kJavaClass = "com/kelvra/AdmobHelper";

// The load state of one advertisement.
enum AdStatus : int {
    NOT_SET_UP = 0,  // both banners until the helper is ready
    IDLE = 1,        // set up, nothing loaded, may be loaded
    LOADING = 2,
    LOADED = 3,
    SHOWING = 4,
};

// Start-up, once, after analytics: reads the remote switch "enable_admob" and, when it is on, starts
// the helper. With the switch off nothing else ever happens.
void init();

// Called every frame by the layer stack for its top layer; nothing happens when nothing changes.
void showBanner();
void hideBanner();
bool isBannerShown();
// `done` may be empty. It runs at once when nothing can be shown, else on a later frame after the
// interstitial closed.
void showInterstitial(unsigned slot, std::function<void()> done);
// `done(earned)` may be empty. It runs at once with false when nothing can be shown, else on a later
// frame after the video closed, with true only when it was watched to the end.
void showRewarded(unsigned slot, std::function<void(bool earned)> done);
bool hasRewarded(unsigned slot);
// Asks for every advertisement that is not loaded (the banner, interstitial slots 2 on, every
// rewarded slot): when the player starts the next stage.
void CheckAndReloadAll();

// The steps behind the calls above.
void initBanner();
void loadBanner();
void initQuitBanner();
void loadQuitBanner();
void showQuitBanner();
void hideQuitBanner();
void initInterstitials();
void loadInterstitial(unsigned slot);
void initRewardeds();
void loadRewarded(unsigned slot);

// The helper's answers, on the main thread (the natives queue them). A slot outside its table, or a
// banner answer before the banner was set up, is ignored.
void onInitialized();
void onBannerLoaded(bool ok);
void onQuitBannerLoaded(bool ok);
void onInterstititalLoaded(int slot, bool ok);
void onInterstitialClosed(int slot);
void onRewardedLoaded(int slot, bool ok);
// `reward` 1 means watched to the end; anything else earns nothing.
void onRewardedClosed(int slot, float reward);

// What the bridge holds now (tests and tools).
bool isInitialized();
bool isEnabled();
AdStatus getBannerStatus();
AdStatus getQuitBannerStatus();
bool isQuitBannerShown();
// NOT_SET_UP for a slot outside the table.
AdStatus getInterstitialStatus(unsigned slot);
AdStatus getRewardedStatus(unsigned slot);
unsigned getInterstitialSlotCount();
unsigned getRewardedSlotCount();

// Back to the state at load, the switch read from remote configuration again (tests).
void resetForTesting();
// What init() takes for the remote switch; null reads remote configuration again (tests).
void setSwitchForTesting(bool (*readSwitch)());

}  // namespace kelvra::admob
