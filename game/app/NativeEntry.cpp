// The native start hook the Android activity calls when it loads the library: it makes the one
// application object of the process (replacing any earlier one).
#include <memory>

#include "game/app/AppDelegate.h"
#include "platform/engine/Log.h"

namespace {
std::unique_ptr<AppDelegate>& applicationHolder() {
    static std::unique_ptr<AppDelegate> holder;
    return holder;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) void engine_android_app_init(void* /*jniEnv*/) {
    LOG_DEBUG("main", "engine_android_app_init");
    applicationHolder().reset();
    applicationHolder() = std::make_unique<AppDelegate>();
}
