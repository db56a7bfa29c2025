/*
 * Answers the ad helper's static calls on a desktop machine with timed loads and a timed card in
 * place of real ads. callStatic maps a method name to a load, a show or a banner change; loads
 * wait in _loads and the open card in _card until update, run by the engine's scheduler, counts
 * them down and reports through the callbacks in _answers. A full-screen ad must have loaded
 * before it can be shown, and showing it uses that load up.
 */
#include "platform/java/desktop/DesktopAdmobHelper.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace java {

namespace {

// A countdown that has run this close to its end is over (frame times add up in floats).
constexpr double kTimeEpsilon = 1.0e-4;
// What the helper answers for the device's memory when the machine cannot say.
constexpr int kFallbackMemoryMb = 4096;

// A missing argument or one of another kind gives -1, a slot that both startLoad and show turn
// down.
int intArgument(const JavaArgs& args) {
    return !args.empty() && args[0].kind == JavaValue::Kind::Int ? args[0].number : -1;
}

size_t unitCount(const JavaArgs& args) {
    return !args.empty() && args[0].kind == JavaValue::Kind::StringArray ? args[0].texts.size() : 0;
}

}  // namespace

DesktopAdmobHelper::DesktopAdmobHelper(Answers answers, std::shared_ptr<Screen> screen, bool closesByItself)
    : _answers(std::move(answers)),
      _screen(std::move(screen)),
      _closesByItself(closesByItself),
      _memoryMb(machineMemoryMb()) {}

DesktopAdmobHelper::~DesktopAdmobHelper() {
    // The scheduled callback captures `this`, so it has to be removed before the object goes.
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

int DesktopAdmobHelper::machineMemoryMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for a value it cannot give.
    if (pages <= 0 || pageSize <= 0) return kFallbackMemoryMb;
    // Multiplied as long long so the byte count fits: 4194304 pages of 4096 bytes give 16384 MB.
    // The cap keeps the result within an int.
    return static_cast<int>(
        std::min<long long>(static_cast<long long>(pages) * pageSize / (1024 * 1024), 1 << 30));
}

// The signature is ignored, and a name not listed here does nothing and gives an empty value.
JavaValue DesktopAdmobHelper::callStatic(const std::string& method, const std::string&,
                                         const JavaArgs& args) {
    if (method == "getMemoryInMb") return JavaValue::ofInt(_memoryMb);
    if (method == "init") {
        // Answered inside the call itself, unlike a load, whose answer comes from a later update.
        if (_answers.initialized) _answers.initialized();
    } else if (method == "initBanner" || method == "loadBanner") {
        startLoad(Unit::BANNER, 0);
    } else if (method == "initQuitBanner" || method == "loadQuitBanner") {
        startLoad(Unit::QUIT_BANNER, 0);
    } else if (method == "showBanner" || method == "hideBanner") {
        _bannerVisible = method == "showBanner";
        // Showing uses up the loaded banner. A banner has no slot argument and always uses slot 0.
        if (_bannerVisible) _bannerLoaded[0] = false;
        if (_screen) _screen->setBannerVisible(_bannerVisible);
    } else if (method == "initInterstitials" || method == "initRewardeds") {
        // Each slot of the set-up starts loading at once, as the ad SDK does.
        const Unit unit = method == "initInterstitials" ? Unit::INTERSTITIAL : Unit::REWARDED;
        // A repeated set-up starts over: the slots take the new count and all are marked as not
        // loaded.
        loadedOf(unit).assign(unitCount(args), false);
        for (size_t slot = 0; slot < loadedOf(unit).size(); ++slot) startLoad(unit, static_cast<int>(slot));
    } else if (method == "loadInterstitial") {
        startLoad(Unit::INTERSTITIAL, intArgument(args));
    } else if (method == "loadRewarded") {
        startLoad(Unit::REWARDED, intArgument(args));
    } else if (method == "showInterstitial") {
        show(CardKind::INTERSTITIAL, intArgument(args));
    } else if (method == "showRewarded") {
        show(CardKind::REWARDED, intArgument(args));
    }
    // The quit banner is never drawn: no screen of the game shows it.
    return {};
}

std::vector<bool>& DesktopAdmobHelper::loadedOf(Unit unit) {
    switch (unit) {
        case Unit::BANNER:
            return _bannerLoaded;
        case Unit::QUIT_BANNER:
            return _quitBannerLoaded;
        case Unit::INTERSTITIAL:
            return _interstitialLoaded;
        case Unit::REWARDED:
            break;
    }
    // REWARDED leaves the switch to arrive here, so the function ends in a return for any value.
    return _rewardedLoaded;
}

void DesktopAdmobHelper::startLoad(Unit unit, int slot) {
    // A slot outside the set-up is dropped without an answer.
    if (slot < 0 || static_cast<size_t>(slot) >= loadedOf(unit).size()) return;
    const bool loading = std::any_of(_loads.begin(), _loads.end(), [&](const Load& load) {
        return load.unit == unit && load.slot == slot;
    });
    // A second request for a slot still loading joins the first, and the two get one answer.
    if (loading) return;
    _loads.push_back({unit, slot, kLoadSeconds});
    keepTicking();
}

void DesktopAdmobHelper::finishLoad(const Load& load) {
    const int result = _loadsFail ? 0 : 1;
    // Stored before the callback runs, so a callback that shows the ad at once finds it ready.
    loadedOf(load.unit)[static_cast<size_t>(load.slot)] = result == 1;
    switch (load.unit) {
        case Unit::BANNER:
            if (_answers.bannerLoaded) _answers.bannerLoaded(result);
            break;
        case Unit::QUIT_BANNER:
            if (_answers.quitBannerLoaded) _answers.quitBannerLoaded(result);
            break;
        case Unit::INTERSTITIAL:
            if (_answers.interstitialLoaded) _answers.interstitialLoaded(load.slot, result);
            break;
        case Unit::REWARDED:
            if (_answers.rewardedLoaded) _answers.rewardedLoaded(load.slot, result);
            break;
    }
}

void DesktopAdmobHelper::show(CardKind kind, int slot) {
    std::vector<bool>& loaded =
        loadedOf(kind == CardKind::INTERSTITIAL ? Unit::INTERSTITIAL : Unit::REWARDED);
    // The range tests come first, so a slot of -1 or one past the end never reaches the index.
    const bool ready =
        slot >= 0 && static_cast<size_t>(slot) < loaded.size() && loaded[static_cast<size_t>(slot)];
    if (!ready || _card.open) {
        // Nothing to show (or a card already up): closed at once, nothing earned.
        if (kind == CardKind::INTERSTITIAL && _answers.interstitialClosed) _answers.interstitialClosed(slot);
        if (kind == CardKind::REWARDED && _answers.rewardedClosed) _answers.rewardedClosed(slot, 0);
        return;
    }
    // One load pays for one show; the slot must be loaded again before the next.
    loaded[static_cast<size_t>(slot)] = false;
    _card.open = true;
    _card.kind = kind;
    _card.slot = slot;
    _card.seconds = kind == CardKind::INTERSTITIAL ? kInterstitialSeconds : kRewardedSeconds;
    _card.elapsed = 0.0;
    keepTicking();
    // The card's state is complete before the screen gets it, because the callback passed here
    // leads to closeCard, which ignores a card that is not open.
    if (_screen) _screen->openCard(kind, static_cast<float>(_card.seconds), [this] { closeCard(); });
}

float DesktopAdmobHelper::getCardSecondsLeft() const {
    if (!_card.open) return 0.0f;
    return static_cast<float>(std::max(0.0, _card.seconds - _card.elapsed));
}

void DesktopAdmobHelper::closeCard() {
    if (!_card.open) return;
    // On a 5-second card, 4.99995 seconds elapsed counts as watched and earns 1; closing at 4.5
    // earns 0.
    const bool watched = _card.elapsed + kTimeEpsilon >= _card.seconds;
    // Marked closed before the callbacks, so one of them may show the next ad at once, and a
    // second close of the same card does nothing.
    _card.open = false;
    if (_screen) _screen->closeCard();
    if (_card.kind == CardKind::INTERSTITIAL) {
        if (_answers.interstitialClosed) _answers.interstitialClosed(_card.slot);
    } else if (_answers.rewardedClosed) {
        _answers.rewardedClosed(_card.slot, watched ? 1 : 0);
    }
}

// Schedules update when first needed; loads and the card share that one tick, which then stays
// until the destructor.
void DesktopAdmobHelper::keepTicking() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (!scheduler->isUpdateScheduled(this))
        scheduler->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

void DesktopAdmobHelper::update(float dt) {
    // Loads that end now answer in the order they were asked for; an answer may ask for more.
    std::vector<Load> ended;
    // Ended loads leave _loads before any is answered. An answer may call startLoad, which would
    // upset this loop by adding to the vector, and would be refused if the same slot still counted
    // as loading.
    for (auto it = _loads.begin(); it != _loads.end();) {
        it->secondsLeft -= dt;
        if (it->secondsLeft <= kTimeEpsilon) {
            ended.push_back(*it);
            it = _loads.erase(it);
        } else {
            ++it;
        }
    }
    for (const Load& load : ended) finishLoad(load);
    if (!_card.open) return;
    _card.elapsed += dt;
    if (_screen) _screen->showCountdown(getCardSecondsLeft());
    // Without _closesByItself the card stays up with its countdown at 0 until the screen's
    // callback closes it.
    if (_closesByItself && _card.elapsed + kTimeEpsilon >= _card.seconds) closeCard();
}

}  // namespace java
