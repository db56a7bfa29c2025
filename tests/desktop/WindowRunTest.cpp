// Runs the real `quiverline` command: a screenshot with no display, the one-line errors of bad
// input, the rasteriser-drawn window's picture, and (when Xvfb is installed) a real window that
// takes scripted input and closes cleanly on either drawing path.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/RunCommand.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/SdlWindow.h"
#include "tests/desktop/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("quiverline-window-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string command(const std::string& extra) const {
        return std::string(QUIVERLINE_BINARY) + " --assets " + QUIVERLINE_SOURCE_DIR + "/assets --writable " +
               (folder / "data").string() + " --log-level warn " + extra;
    }
    fs::path folder;
};

TEST_F(WindowRunTest, ScreenshotNeedsNoDisplay) {
    std::string png = (folder / "out.png").string();
    CommandResult r = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy " +
                                 command("--screenshot " + png + " --frames 30"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    SDL_FreeSurface(shot);
}

// A script that quits before the run's last frame keeps the picture of the scene at its quit: the same
// picture a run of exactly that many frames takes (both from fresh saves, the same seed).
TEST_F(WindowRunTest, AScriptsQuitKeepsThePictureOfTheSceneItLeaves) {
    std::ofstream(folder / "quit.txt") << "240 quit\n";
    auto shoot = [&](const std::string& name, const std::string& extra) {
        const std::string png = (folder / (name + ".png")).string();
        CommandResult r =
            runCommand("SDL_VIDEODRIVER=dummy " + std::string(QUIVERLINE_BINARY) + " --assets " +
                       QUIVERLINE_SOURCE_DIR + "/assets --writable " + (folder / name).string() +
                       " --log-level warn --seed 3 --screenshot " + png + " " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        SDL_Surface* read = IMG_Load(png.c_str());
        SDL_Surface* shot = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (read) SDL_FreeSurface(read);
        return shot;
    };
    SDL_Surface* quit = shoot("quit", "--frames 600 --script " + (folder / "quit.txt").string());
    SDL_Surface* exact = shoot("exact", "--frames 240");
    ASSERT_TRUE(quit && exact);
    long long differing = 0;
    long long white = 0;
    for (int y = 0; y < exact->h; ++y) {
        const auto* a = static_cast<const uint8_t*>(quit->pixels) + y * quit->pitch;
        const auto* b = static_cast<const uint8_t*>(exact->pixels) + y * exact->pitch;
        for (int x = 0; x < exact->w; ++x) {
            differing += std::memcmp(a + 4 * x, b + 4 * x, 3) != 0 ? 1 : 0;
            white += a[4 * x] == 255 && a[4 * x + 1] == 255 && a[4 * x + 2] == 255 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels unlike the picture of the first 240 frames";
    EXPECT_LT(white, static_cast<long long>(exact->w) * exact->h / 2) << "an empty picture";
    SDL_FreeSurface(quit);
    SDL_FreeSurface(exact);
}

TEST_F(WindowRunTest, BadInputGivesOneLineAndANonZeroExit) {
    std::ofstream(folder / "bad.txt") << "0 down 0 1 1\n3 fly 0 1 1\n";
    struct Case {
        std::string args;
        std::string line;
    };
    const Case cases[] = {
        {"--headless --assets /no/such/folder", "quiverline: no assets folder at '/no/such/folder/'"},
        {"--headless --script " + (folder / "bad.txt").string(), "bad.txt:2: unknown action 'fly'"},
        {"--headless --script " + (folder / "none.txt").string(), "cannot read the input script"},
        {"--jump", "quiverline: unknown option '--jump'"},
    };
    for (const Case& c : cases) {
        CommandResult r = runCommand(command(c.args));
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    }
}

TEST_F(WindowRunTest, WindowUnderXvfbTakesScriptedInputAndCloses) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    const std::string& display = server.name();
    std::ofstream(folder / "tap.txt")
        << "5 down 0 640 360\n8 move 0 600 300\n10 up 0 600 300\n12 key back\n20 quit\n";
    // The X and GL driver libraries and D-Bus keep some allocations until exit: no leak report for
    // this child (the screenshot run above checks the same start-up and frame loop for leaks).
    auto run = [&](const std::string& renderDriver) {
        return runCommand("env DISPLAY=" + display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                          renderDriver + " ASAN_OPTIONS=detect_leaks=0 " +
                          command("--log-level info --frames 600 --script " + (folder / "tap.txt").string()));
    };
    // Whatever SDL picks here (a GPU renderer, or its software one and so our rasteriser), and then
    // with the software driver asked for, which must hand the window to our rasteriser.
    CommandResult any = run("");
    CommandResult software = run("SDL_RENDER_DRIVER=software");
    for (const CommandResult* r : {&any, &software}) {
        EXPECT_EQ(r->exitCode, 0) << r->output;
        EXPECT_NE(r->output.find("1280x720 window, drawn by "), std::string::npos) << r->output;
        EXPECT_NE(r->output.find("ran 20 frames"), std::string::npos) << r->output;
        EXPECT_EQ(r->output.find("W/"), std::string::npos) << r->output;
    }
    EXPECT_NE(software.output.find("drawn by our rasteriser into the window surface"), std::string::npos)
        << software.output;
}

// The window's rasteriser path shows the same picture the off-screen screenshot draws: same
// channel order, same way up, same letterboxing. SDL's dummy video driver keeps a window surface
// and saves each shown frame as a BMP file, so this needs no display.
TEST_F(WindowRunTest, RasteriserWindowShowsTheScreenshotPicture) {
    const std::string shot = (folder / "shot.png").string();
    CommandResult offscreen =
        runCommand("env SDL_VIDEODRIVER=dummy " + command("--screenshot " + shot + " --frames 3"));
    ASSERT_EQ(offscreen.exitCode, 0) << offscreen.output;
    CommandResult windowed =
        runCommand("cd " + folder.string() +
                   " && env SDL_VIDEODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1 SDL_RENDER_DRIVER=software "
                   "SDL_AUDIODRIVER=dummy " +
                   command("--log-level info --frames 3"));
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    ASSERT_NE(windowed.output.find("drawn by our rasteriser into the window surface"), std::string::npos)
        << windowed.output;
    SDL_Surface* loadedShot = IMG_Load(shot.c_str());
    SDL_Surface* loadedFrame = SDL_LoadBMP((folder / "SDL_window1-00000003.bmp").string().c_str());
    ASSERT_NE(loadedShot, nullptr);
    ASSERT_NE(loadedFrame, nullptr) << "no frame saved by the dummy driver";
    SDL_Surface* a = SDL_ConvertSurfaceFormat(loadedShot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(loadedFrame, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loadedShot);
    SDL_FreeSurface(loadedFrame);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    long long difference = 0;
    long long contrast = 0;  // how far the picture is from its own mirror image, for scale
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        const auto* mirror = static_cast<const uint8_t*>(a->pixels) + (a->h - 1 - y) * a->pitch;
        for (int x = 0; x < a->w * 4; ++x) {
            if (x % 4 == 3) continue;
            difference += std::abs(rowA[x] - rowB[x]);
            contrast += std::abs(rowA[x] - mirror[x]);
        }
    }
    const double pixels = 3.0 * a->w * a->h;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    EXPECT_LT(difference / pixels, 1.0) << "mean channel difference from the screenshot";
    EXPECT_GT(contrast / pixels, 4.0) << "the picture cannot tell upside down from upright";
}

// In this process, on SDL's dummy video driver: a resize gives the rasteriser a new frame of the
// new size, and the letterboxed design lands in the window surface the right way up.
TEST(RasteriserWindow, ResizeLetterboxesTheDesignIntoTheWindowSurface) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    {
        engine::SdlWindow window;
        ASSERT_TRUE(window.open("test", 320, 180));
        ASSERT_TRUE(window.drawsWithRasteriser());
        window.setResizeHandler([director](const engine::Size&) {
            director->setDesignResolutionSize(320, 180, engine::ResolutionPolicy::SHOW_ALL);
        });
        director->setDesignResolutionSize(320, 180, engine::ResolutionPolicy::SHOW_ALL);
        window.syncViewport();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 320, 180));
        scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 40, 40));  // bottom left
        director->runWithScene(scene);

        // Half as wide: the design shows at 200 x 112.5 pixels with bars of about 34 above and below.
        SDL_SetWindowSize(window.getSdlWindow(), 200, 180);
        ASSERT_TRUE(window.pumpEvents());
        ASSERT_NE(director->getRenderer(), nullptr);
        EXPECT_EQ(director->getView()->getFrameSize(), engine::Size(200, 180));
        director->mainLoop(1.0f / 60.0f);
        window.present();

        SDL_Surface* shown = SDL_GetWindowSurface(window.getSdlWindow());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->w, 200);
        ASSERT_EQ(shown->h, 180);
        auto colourAt = [shown](int x, int yDown) {
            Uint32 value = 0;
            std::memcpy(&value, static_cast<const uint8_t*>(shown->pixels) + yDown * shown->pitch + x * 4, 4);
            uint8_t r = 0, g = 0, b = 0;
            SDL_GetRGB(value, shown->format, &r, &g, &b);
            return std::array<int, 3>{r, g, b};
        };
        using C = std::array<int, 3>;
        EXPECT_EQ(colourAt(100, 10), (C{0, 0, 0})) << "bar above";
        EXPECT_EQ(colourAt(100, 170), (C{0, 0, 0})) << "bar below";
        EXPECT_EQ(colourAt(100, 90), (C{0, 0, 255})) << "design middle";
        EXPECT_EQ(colourAt(5, 140), (C{255, 0, 0})) << "design bottom left";
        EXPECT_EQ(colourAt(5, 40), (C{0, 0, 255})) << "design top left";
        EXPECT_EQ(colourAt(195, 140), (C{0, 0, 255})) << "design bottom right";
    }
    EXPECT_EQ(director->getRenderer(), nullptr) << "the closed window's renderer stays with the director";
    director->reset();
    engine::AutoreleasePool::getInstance().clear();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

}  // namespace

// In a window the arena's player is the mouse's: a press, a drag back and a release shoot one
// arrow, and a short drag shoots none (SDL's dummy video driver gives a window without a display;
// the script's touches arrive as the mouse's would).
TEST_F(WindowRunTest, ArenaInAWindowShootsWhereTheDragPoints) {
    std::ofstream(folder / "drag.txt") << "5 down 0 640 360\n8 move 0 600 340\n10 move 0 540 310\n"
                                          "12 up 0 540 310\n20 down 0 640 360\n22 move 0 636 358\n"
                                          "24 up 0 636 358\n40 quit\n";
    CommandResult run = runCommand(
        "env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " +
        command("--log-level info --arena goblin --frames 600 --script " + (folder / "drag.txt").string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("goblin: the player shot 1 times"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("W/"), std::string::npos) << run.output;
}
