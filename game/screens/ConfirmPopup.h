// The yes/no question before a purchase: a text and two answers. The answers' actions close the popup
// themselves; without an action its button does nothing.
#pragma once

#include <functional>
#include <string>

#include "game/app/BaseLayer.h"

class ConfirmPopup : public BaseLayer {
public:
    // `text` is shown as it is (callers pass a language text).
    static ConfirmPopup* create(const std::string& text);

    std::string getSceneName() const override { return "ConfirmPopup"; }
    bool isBannerEnabled() const override { return false; }
    // On the next frame answers no without the click (the no action runs, which closes the popup),
    // or only pops the popup when there is no no action; consumed.
    bool onBackPressed() override;

    void setYesNoActionCallback(std::function<void()> yes, std::function<void()> no);
    void onYes();
    void onNo();

protected:
    ConfirmPopup() = default;
    bool initWithText(const std::string& text);

private:
    // The click sound and report, then (when set) the popup hides and the action runs, once.
    void answer(const char* analyticsName, const std::function<void()>& action);

    std::function<void()> _yes;
    std::function<void()> _no;
    bool _answered = false;  // an action ran or the back key closes it
};
