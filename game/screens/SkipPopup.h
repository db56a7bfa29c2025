// The confirmation before the tutorial is skipped: yes ends the tutorial for good, no goes back.
#pragma once

#include "game/app/BaseLayer.h"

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
};
