// The menu's popups as a player sees them, drawn by the software rasteriser from the game's own
// files, each state reached through the screens' own calls and taps: the daily calendar with a day
// due and with today's claimed, the settings in English and (one arrow on) in Vietnamese, the rating
// prompt and its toast on the desktop, the quit question and the coming-soon notice. With
// QUIVERLINE_SCREENSHOT_DIR set the frames are kept there as menu_*.png (docs/screenshots/menu_*.png are made
// that way).
#include <set>

#include "game/screens/ArenaScene.h"
#include "game/screens/DailyRewardLayer.h"
#include "game/screens/QuitPopup.h"
#include "game/screens/RatePopup1.h"
#include "game/screens/SettingScreen.h"
#include "game/screens/Toast.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "tests/game/art/PictureSheet.h"
#include "tests/game/screens/MenuPopupScene.h"

namespace menu_popups {
namespace {

class MenuPopupsPictures : public GameMenuPopupScene {
protected:
    void SetUp() override {
        GameMenuPopupScene::SetUp();
        wallet(12500, 340);
    }

    // The next frame drawn off screen, kept as `file`; checked to be a picture, not a flat fill.
    PictureSheet::Frame picture(const std::string& file) {
        PictureSheet::Frame frame;
        engine::SoftwareRenderer renderer(frame.pixels.data(), PictureSheet::kWidth, PictureSheet::kHeight,
                                          PictureSheet::kWidth);
        engine::Renderer* previous = director->getRenderer();
        director->setRenderer(&renderer);
        director->mainLoop();
        director->setRenderer(previous);
        PictureSheet::keep(frame, file);
        std::set<uint32_t> colours;
        for (int y = 0; y < PictureSheet::kHeight; y += 8) {
            for (int x = 0; x < PictureSheet::kWidth; x += 8) {
                const engine::Color4B c = frame.at(static_cast<float>(x), static_cast<float>(y));
                colours.insert((c.r / 16u) << 8 | (c.g / 16u) << 4 | (c.b / 16u));
            }
        }
        EXPECT_GT(colours.size(), 40u) << file << " shows a screen";
        return frame;
    }
    // The colour at the centre of a UI object (root points, y down).
    static engine::Color4B centreColour(const PictureSheet::Frame& frame, const ui::UIObject* object) {
        const engine::Vec2 centre =
            object->localToRoot({object->getWidth() / 2.0f, object->getHeight() / 2.0f});
        return frame.at(centre.x, 720.0f - centre.y);
    }
    static int brightness(const engine::Color4B& c) { return c.r + c.g + c.b; }
    // The warnings of the screens (missing children, texts, skeletons) fail the picture.
    void expectNoWarnings() {
        for (const std::string& line : warnings) ADD_FAILURE() << line;
    }
};

TEST_F(MenuPopupsPictures, TheDailyCalendarWithADayDueAndWithTodaysClaimed) {
    // Two days claimed, the second yesterday evening: the third is due.
    SaveManager::_singleton->setInt(SaveKey::DAILY_REWARD_DAY, 2);
    SaveManager::_singleton->setString(SaveKey::LAST_DAILY_REWARD_TIME, std::to_string(clock - 22 * 3600));
    DailyRewardLayer* daily = open(DailyRewardLayer::create());
    run(0.5f);
    ASSERT_TRUE(daily->isDue());
    ASSERT_EQ(daily->getCellCount(), 7);
    EXPECT_EQ(page(daily->getCell(2), "button"), "active");
    EXPECT_EQ(textOf(part(daily->getCell(2), "title")), "Day 3");
    EXPECT_TRUE(child(daily, "claimButton")->isTouchable());
    const PictureSheet::Frame due = picture("menu_daily_due.png");

    tap(child(daily, "claimButton"));
    run(0.2f);
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    daily = open(DailyRewardLayer::create());
    run(0.5f);
    EXPECT_FALSE(daily->isDue());
    EXPECT_EQ(page(daily->getCell(2), "button"), "disabled");
    EXPECT_TRUE(child(daily, "claimButton")->isGrayed());
    const PictureSheet::Frame claimed = picture("menu_daily_claimed.png");
    // The claimed day no longer glows: its card is darker than when it was due.
    EXPECT_LT(brightness(centreColour(claimed, daily->getCell(2))),
              brightness(centreColour(due, daily->getCell(2))));
    expectNoWarnings();
}

TEST_F(MenuPopupsPictures, TheSettingsInEnglishThenOneArrowOnInVietnamese) {
    SettingScreen* screen = open(SettingScreen::create());
    run(0.3f);
    EXPECT_EQ(textOf(child(screen, "languageText")), "English");
    EXPECT_EQ(textOf(child(screen, "goldText")), "12500");
    EXPECT_FALSE(shown(child(screen, "leftArrow")));
    picture("menu_settings_en.png");
    tap(child(screen, "rightArrow"));
    run(0.3f);
    EXPECT_EQ(textOf(child(screen, "languageText")), "Tiếng Việt");
    EXPECT_EQ(textOf(child(screen, "settingLabel")), "Cài đặt");
    EXPECT_FALSE(shown(child(screen, "rightArrow")));
    picture("menu_settings_vi.png");
    expectNoWarnings();
}

TEST_F(MenuPopupsPictures, TheRatingPromptAndItsToast) {
    RatePopup1* rate = open(RatePopup1::create(RatePopup1::kFromMenu));
    run(0.3f);
    EXPECT_EQ(textOf(child(rate, "textRate")), "Rate now");
    picture("menu_rate.png");
    // Rated on the desktop: the store listing is a toast over the prompt.
    tap(child(rate, "rateButton"));
    run(0.4f);
    ASSERT_NE(Toast::current(), nullptr);
    EXPECT_EQ(Toast::current()->getOpacity(), 255);
    const PictureSheet::Frame rated = picture("menu_rate_toast.png");
    // The toast's words in the middle of its box, below the prompt's board, light on dark.
    const float toastY = Toast::current()->getPosition().y;
    int lightPixels = 0;
    for (int x = 360; x < 920; ++x)
        lightPixels += brightness(rated.at(static_cast<float>(x), toastY)) > 500 ? 1 : 0;
    EXPECT_GT(lightPixels, 20) << "the toast's words show";
    EXPECT_LT(brightness(rated.at(640.0f, toastY + 28.0f)), 150) << "on the toast's dark box";
    tap(child(rate, "exitButton"));
    frames(2);
    expectNoWarnings();
}

TEST_F(MenuPopupsPictures, TheQuitQuestionAndTheComingSoonNotice) {
    QuitPopup* quit = open(QuitPopup::create("quit_game"));
    run(0.3f);
    EXPECT_EQ(textOf(child(quit, "detailText")), "Leave the meadow and quit the game?");
    EXPECT_EQ(Toast::current(), nullptr);
    picture("menu_quit.png");
    tap(child(quit, "noButton"));

    ArenaScene* arena = open(ArenaScene::create());
    run(0.3f);
    EXPECT_EQ(textOf(child(arena, "detailText")), "This mode is coming soon. Keep your bow ready!");
    picture("menu_arena.png");
    tap(child(arena, "okButton"));
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    expectNoWarnings();
}

}  // namespace
}  // namespace menu_popups
