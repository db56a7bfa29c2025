// scripts/screenshots.sh as docs/screenshots gets its battle_start, _aim, _boss_warning, _skip and
// _win pictures: the real `quiverline` from fresh saves, driven by its input scripts, into a folder
// of the test's; each picture then shows the moment its name says (a few pixels tell).
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "desktop/RunCommand.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
    int brightness() const { return r + g + b; }
};

// A picture of the script's, read back; pixels from the top left.
class Picture {
public:
    explicit Picture(const fs::path& file) {
        SDL_Surface* read = IMG_Load(file.string().c_str());
        if (read) _surface = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        if (read) SDL_FreeSurface(read);
    }
    ~Picture() {
        if (_surface) SDL_FreeSurface(_surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool loaded() const { return _surface && _surface->w == 1280 && _surface->h == 720; }
    Rgb at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* _surface = nullptr;
};

bool isRed(const Rgb& c) {
    return c.r > 150 && c.g < 90 && c.b < 90;
}
bool isGreen(const Rgb& c) {
    return c.g > 150 && c.r < 120 && c.b < 120;
}

}  // namespace

TEST(ScreenshotScript, EachPictureShowsTheMomentItsNameSays) {
    const fs::path out = fs::temp_directory_path() / ("quiverline-shots-" + std::to_string(getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const CommandResult run =
        runCommand("QUIVERLINE_SCREENSHOT_DIR=" + out.string() + " SDL_AUDIODRIVER=dummy " +
                   QUIVERLINE_SOURCE_DIR + "/scripts/screenshots.sh " + QUIVERLINE_BINARY);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The start screen mid-load: the main bar filled at its start, not yet at its end.
    {
        Picture start(out / "battle_start.png");
        ASSERT_TRUE(start.loaded());
        const Rgb filled = start.at(350, 610), empty = start.at(900, 610);
        EXPECT_TRUE(filled.r > 200 && filled.g > 180 && filled.b < 100) << "the bar's yellow fill";
        EXPECT_LT(empty.brightness(), 150) << "the rest of the bar still empty";
    }
    // The tutorial battle mid-aim: the guide line's white dots run from the bow towards the goblin.
    Picture aim(out / "battle_aim.png");
    ASSERT_TRUE(aim.loaded());
    int dots = 0;
    for (int x = 300; x < 620; ++x)
        for (int y = 435; y < 470; ++y)
            if (aim.at(x, y).brightness() > 740) ++dots;
    EXPECT_GT(dots, 40) << "the guide line's dots";
    // The boss warning at its height: its red band across the field beside the hint's bubble.
    {
        Picture warning(out / "battle_boss_warning.png");
        ASSERT_TRUE(warning.loaded());
        EXPECT_TRUE(isRed(warning.at(870, 330)));
        EXPECT_TRUE(isRed(warning.at(1000, 330)));
    }
    // The skip question over the dimmed battle: its yes and no buttons, the sky darkened.
    {
        Picture skip(out / "battle_skip.png");
        ASSERT_TRUE(skip.loaded());
        EXPECT_TRUE(isGreen(skip.at(460, 443))) << "yes";
        EXPECT_TRUE(isRed(skip.at(820, 443))) << "no";
        EXPECT_LT(skip.at(1200, 300).brightness() * 10, aim.at(1200, 300).brightness() * 7)
            << "the sky dimmed";
    }
    // The tutorial battle won: the victory ribbon over the dimmed battle, its item buttons dimmed too.
    {
        Picture win(out / "battle_win.png");
        ASSERT_TRUE(win.loaded());
        EXPECT_TRUE(isRed(win.at(450, 240))) << "the ribbon";
        EXPECT_LT(win.at(240, 640).brightness() * 10, aim.at(240, 640).brightness() * 5)
            << "the first item button under the popup's backdrop";
        EXPECT_LT(win.at(1200, 300).brightness() * 10, aim.at(1200, 300).brightness() * 5) << "the sky";
    }
    fs::remove_all(out);
}
