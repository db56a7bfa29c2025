// The desktop store's purchase dialog: the product's title, description and price with "Buy" and
// "Cancel", as a popup on the layer stack (it takes every touch while it is up). The answer is
// given once: by a button, or Cancel by the back key; the dialog leaves the stack before it.
#pragma once

#include <functional>

#include "game/app/BaseLayer.h"
#include "platform/java/desktop/DesktopIapHelper.h"

class StoreDialog : public BaseLayer {
public:
    static constexpr const char* kSceneName = "StoreDialog";
    static constexpr float kBoxWidth = 620.0f;   // points
    static constexpr float kBoxHeight = 360.0f;  // points

    static StoreDialog* create(const java::DesktopIapHelper::Offer& offer,
                               std::function<void(bool buy)> answer);
    // Pushes a dialog on the layer stack; the answer is Cancel at once when there is no stack.
    static void ask(const java::DesktopIapHelper::Offer& offer, std::function<void(bool buy)> answer);

    std::string getSceneName() const override { return kSceneName; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return false; }
    bool hasUIComponent() const override { return false; }
    bool onBackPressed() override;

    // What a click on a button does (tests press them so).
    void pressBuy() { answer(true); }
    void pressCancel() { answer(false); }

private:
    StoreDialog() = default;
    bool initWithOffer(const java::DesktopIapHelper::Offer& offer, std::function<void(bool buy)> answer);
    void answer(bool buy);

    std::function<void(bool)> _answer;
};
