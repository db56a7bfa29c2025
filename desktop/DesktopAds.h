// The desktop start-up's part in advertising: the advertising helper's desktop version, with what
// it shows, registered for the run and taken away at its end.
#pragma once

#include <memory>

#include "platform/java/desktop/DesktopAdmobHelper.h"

class DesktopAdScreen;

class DesktopAds {
public:
    // Registers the helper before the game starts. `closesByItself`: a card closes when its
    // countdown ends (no player at a window to close it).
    explicit DesktopAds(bool closesByItself);
    ~DesktopAds();
    DesktopAds(const DesktopAds&) = delete;
    DesktopAds& operator=(const DesktopAds&) = delete;

    java::DesktopAdmobHelper& helper() { return *_helper; }
    DesktopAdScreen& screen() { return *_screen; }

private:
    std::shared_ptr<DesktopAdScreen> _screen;
    std::shared_ptr<java::DesktopAdmobHelper> _helper;
};
