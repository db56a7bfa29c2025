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
    java::registerDesktopClass(java::DesktopAdmobHelper::kClassName, nullptr);
}
