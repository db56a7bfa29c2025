#include "desktop/DesktopAds.h"

#include "desktop/DesktopAdScreen.h"
#include "game/services/AdmobHelperNatives.h"
#include "platform/java/JavaCall.h"

DesktopAds::DesktopAds(bool closesByItself)
    : _screen(std::make_shared<DesktopAdScreen>()),
      _helper(std::make_shared<java::DesktopAdmobHelper>(kelvra::admob::natives::desktopAnswers(), _screen,
                                                         closesByItself)) {
    java::registerDesktopClass(java::DesktopAdmobHelper::kClassName, _helper);
}

DesktopAds::~DesktopAds() {
    // A run that ends with a card up closes it, so the screen waiting for it is let go.
    _helper->closeCard();
    java::registerDesktopClass(java::DesktopAdmobHelper::kClassName, nullptr);
}
