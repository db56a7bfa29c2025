// The revive and refill popup: after a death it offers a revive for gems or a rewarded video; when
// the arrows run out it sells 50 arrows for gold or a full quiver for a gem.
#pragma once

#include <functional>

#include "game/app/BaseLayer.h"
#include "game/screens/DieOutType.h"

class DieOutPopup : public BaseLayer {
public:
    // Prices of the offers.
    static constexpr int kArrowsGoldPrice = 50;
    static constexpr int kArrowsForGold = 50;
    static constexpr int kFullQuiverGemPrice = 1;
    static constexpr int kReviveGemPrice = 3;

    static DieOutPopup* create(DieOutType kind);

    std::string getSceneName() const override { return "DieOutPopup"; }
    bool onBackPressed() override;

    // Set by the battle for a death: true, the player takes the revive; false, declines.
    void setDecisionCallback(std::function<void(bool revived)> callback) { _decision = std::move(callback); }
    DieOutType getKind() const { return _kind; }

    // The buttons' actions, as a click runs them (the autoplay bot and tests call them too). Each
    // does nothing when its button is disabled.
    void onGold();
    void onFull();
    void onPurchase();
    void onNo();
    void onAds();

protected:
    DieOutPopup() = default;
    bool initWithKind(DieOutType kind);

private:
    DieOutType _kind = DieOutType::DIE;
    std::function<void(bool)> _decision;
};
