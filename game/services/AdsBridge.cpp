/*
 * Tracks the state of each advertisement and passes the game's requests to the Java helper. init
 * reads the switch and asks Java to start; the answer reaches onInitialized, which sets up the ad
 * kinds and their status tables. A full-screen slot then goes from IDLE through LOADING to LOADED,
 * or back to IDLE on failure, and from SHOWING to IDLE when it closes, which asks for the next
 * load. Banners differ in that hiding one returns it to LOADED. Each full-screen kind holds a
 * single pending completion, shared by its slots.
 */
#include "game/services/AdsBridge.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/services/AdUnits.h"
#include "game/services/Analytics.h"
#include "game/services/CommonBridge.h"
#include "game/services/FirebaseUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/java/JavaCall.h"

namespace kelvra::admob {
namespace {

using java::JavaValue;

constexpr const char* kTag = "ADS";
// Interstitials take memory a small device cannot spare: set up only above this (megabytes).
constexpr int kInterstitialMemoryMb = 1024;
// Interstitial slot 2 is shown with slot 3 standing in when it is not loaded.
constexpr unsigned kPairSlot = 2;
constexpr unsigned kPairPartner = 3;

// Analytics' kinds of advertisement and their load actions.
constexpr int kBannerType = 1;
constexpr int kInterstitialType = 2;
constexpr int kRewardedType = 3;
constexpr int kSetUp = 1;
constexpr int kLoadAsked = 2;
constexpr int kLoaded = 3;
constexpr int kLoadFailed = 4;
constexpr int kShown = 1;
constexpr int kNotShown = 0;

// The process-wide state; main thread only (the natives queue every answer there).
bool enableAdmob = false;
bool admobInitialized = false;
AdStatus _bannerStatus = NOT_SET_UP;
bool _isBannerLoaded = false;
bool _isBannerShown = false;
AdStatus _quitBannerStatus = NOT_SET_UP;
bool _isQuitBannerLoaded = false;
bool _isQuitBannerShown = false;
std::vector<AdStatus> _interstitialStatuses;
std::vector<AdStatus> _rewardedStatuses;
// Set while a full-screen advertisement is up and emptied when one closes. There is one per kind,
// so a second show takes the place of the first, whatever its slot.
std::function<void()> _showInterstitialCallback;
std::function<void(bool)> _showRewardedCallback;

bool (*switchForTesting)() = nullptr;

// One banner's machine: its three variables and its Java methods.
struct Banner {
    // References to the globals above, so a Banner made for a single call still changes the
    // lasting state, even through a const Banner&.
    AdStatus& status;
    bool& loaded;
    bool& shown;
    const char* loadMethod;
    const char* showMethod;
    const char* hideMethod;
};

Banner mainBanner() {
    return {_bannerStatus, _isBannerLoaded, _isBannerShown, "loadBanner", "showBanner", "hideBanner"};
}

Banner quitBanner() {
    return {_quitBannerStatus, _isQuitBannerLoaded, _isQuitBannerShown,
            "loadQuitBanner",  "showQuitBanner",    "hideQuitBanner"};
}

// "()V" is the JNI signature of a method that takes nothing and returns nothing; the slot version
// below uses "(I)V", for one int. A signature must match the Java method exactly.
void callJava(const char* method) {
    java::callStaticVoid(kJavaClass, method, "()V");
}

void callJavaWithSlot(const char* method, unsigned slot) {
    java::callStaticVoid(kJavaClass, method, "(I)V", {JavaValue::ofInt(static_cast<int>(slot))});
}

// N is deduced from the array, so adding a unit id lengthens the list, and with it the status
// table, without a count to maintain here.
template <size_t N>
std::vector<std::string> unitList(const char* const (&units)[N]) {
    return std::vector<std::string>(units, units + N);
}

// The remote switch "enable_admob"; analytics registers true as its default.
bool readEnableSwitch() {
    // A test's reader takes precedence, so the remote configuration is not consulted while one is
    // set.
    if (switchForTesting) return switchForTesting();
    return FirebaseUtils::RemoteConfig::getBool("enable_admob", false);
}

bool inTable(const std::vector<AdStatus>& table, int slot) {
    // The sign is tested before the cast, as slots arrive from Java as signed ints: with a table
    // of 4, slots 0 to 3 pass while -1 and 4 are refused. An empty table refuses every slot.
    return slot >= 0 && static_cast<size_t>(slot) < table.size();
}

// A completion that a newer show replaced still runs once (the video never reported back to it):
// a popup waiting for it holds itself until it runs.
void runReplacedLater(std::function<void()> replaced) {
    // Queued instead of called, so the old completion does not run in the middle of the new show,
    // before its state is in place and Java has been asked.
    if (replaced) engine::MainThreadQueue::getInstance().post(std::move(replaced));
}
void runReplacedLater(std::function<void(bool)> replaced) {
    // The replaced video counts as not earned, so its owner is released without a reward.
    if (replaced) engine::MainThreadQueue::getInstance().post([done = std::move(replaced)] { done(false); });
}

void loadBannerOf(const Banner& banner) {
    // Refuses a second request while one is under way or a loaded banner is still unshown. A
    // failed load leaves IDLE, which passes, so the next call tries again.
    if (!admobInitialized || banner.status == NOT_SET_UP || banner.status == LOADING || banner.loaded) return;
    banner.status = LOADING;
    callJava(banner.loadMethod);
    Analytics::Event::loadAd(kBannerType, kLoadAsked);
}

void onBannerLoadedOf(const Banner& banner, bool ok) {
    // An answer for a banner that was never set up, or that arrives after a reset, is dropped
    // without a report.
    if (banner.status == NOT_SET_UP) return;
    if (ok) {
        banner.loaded = true;
        banner.status = LOADED;
    } else {
        banner.status = IDLE;
    }
    Analytics::Event::loadAd(kBannerType, ok ? kLoaded : kLoadFailed);
}

void showBannerOf(const Banner& banner) {
    if (!admobInitialized || !enableAdmob || banner.status != LOADED || banner.shown) return;
    // The loaded flag is cleared as the banner goes up, which lets a later loadBannerOf ask for a
    // fresh one; the status alone tells that this one can be shown.
    banner.loaded = false;
    banner.shown = true;
    banner.status = SHOWING;
    callJava(banner.showMethod);
}

void hideBannerOf(const Banner& banner) {
    if (!admobInitialized || banner.status == NOT_SET_UP || !banner.shown) return;
    // Back to LOADED rather than IDLE: the same banner can be shown again without a new load.
    banner.status = LOADED;
    banner.shown = false;
    callJava(banner.hideMethod);
}

void startShowingInterstitial(unsigned slot, std::function<void()> done) {
    _interstitialStatuses[slot] = SHOWING;
    // The new completion is stored and the old one taken out in a single step, so neither is lost.
    // The type of the callback picks the matching runReplacedLater.
    runReplacedLater(std::exchange(_showInterstitialCallback, std::move(done)));
    callJavaWithSlot("showInterstitial", slot);
    Analytics::Event::showAd(kInterstitialType, kShown);
}

}  // namespace

void init() {
    enableAdmob = readEnableSwitch();
    // When switched off, Java is never asked to start, so admobInitialized stays false: later
    // loads do nothing and later shows run their completion at once.
    if (!enableAdmob) {
        LOG_INFO(kTag, "advertising is switched off");
        return;
    }
    callJava("init");
}

void onInitialized() {
    if (admobInitialized) return;  // the tables are sized once
    admobInitialized = true;
    const int memoryMb = kelvra::common::getDeviceMemorySize();
    // Strictly above the limit: a device reporting 1024 MB gets none, one reporting 1025 does.
    // Without them the table stays empty, so showInterstitial finds no loaded slot and completes
    // at once.
    if (memoryMb > kInterstitialMemoryMb) {
        initInterstitials();
    } else {
        LOG_INFO(kTag, "%d MB of memory: no interstitials", memoryMb);
    }
    initBanner();
    initQuitBanner();
    initRewardeds();
}

void initBanner() {
    _bannerStatus = IDLE;
    java::callStaticVoid(kJavaClass, "initBanner", "(Ljava/lang/String;)V",
                         {JavaValue::ofString(units::kBanner)});
    Analytics::Event::loadAd(kBannerType, kSetUp);
}

void initQuitBanner() {
    _quitBannerStatus = IDLE;
    java::callStaticVoid(kJavaClass, "initQuitBanner", "(Ljava/lang/String;)V",
                         {JavaValue::ofString(units::kQuitBanner)});
    Analytics::Event::loadAd(kBannerType, kSetUp);
}

void initInterstitials() {
    std::vector<std::string> ids = unitList(units::kInterstitials);
    // Sized before the ids are moved into the Java call below; afterwards the vector's size could
    // no longer be relied on. IDLE is what lets the first load of each slot through.
    _interstitialStatuses.assign(ids.size(), IDLE);
    java::callStaticVoid(kJavaClass, "initInterstitials", "([Ljava/lang/String;)V",
                         {JavaValue::ofStrings(std::move(ids))});
    Analytics::Event::loadAd(kInterstitialType, kSetUp);
}

void initRewardeds() {
    std::vector<std::string> ids = unitList(units::kRewardeds);
    _rewardedStatuses.assign(ids.size(), IDLE);
    java::callStaticVoid(kJavaClass, "initRewardeds", "([Ljava/lang/String;)V",
                         {JavaValue::ofStrings(std::move(ids))});
    Analytics::Event::loadAd(kRewardedType, kSetUp);
}

void loadBanner() {
    loadBannerOf(mainBanner());
}

void onBannerLoaded(bool ok) {
    onBannerLoadedOf(mainBanner(), ok);
}

void showBanner() {
    showBannerOf(mainBanner());
}

void hideBanner() {
    hideBannerOf(mainBanner());
}

bool isBannerShown() {
    return _isBannerShown;
}

void loadQuitBanner() {
    loadBannerOf(quitBanner());
}

void onQuitBannerLoaded(bool ok) {
    onBannerLoadedOf(quitBanner(), ok);
}

void showQuitBanner() {
    showBannerOf(quitBanner());
}

void hideQuitBanner() {
    hideBannerOf(quitBanner());
}

void loadInterstitial(unsigned slot) {
    if (!admobInitialized) return;
    // Only an IDLE slot is asked for, so repeated calls while it is loading, loaded or showing
    // cost nothing.
    if (slot < _interstitialStatuses.size() && _interstitialStatuses[slot] == IDLE) {
        _interstitialStatuses[slot] = LOADING;
        callJavaWithSlot("loadInterstitial", slot);
        Analytics::Event::loadAd(kInterstitialType, kLoadAsked);
    }
    // Runs even when slot 2 itself needed no load. The recursion is one level deep, since slot 3
    // is not the pair slot.
    if (slot == kPairSlot) loadInterstitial(kPairPartner);
}

void onInterstititalLoaded(int slot, bool ok) {
    if (!inTable(_interstitialStatuses, slot)) return;
    _interstitialStatuses[static_cast<size_t>(slot)] = ok ? LOADED : IDLE;
    Analytics::Event::loadAd(kInterstitialType, ok ? kLoaded : kLoadFailed);
}

// The completion runs exactly once on the paths that show nothing, before this function returns;
// when a video starts, it waits for the close or for a newer show. Callers must therefore cope
// with it running inside their own call.
void showInterstitial(unsigned slot, std::function<void()> done) {
    if (!admobInitialized) {
        if (done) done();
        return;
    }
    if (!enableAdmob) {
        if (done) done();
        Analytics::Event::showAd(kInterstitialType, kNotShown);
        return;
    }
    if (slot < _interstitialStatuses.size() && _interstitialStatuses[slot] == LOADED) {
        startShowingInterstitial(slot, std::move(done));
        return;
    }
    // The size test keeps the index within the table. Only slot 2 falls back this way: with 2 idle
    // and 3 loaded, a request for 2 shows 3, but a request for 3 never shows 2.
    if (slot == kPairSlot && _interstitialStatuses.size() > kPairPartner &&
        _interstitialStatuses[kPairPartner] == LOADED) {
        startShowingInterstitial(kPairPartner, std::move(done));
        return;
    }
    // The game goes on immediately instead of waiting for a load; the request that follows
    // prepares the slot for a later show.
    if (done) done();
    loadInterstitial(slot);  // slot 2 asks for its partner too
    Analytics::Event::showAd(kInterstitialType, kNotShown);
}

void onInterstitialClosed(int slot) {
    if (!inTable(_interstitialStatuses, slot)) return;
    // The completion is taken now, not when it runs: a show made before it runs has its own.
    if (_showInterstitialCallback)
        engine::MainThreadQueue::getInstance().post(std::move(_showInterstitialCallback));
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
    // otherwise the next show could take it for a pending completion.
    _showInterstitialCallback = nullptr;
    const auto closed = static_cast<unsigned>(slot);
    // Must be IDLE before the reload, which ignores a slot in any other state.
    _interstitialStatuses[closed] = IDLE;
    loadInterstitial(closed);
    if (closed == kPairSlot) loadInterstitial(kPairPartner);
    // Closing either of the pair refreshes both. The overlapping requests do no harm, because a
    // slot already LOADING is skipped.
    if (closed == kPairPartner) loadInterstitial(kPairSlot);
}

void loadRewarded(unsigned slot) {
    if (!admobInitialized || slot >= _rewardedStatuses.size() || _rewardedStatuses[slot] != IDLE) return;
    _rewardedStatuses[slot] = LOADING;
    callJavaWithSlot("loadRewarded", slot);
    Analytics::Event::loadAd(kRewardedType, kLoadAsked);
}

void onRewardedLoaded(int slot, bool ok) {
    if (!inTable(_rewardedStatuses, slot)) return;
    _rewardedStatuses[static_cast<size_t>(slot)] = ok ? LOADED : IDLE;
    Analytics::Event::loadAd(kRewardedType, ok ? kLoaded : kLoadFailed);
}

bool hasRewarded(unsigned slot) {
    return admobInitialized && slot < _rewardedStatuses.size() && _rewardedStatuses[slot] == LOADED;
}

void showRewarded(unsigned slot, std::function<void(bool earned)> done) {
    if (!admobInitialized) {
        if (done) done(false);
        return;
    }
    // A video that is not ready answers false at once and starts loading for the next try.
    if (!hasRewarded(slot)) {
        if (done) done(false);
        loadRewarded(slot);
        return;
    }
    // The screens report the watch themselves.
    _rewardedStatuses[slot] = SHOWING;
    runReplacedLater(std::exchange(_showRewardedCallback, std::move(done)));
    callJavaWithSlot("showRewarded", slot);
}

void onRewardedClosed(int slot, float reward) {
    if (!inTable(_rewardedStatuses, slot)) return;
    if (_showRewardedCallback) {
        // Only a reward of exactly 1 counts: 1 gives true, while 0 or 10 gives false. It is worked
        // out now and copied into the queued call, apart from any later video.
        const bool earned = reward == 1.0f;
        engine::MainThreadQueue::getInstance().post(
            [done = std::move(_showRewardedCallback), earned] { done(earned); });
    }
    _showRewardedCallback = nullptr;
    const auto closed = static_cast<unsigned>(slot);
    _rewardedStatuses[closed] = IDLE;
    loadRewarded(closed);
}

void CheckAndReloadAll() {
    if (_bannerStatus != LOADED) loadBanner();
    // The sizes differ when the table was never set up, before initialization or on a device with
    // too little memory, and the loop is then skipped.
    if (_interstitialStatuses.size() == std::size(units::kInterstitials)) {
        // Starts at slot 2, so slots 0 and 1 are not requested from here. Those found LOADING or
        // SHOWING are passed on but ignored by loadInterstitial.
        for (unsigned slot = kPairSlot; slot < _interstitialStatuses.size(); ++slot) {
            if (_interstitialStatuses[slot] != LOADED) loadInterstitial(slot);
        }
    }
    if (_rewardedStatuses.size() == std::size(units::kRewardeds)) {
        for (unsigned slot = 0; slot < _rewardedStatuses.size(); ++slot) {
            if (_rewardedStatuses[slot] != LOADED) loadRewarded(slot);
        }
    }
}

bool isInitialized() {
    return admobInitialized;
}

bool isEnabled() {
    return enableAdmob;
}

AdStatus getBannerStatus() {
    return _bannerStatus;
}

AdStatus getQuitBannerStatus() {
    return _quitBannerStatus;
}

bool isQuitBannerShown() {
    return _isQuitBannerShown;
}

AdStatus getInterstitialStatus(unsigned slot) {
    // A slot outside the table reads as NOT_SET_UP, so callers may ask about any number at any
    // time, even before the tables exist.
    return slot < _interstitialStatuses.size() ? _interstitialStatuses[slot] : NOT_SET_UP;
}

AdStatus getRewardedStatus(unsigned slot) {
    return slot < _rewardedStatuses.size() ? _rewardedStatuses[slot] : NOT_SET_UP;
}

unsigned getInterstitialSlotCount() {
    return static_cast<unsigned>(_interstitialStatuses.size());
}

unsigned getRewardedSlotCount() {
    return static_cast<unsigned>(_rewardedStatuses.size());
}

void resetForTesting() {
    enableAdmob = false;
    admobInitialized = false;
    _bannerStatus = NOT_SET_UP;
    _isBannerLoaded = false;
    _isBannerShown = false;
    _quitBannerStatus = NOT_SET_UP;
    _isQuitBannerLoaded = false;
    _isQuitBannerShown = false;
    _interstitialStatuses.clear();
    _rewardedStatuses.clear();
    // Pending completions are dropped without being run; those already queued for the main thread
    // are not recalled.
    _showInterstitialCallback = nullptr;
    _showRewardedCallback = nullptr;
    // The test switch goes too, so a test has to set it after the reset, not before.
    switchForTesting = nullptr;
}

void setSwitchForTesting(bool (*readSwitch)()) {
    // Takes effect at the next init, which is where the switch is read; null goes back to the
    // remote configuration.
    switchForTesting = readSwitch;
}

}  // namespace kelvra::admob
