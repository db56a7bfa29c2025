// The library the Android activity loads: it opens on its own and shows only its entry points.
#include <dlfcn.h>
#include <gtest/gtest.h>

TEST(SharedLibrary, LoadsAndExportsOnlyTheStartHook) {
    void* library = dlopen(QUIVERLINE_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "engine_android_app_init"), nullptr);
    // The game's own classes stay inside: nothing else links against them by name.
    EXPECT_EQ(dlsym(library, "_ZN11SaveManager4initEv"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN6engine8Director11getInstanceEv"), nullptr);
    dlclose(library);
}
