// The notice the arena and survival buttons open: those modes are coming soon.
#pragma once

#include <string>

#include "game/app/BaseLayer.h"

class ArenaScene : public BaseLayer {
public:
    static ArenaScene* create();

    std::string getSceneName() const override { return "ArenaScene"; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return false; }
    // On the next frame the menu refreshes and the notice goes; consumed.
    bool onBackPressed() override;

    // OK, or a tap beside the notice.
    void onOk();

protected:
    ArenaScene() = default;
    bool init() override;

private:
    // Tells the menu to read the wallet again and pops the notice when it is the top layer.
    void leave();

    bool _leaving = false;  // the notice is on its way out: later taps and keys do nothing
};
