// The rating prompt, after a won battle or from the menu: no, later, or rate, which opens the game's
// store listing (on the desktop, a log line and a toast) and tells the battle to go on to its win
// popup.
#pragma once

#include <string>

#include "game/app/BaseLayer.h"

namespace ui {
class UIObject;
}

class RatePopup1 : public BaseLayer {
public:
    // Where the prompt was opened, as the reports name it.
    static constexpr int kFromBattle = 1;
    static constexpr int kFromMenu = 2;
    // The answers as the reports name them.
    static constexpr int kAnswerNo = 3;
    static constexpr int kAnswerLater = 4;
    static constexpr int kAnswerRated = 5;
    // Seconds from the rate button to the battle's win popup.
    static constexpr float kRatedDelay = 0.6f;

    static RatePopup1* create(int source);

    std::string getSceneName() const override { return "RatePopup"; }
    bool isBannerEnabled() const override { return false; }
    // As the exit button; not consumed.
    bool onBackPressed() override;

    void onExitButton();
    void onNo();
    void onLater();
    void onRate();

    int getSource() const { return _source; }
    bool isRated() const { return _rated; }

    // The game's store listing: on a phone its in-app details link, else its web link; on the
    // desktop (no store app) one log line and a toast instead of a browser.
    static void openStoreListing();
    // The phone's way of it: the details link, then the web link when that does not open; whether
    // one of them opened.
    static bool openStoreLinks();
    // The links and the store id, as the build sets them.
    static const char* getStoreId();
    static const char* getStoreDetailsLink();
    static const char* getStoreWebLink();

protected:
    RatePopup1() = default;
    bool initWithSource(int source);

private:
    void bind(ui::UIObject* button, void (RatePopup1::*action)());
    // On the next frame: the popup goes and the battle opens its win popup.
    void closeLater();

    int _source = kFromMenu;
    bool _rated = false;     // the rate button was taken: it does nothing again
    bool _closing = false;   // a way out was taken: later presses and keys do nothing
    bool _answered = false;  // the win popup was asked for, once
};
