// The first screen of every run: preloads what comes next with two progress bars, fixes the save's
// tutorial state, and on "tap to start" leads to the menu or, for a new player, the first battle.
#pragma once

#include "game/app/BaseLayer.h"

class Loading;
namespace ui {
class UIObject;
class UIProgressBar;
}  // namespace ui

class StartLayer : public BaseLayer {
public:
    static StartLayer* create();

    bool init() override;
    std::string getSceneName() const override { return "Loading"; }
    void TaptoStart();

    // The progress callback of the preload (also called by tests).
    void updateProgress();
    bool isDone() const { return _done; }

protected:
    StartLayer() = default;

private:
    Loading* _loading = nullptr;  // a child named "loading" until TaptoStart
    ui::UIProgressBar* _mainProgress = nullptr;
    ui::UIProgressBar* _subProgress = nullptr;
    ui::UIObject* _arrow = nullptr;
    bool _done = false;
};
