// The revive and refill popup: after a death it offers a revive for gems or a rewarded video; when
// the arrows run out it sells 50 arrows for gold or a full quiver for a gem.
#pragma once

#include <functional>
#include <string>

#include "game/app/BaseLayer.h"
#include "game/screens/DieOutType.h"

namespace ui {
class UIObject;
}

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
    // Titles the button (when `title` is not empty) and makes its click run `action`.
    void bindButton(ui::UIObject* button, const std::string& title, void (DieOutPopup::*action)());
    // The ads button works only while both rewarded videos are loaded.
    void refreshAdsButton();
    // The revive taken (gems or a video): the battle's answer, the refill, and the popup closes.
    void revive(const char* firstDieAction);
    // A spend the wallet refused: the offer is withdrawn and nothing is given.
    void refuse(ui::UIObject* button, bool& affordable, const char* currency);
    // Hides the banner and pops the popup when it is the top layer; nothing after it runs twice.
    void close();

    DieOutType _kind = DieOutType::DIE;
    std::function<void(bool)> _decision;
    ui::UIObject* _goldButton = nullptr;  // children of the UI component
    ui::UIObject* _fullButton = nullptr;
    ui::UIObject* _purchaseButton = nullptr;
    ui::UIObject* _noButton = nullptr;
    ui::UIObject* _adsButton = nullptr;
    bool _goldAffordable = false;
    bool _fullAffordable = false;
    bool _purchaseAffordable = false;
    bool _adsAvailable = false;
    bool _adPending = false;  // a video was asked for and has not answered
    bool _closed = false;     // an offer was taken or declined
};
