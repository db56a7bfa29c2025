// The loading screen between the menu and a battle: the two progress bars of a preload, then the
// caller's done function (which usually makes the next screen the only layer).
#pragma once

#include <functional>

#include "game/app/BaseLayer.h"
#include "game/app/LoadingType.h"

class Loading;
namespace ui {
class UIObject;
class UIProgressBar;
}  // namespace ui

class LoadingLayer : public BaseLayer {
public:
    static LoadingLayer* create(LoadingType type, std::function<void()> done);

    std::string getSceneName() const override { return "LoadScene"; }
    bool isBannerEnabled() const override { return false; }
    void updateProgress();

protected:
    LoadingLayer() = default;
    bool initWithType(LoadingType type, std::function<void()> done);

private:
    Loading* _loading = nullptr;
    ui::UIProgressBar* _mainProgress = nullptr;
    ui::UIProgressBar* _subProgress = nullptr;
    ui::UIObject* _arrow = nullptr;
};
