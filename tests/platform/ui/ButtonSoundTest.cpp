/*
 * Checks which sound a button click plays and how loud, and how font names turn into files. The
 * fixture puts a recording backend into the audio engine, so a simulated tap runs through the UI
 * and the engine and ends as an entry in the fixture's list of plays. Button sound settings are
 * global, so they stay in force for later taps within a test. The backend writes into that list by
 * reference and must be taken out before the fixture goes.
 */
#include "platform/ui/UIButton.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AudioEngine.h"
#include "platform/engine/support/LogCapture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

struct Play {
    std::string path;
    // The volume that reaches the backend, with the global and the button's own factor already
    // multiplied in.
    float volume;
};

// Keeps a reference to the caller's list, because the engine takes ownership of the backend while
// the test still has to read what was played. The list must outlive the backend.
class RecordingBackend : public engine::AudioBackend {
public:
    explicit RecordingBackend(std::vector<Play>& plays) : _plays(plays) {}
    // Returns the number of plays so far as the id, so ids start at 1 and do not repeat while the
    // list is left to grow. The finish callback is dropped, so nothing waiting for the end of a
    // sound would hear of it.
    int play(const std::string& path, bool, float volume, std::function<void()>) override {
        _plays.push_back({path, volume});
        return static_cast<int>(_plays.size());
    }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    engine::AudioState getState(int) const override { return engine::AudioState::PLAYING; }
    void preload(const std::string&, std::function<void(bool)>) override {}
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
    void shutdown() override {}

private:
    std::vector<Play>& _plays;
};

}  // namespace

class ButtonSoundTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::AudioEngine::setBackend(std::make_unique<RecordingBackend>(plays));
        screen = showScreen();
    }
    void TearDown() override {
        // Drops the backend while the list it refers to still exists.
        engine::AudioEngine::setBackend(nullptr);
        UiTest::TearDown();
    }
    std::vector<Play> plays;
    ui::UIComponent* screen = nullptr;
};

TEST_F(ButtonSoundTest, AClickPlaysTheButtonsSoundOrTheGlobalOneAtTheButtonVolume) {
    auto* ok = screen->getChild<ui::UIButton>("ok");  // at (600, 600), 100 x 60
    tap(650, 630);
    EXPECT_TRUE(plays.empty()) << "no sound set anywhere: silence";

    ui::UISettings::setButtonSound("ui://TestKit/click");
    ui::UISettings::setButtonSoundVolume(0.5f);
    tap(650, 630);
    ASSERT_EQ(plays.size(), 1u);
    // The package address has been resolved to the sound's file before the backend sees it.
    EXPECT_EQ(plays[0].path, kitPath() + "/click.wav");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);

    ok->setSound(kitPath() + "/click.wav");
    // The button's own volume scales the global one and does not replace it: 0.4 * 0.5 = 0.2. Both
    // sounds name the same file here, so the volume is what shows the difference.
    ok->setSoundVolume(0.4f);
    tap(650, 630);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.2f);

    down(1, 650, 630);
    EXPECT_TRUE(ok->isPressed());
    up(1, 100, 100);  // lifted elsewhere: no click, and the pressed look goes
    EXPECT_FALSE(ok->isPressed());
    EXPECT_EQ(plays.size(), 2u);
}

TEST_F(ButtonSoundTest, AButtonSoundNotInTheLoadedPackagesClicksSilentlyAndSaysNothing) {
    LogCapture logs(engine::log::Level::Warn);
    // The first address names a package that is not loaded, the second a missing item in one that
    // is. Tapping twice also covers a repeated lookup.
    for (const char* sound : {"ui://Absent/click", "ui://TestKit/no_such_sound"}) {
        ui::UISettings::setButtonSound(sound);
        tap(650, 630);
        tap(650, 630);
    }
    EXPECT_TRUE(plays.empty());
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    // The same setting plays once its package is the loaded one.
    ui::UISettings::setButtonSound("ui://TestKit/click");
    tap(650, 630);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, kitPath() + "/click.wav");
}

TEST_F(ButtonSoundTest, FontFamiliesMapToTheirFiles) {
    ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
    EXPECT_EQ(ui::UISettings::resolveFont("Baloo Bhai"), "fonts/BalooBhai-Regular.ttf");
    // A name that was not registered comes back unchanged, which lets a file path be used directly
    // as a font.
    EXPECT_EQ(ui::UISettings::resolveFont("fonts/Other.ttf"), "fonts/Other.ttf");
    EXPECT_EQ(ui::UISettings::resolveFont(""), ui::UISettings::getDefaultFont());
}
