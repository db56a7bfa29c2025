// The options of the `quiverline` command, parsed from argv into one plain record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/AutoplaySpread.h"
#include "platform/engine/Log.h"

struct CommandLine {
    // No window, silent audio, fixed 1/60 s frames.
    bool headless = false;
    // Frames to run before exiting; none: until the game ends (headless: kDefaultHeadlessFrames).
    std::optional<int> frames;
    // Where data.db and the settings file live; empty: the user's data directory.
    std::string writablePath;
    // The assets folder; empty: QUIVERLINE_ASSETS, ./assets or the installed one (AssetFolder.h).
    std::string assetsPath;
    // Seed of the game's random source; none: chosen at start.
    std::optional<uint32_t> seed;
    // Render off screen with the software renderer and write the last frame here as a PNG.
    std::string screenshotPath;
    // Timed input (see InputScript.h).
    std::string scriptPath;
    // Lowest level of log line shown.
    std::optional<engine::log::Level> logLevel;
    // Print a stage map's record and exit.
    std::string dumpMapPath;
    // Play against this enemy of the enemy table on a plain field (headless and off screen the
    // player spars on its own).
    std::string arenaName;
    // Play stages headless one after another on one save, as a player would (AutoplayRun.h).
    bool autoplay = false;
    // The stage numbers (from 1) the autoplay plays, first and last; 0 when not given.
    int firstStage = 0;
    int lastStage = 0;
    // The autoplay also prints its account of gold and gems at stages 20, 50, 100, 150, 200 and the last.
    bool economy = false;
    // How far the autoplay's aim strays (AutoplaySpread.h); none: a steady but not perfect player.
    std::optional<AutoplaySpread> aimSpread;
    // Headless, with random touches, drags and back keys from the seed over every screen reached
    // (SoakMonkey.h); prints one line of what it saw, exit 3 when a screen held it.
    bool soak = false;
    // How the desktop store answers a purchase: a store code's name or number (every purchase gets
    // it at once), "ask" (the purchase dialog, a window's default) or empty (in a window the
    // dialog; headless and the bots get "billing_unavailable", as a build without a store).
    std::string storeAnswer;
    // Start as a tap on this notification of the writable folder's notifications.json would.
    std::optional<int> openNotification;
    bool showHelp = false;

    // Ten seconds of game time, so a bare headless run ends by itself.
    static constexpr int kDefaultHeadlessFrames = 600;
    // A soak's frames: three stays of SoakMonkey::kStuckFrames, some eight minutes of play.
    static constexpr int kDefaultSoakFrames = 30000;
    // Half a second: the start-up screen has settled.
    static constexpr int kDefaultScreenshotFrames = 30;
    // Four seconds of an arena fight: both sides have shot.
    static constexpr int kDefaultArenaScreenshotFrames = 240;
    // The game has this many stage maps; --stages goes no further.
    static constexpr int kLastStage = 200;

    // Parses argv[1..]; on a bad option returns nullopt and sets `error` to a one-line reason.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
