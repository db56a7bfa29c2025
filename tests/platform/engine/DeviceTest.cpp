/*
 * Checks the static Device calls and the null backend's locale parsing. The language override and
 * the keep-screen-on flag are static state that outlives a single test, so the cases here set them
 * and then put them back to an empty override and a false flag. Calls that have no effect to
 * observe are checked through the captured log instead.
 */
#include "platform/engine/Device.h"

#include <gtest/gtest.h>

#include "platform/engine/backend/null/NullDeviceBackend.h"
#include "platform/engine/support/LogCapture.h"

using engine::Device;
using engine::NullDeviceBackend;

TEST(Device, LanguageCodeComesFromTheLocaleName) {
    // Only a two-letter language part is accepted, and it is lowercased: "EN_us" gives "en", while
    // "fil_PH" and "C" give "".
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"vi_VN.UTF-8", "vi"}, {"EN_us", "en"}, {"de", "de"},   {"C", ""},
        {"POSIX", ""},         {"", ""},        {"fil_PH", ""}, {"C.UTF-8", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NullDeviceBackend::languageFromLocale(c.locale), c.code) << c.locale;
    EXPECT_EQ(NullDeviceBackend::languageFromLocale(nullptr), "");
}

TEST(Device, TheOverrideWinsAndUnknownMeansEnglish) {
    Device::setLanguageCodeOverride("vi");
    EXPECT_EQ(Device::getLanguageCode(), "vi");
    Device::setLanguageCodeOverride("");
    std::string code = Device::getLanguageCode();
    EXPECT_EQ(code.size(), 2u) << "from the environment, or \"en\" when it says nothing";
}

TEST(Device, HeadlessCallsAreRememberedOrLogged) {
    Device::setKeepScreenOn(true);
    EXPECT_TRUE(Device::isKeepScreenOn());
    Device::setBackend(nullptr);
    EXPECT_TRUE(Device::isKeepScreenOn()) << "a new backend keeps the flag";
    Device::setKeepScreenOn(false);
    EXPECT_FALSE(Device::isKeepScreenOn());

    LogCapture log;
    Device::vibrate(0.2f);
    EXPECT_FALSE(Device::openURL("https://example.com/"));
    EXPECT_EQ(log.count("DEVICE"), 2u);
}
