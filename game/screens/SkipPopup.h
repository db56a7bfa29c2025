// The confirmation before the tutorial is skipped: yes ends the tutorial for good, no goes back.
#pragma once

#include <functional>
#include <string>

#include "game/app/BaseLayer.h"

namespace ui {
class UIObject;
}

class SkipPopup : public BaseLayer {
public:
    static SkipPopup* create();

    std::string getSceneName() const override { return "SkipPopup"; }
    bool isBannerEnabled() const override { return false; }
    bool onBackPressed() override;

    void onYes();
    void onNo();

protected:
    SkipPopup() = default;
    bool init() override;

private:
    // A titled engine button centred over `target` (the package's plain art), and the art's own click.
    void layEngineButton(ui::UIObject* target, const std::string& title, std::function<void()> action);
    // Pops the popup when it is the top layer.
    void close();

    bool _answered = false;  // the first answer (or back key) wins; later ones do nothing
};
