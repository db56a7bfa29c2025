// The first screen of every run: preloads what comes next with two progress bars, fixes the save's
// tutorial state, and on "tap to start" leads to the menu or, for a new player, the first battle.
#pragma once

#include "game/app/BaseLayer.h"
#include "game/app/LoadingType.h"

class Loading;
namespace ui {
class UIObject;
class UIProgressBar;
}  // namespace ui

class StartLayer : public BaseLayer {
public:
    // The first screen of the run (start-up makes it): fixes the save, then preloads.
    static StartLayer* create();

    bool init() override;
    std::string getSceneName() const override { return "Loading"; }
    bool isBannerEnabled() const override { return false; }
    void TaptoStart();

    // The progress callback of the preload (also called by tests).
    void updateProgress();
    bool isDone() const { return _done; }

    // Seconds between two steps of the last stretch of the bars, and how many steps there are.
    static constexpr float kFakeStepSeconds = 0.14f;
    static constexpr unsigned int kFakeStepRepeats = 21;  // after the first call: 22 calls in all
    // The tutorial step written once the tutorial counts as finished.
    static constexpr int kTutorialFinished = 17;

    // Which preload this run needs, fixing the save's tutorial state on the way (start-up's rules).
    static LoadingType chooseStart();

protected:
    StartLayer() = default;

private:
    // The bars at 98, then one step every kFakeStepSeconds up to 100.
    void beginLastStretch();
    // One step of the last stretch: both bars one further; at 100 the start goes on by itself.
    void fakeStep();
    // Whether the store reports a purchase made on an earlier install (the purchases bridge's word).
    static bool hasEarlierPurchase();
    // Back to a fresh save: the save's defaults, then every manager reads its part again.
    static void resetProgress();
    // Where a returning player goes: the main menu, to its music.
    static void openMenu();
    // A new battle of the current stage made the only layer.
    static void startBattle();

    Loading* _loading = nullptr;  // a child named "loading" until TaptoStart
    ui::UIProgressBar* _mainProgress = nullptr;
    ui::UIProgressBar* _subProgress = nullptr;
    ui::UIObject* _arrow = nullptr;
    bool _done = false;
    double _fakeValue = 98.0;  // the bars' value during the last stretch (0..100), whichever bars exist
    bool _started = false;     // TaptoStart ran: later calls do nothing
};
