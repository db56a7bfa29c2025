// What the desktop advertising helper shows, on the game's one scene above every layer and the UI:
// the banner strip while the helper's banner is up, and one card at a time.
#pragma once

#include <functional>

#include "platform/java/desktop/DesktopAdmobHelper.h"

class AdBannerStrip;
class AdCard;

class DesktopAdScreen : public java::DesktopAdmobHelper::Screen {
public:
    // Above the UI root (z 1000): an advertisement lies over the whole game.
    static constexpr int kBannerZOrder = 1100;
    static constexpr int kCardZOrder = 1200;

    ~DesktopAdScreen() override;

    void setBannerVisible(bool visible) override;
    void openCard(java::DesktopAdmobHelper::CardKind kind, float seconds,
                  std::function<void()> close) override;
    void showCountdown(float secondsLeft) override;
    void closeCard() override;

    AdBannerStrip* getBanner() const { return _banner; }
    AdCard* getCard() const { return _card; }

private:
    AdBannerStrip* _banner = nullptr;  // retained while shown
    AdCard* _card = nullptr;           // retained while open
};
