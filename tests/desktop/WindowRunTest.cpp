// Runs the real `quiverline` command: a screenshot with no display, the one-line errors of bad
// input, and (when Xvfb is installed) a real window that takes scripted input and closes cleanly.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/RunCommand.h"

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
    if (runCommand("command -v Xvfb").exitCode != 0) GTEST_SKIP() << "Xvfb is not installed";
    const std::string display = ":" + std::to_string(90 + getpid() % 9);
    pid_t server = fork();
    if (server == 0) {
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(server, 0);
    // Wait for the server to take connections.
    bool up = false;
    for (int i = 0; i < 50 && !up; ++i) {
        up = runCommand("env DISPLAY=" + display + " xdpyinfo >/dev/null 2>&1 || test -e /tmp/.X11-unix/X" +
                        display.substr(1))
                 .exitCode == 0;
        if (!up) usleep(100000);
    }
    std::ofstream(folder / "tap.txt")
        << "5 down 0 640 360\n8 move 0 600 300\n10 up 0 600 300\n12 key back\n20 quit\n";
    // The X and GL driver libraries and D-Bus keep some allocations until exit: no leak report for
    // this child (the screenshot run above checks the same start-up and frame loop for leaks).
    CommandResult r = runCommand(
        "env DISPLAY=" + display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        command("--log-level info --frames 600 --script " + (folder / "tap.txt").string()));
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    ASSERT_TRUE(up) << "Xvfb did not start";
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("window"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran 20 frames"), std::string::npos) << r.output;
}

}  // namespace
