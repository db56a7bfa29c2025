/*
 * Turns the argument list into a CommandLine record, or into a one-line reason why it cannot.
 * parse walks the arguments from left to right; an option either sets a flag or takes the argument
 * after it as its value, and the first bad one ends the parse. Rules that involve several options
 * are checked after the walk, so the order in which they were typed does not matter. The helpers
 * report through the same `error` text, which the caller should pass in empty.
 */
#include "desktop/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/java/desktop/DesktopIapHelper.h"

namespace {

// Accepts text only if the whole of it is a decimal number from low to high, both included; `out`
// stays untouched otherwise. "12x" fails because the conversion stops at the x.
bool parseNumber(const std::string& text, long long low, long long high, long long& out) {
    // Empty text would otherwise convert to 0 with nothing left over and pass as a number.
    if (text.empty()) return false;
    // strtoll sets errno when the number overflows but does not clear it on success, so an old
    // value would make a good number fail.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// "A-B" (or a lone "A") of stage numbers from 1 to CommandLine::kLastStage, A not above B. On a
// bad range returns false with the reason.
bool parseStages(const std::string& text, CommandLine& line, std::string& error) {
    // Splits at the first dash. "5" becomes 5 to 5 and "1-20" becomes 1 to 20. "-5" and "3-" leave
    // one side empty, and "1-2-3" leaves "2-3" as the last number; parseNumber refuses all three.
    const size_t dash = text.find('-');
    const std::string firstText = text.substr(0, dash);
    const std::string lastText = dash == std::string::npos ? firstText : text.substr(dash + 1);
    long long first = 0;
    long long last = 0;
    // The bound is the largest int, not kLastStage: the casts below fit, and a number such as 250
    // gets the message about the last stage instead of the one about the format.
    const long long wide = std::numeric_limits<int>::max();
    if (!parseNumber(firstText, 1, wide, first) || !parseNumber(lastText, 1, wide, last)) {
        error = "--stages takes stage numbers FIRST-LAST counted from 1, such as 1-20, not '" + text + "'";
        return false;
    }
    // Testing LAST is enough, because the next check keeps FIRST from being above it.
    if (last > CommandLine::kLastStage) {
        error =
            "--stages goes up to stage " + std::to_string(CommandLine::kLastStage) + ", not '" + text + "'";
        return false;
    }
    if (first > last) {
        error = "--stages runs upwards: FIRST must not be above LAST in '" + text + "'";
        return false;
    }
    // Written only after every check has passed, so a refused range leaves the record as it was.
    line.firstStage = static_cast<int>(first);
    line.lastStage = static_cast<int>(last);
    return true;
}

// The autoplay runs on its own: options that drive or shorten a run have no place beside it.
bool checkAutoplay(const CommandLine& line, std::string& error) {
    if (!line.autoplay) {
        // 0 means that no range was given, since parseStages accepts nothing below 1. If several
        // of these options are present, the last message set is the one reported.
        if (line.firstStage != 0) error = "--stages is for --autoplay";
        if (line.economy) error = "--economy is for --autoplay";
        if (line.aimSpread) error = "--aim-spread is for --autoplay";
        // The result hangs on `error` alone, so text left in it from before the parse would refuse
        // a good command line.
        return error.empty();
    }
    if (line.firstStage == 0) {
        error = "--autoplay needs --stages FIRST-LAST, such as --stages 1-20";
        return false;
    }
    if (line.soak) {
        error = "--autoplay and --soak are two runs; choose one";
        return false;
    }
    // Names the first clash in this order, or none. `frames` and `openNotification` are optionals
    // and are tested for being given, not for their value, so --frames 0 clashes as well. --seed,
    // --writable and --screenshot are not in the list and may go with --autoplay.
    const char* clash = line.frames                 ? "--frames"
                        : !line.scriptPath.empty()  ? "--script"
                        : !line.dumpMapPath.empty() ? "--dump-map"
                        : !line.arenaName.empty()   ? "--arena"
                        : line.openNotification     ? "--open-notification"
                                                    : nullptr;
    if (clash != nullptr) {
        error = std::string("--autoplay plays on its own and does not take ") + clash;
        return false;
    }
    return true;
}

}  // namespace

// The literals join into one string that lives as long as the program, so the caller frees
// nothing. The text is kept by hand: a new option in parse, or a change to kLastStage, has to be
// carried over here.
const char* CommandLine::usage() {
    return "usage: quiverline [options]\n"
           "  (no options)        play in a window\n"
           "  --headless          no window, silent, fixed 1/60 s frames\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   render off screen (no display needed) and write the last frame as PNG\n"
           "  --script FILE       timed input: touches at design points and keys at given frames\n"
           "  --seed S            seed of the game's random source\n"
           "  --writable DIR      where the save and the settings live\n"
           "  --assets DIR        the assets folder\n"
           "  --log-level LEVEL   debug, info, warn or error\n"
           "  --dump-map FILE     print what the game reads from a stage map, then exit\n"
           "  --arena NAME        the player against one enemy or boss of the enemy table\n"
           "  --autoplay          play headless as a player would, one line per stage on standard\n"
           "                      output (exit 0 when every stage was won, 1 otherwise)\n"
           "  --stages A-B        the stages the autoplay plays, from 1 to 200\n"
           "                      (with --screenshot FILE: the busiest moment of the last stage's\n"
           "                      first attempt)\n"
           "  --economy           the autoplay also prints its gold and gems account at stages 20,\n"
           "                      50, 100, 150, 200 and the last\n"
           "  --aim-spread A,P    how far the autoplay's aim strays: degrees of angle and percent of\n"
           "                      power (standard deviations; 0,0 aims perfectly; default 2,5)\n"
           "  --soak              headless, random touches, drags and back keys from --seed over every\n"
           "                      screen; one line of what it saw (exit 3 when a screen held it)\n"
           "  --store-answer CODE how the desktop store answers purchases: ask (its dialog, the\n"
           "                      window's default) or a code every purchase gets: ok, user_canceled,\n"
           "                      billing_unavailable (headless default), item_unavailable,\n"
           "                      developer_error, error, item_already_owned, no_internet,\n"
           "                      try_again_later, or a number from 0 to 99\n"
           "  --open-notification CODE\n"
           "                      start as the tap on the notification CODE of notifications.json\n"
           "                      in the writable folder would: its reward is paid and shown\n"
           "  --help              this list";
}

// When an option is repeated, the later value replaces the earlier one. --help only sets its flag,
// so a bad option after it still fails the parse.
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, which keeps the loop from reading it as an option. The next
        // argument is taken whatever it looks like: "--script --headless" makes "--headless" the
        // script path. With no argument left it sets the error and the callers give up.
        auto takeValue = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string value;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            line.showHelp = true;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!takeValue(value)) return std::nullopt;
            // 0 is accepted and differs from leaving the option out, which keeps `frames` without
            // a value.
            if (!parseNumber(value, 0, std::numeric_limits<int>::max(), n)) {
                error = "--frames takes a whole number of frames, not '" + value + "'";
                return std::nullopt;
            }
            line.frames = static_cast<int>(n);
        } else if (arg == "--seed") {
            long long n = 0;
            if (!takeValue(value)) return std::nullopt;
            // Parsed as long long, which holds the full unsigned 32-bit range, so the cast below
            // loses nothing.
            if (!parseNumber(value, 0, std::numeric_limits<uint32_t>::max(), n)) {
                error = "--seed takes a number from 0 to 4294967295, not '" + value + "'";
                return std::nullopt;
            }
            line.seed = static_cast<uint32_t>(n);
        } else if (arg == "--writable") {
            if (!takeValue(line.writablePath)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!takeValue(line.assetsPath)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!takeValue(line.screenshotPath)) return std::nullopt;
        } else if (arg == "--script") {
            if (!takeValue(line.scriptPath)) return std::nullopt;
        } else if (arg == "--arena") {
            if (!takeValue(line.arenaName)) return std::nullopt;
            // An empty name means "no arena" in the record, so an empty value is refused here
            // instead of being silently ignored.
            if (line.arenaName.empty()) {
                error = "--arena needs the name of an enemy, such as goblin or boss_07";
                return std::nullopt;
            }
        } else if (arg == "--autoplay") {
            line.autoplay = true;
        } else if (arg == "--economy") {
            line.economy = true;
        } else if (arg == "--aim-spread") {
            if (!takeValue(value)) return std::nullopt;
            // The parser gets `error` to explain a bad value; here an empty result is the sign to
            // stop.
            line.aimSpread = AutoplaySpread::parse(value, error);
            if (!line.aimSpread) return std::nullopt;
        } else if (arg == "--soak") {
            line.soak = true;
        } else if (arg == "--stages") {
            if (!takeValue(value)) return std::nullopt;
            if (!parseStages(value, line, error)) return std::nullopt;
        } else if (arg == "--store-answer") {
            if (!takeValue(line.storeAnswer)) return std::nullopt;
            // "ask" is tested first because it selects the dialog and is not a store code. The
            // text itself is stored, not the code it stands for.
            if (line.storeAnswer != "ask" && !java::DesktopIapHelper::answerCode(line.storeAnswer)) {
                error = std::string("--store-answer takes ask, ") + java::DesktopIapHelper::answerNames() +
                        ", not '" + line.storeAnswer + "'";
                return std::nullopt;
            }
        } else if (arg == "--dump-map") {
            if (!takeValue(line.dumpMapPath)) return std::nullopt;
        } else if (arg == "--open-notification") {
            long long n = 0;
            if (!takeValue(value)) return std::nullopt;
            // Code 0 is valid; the optional tells it apart from no notification.
            if (!parseNumber(value, 0, std::numeric_limits<int>::max(), n)) {
                error = "--open-notification takes the code of a notification in notifications.json, not '" +
                        value + "'";
                return std::nullopt;
            }
            line.openNotification = static_cast<int>(n);
        } else if (arg == "--log-level") {
            if (!takeValue(value)) return std::nullopt;
            using engine::log::Level;
            // The match is exact and in lower case, so "Debug" is refused.
            if (value == "debug")
                line.logLevel = Level::Debug;
            else if (value == "info")
                line.logLevel = Level::Info;
            else if (value == "warn")
                line.logLevel = Level::Warn;
            else if (value == "error")
                line.logLevel = Level::Error;
            else {
                error = "--log-level takes debug, info, warn or error, not '" + value + "'";
                return std::nullopt;
            }
        } else {
            // Reached by plain words as well, as the command takes no arguments apart from options
            // and their values.
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Has to wait for the end of the loop: "--stages 1-20 --autoplay" is as good as the other way
    // round.
    if (!checkAutoplay(line, error)) return std::nullopt;
    if (line.soak) {
        // --autoplay needs no entry here, because checkAutoplay has already refused the pair.
        // --frames is not in the list, so a soak's length can be set.
        const char* clash = !line.screenshotPath.empty() ? "--screenshot"
                            : !line.scriptPath.empty()   ? "--script"
                            : !line.arenaName.empty()    ? "--arena"
                            : !line.dumpMapPath.empty()  ? "--dump-map"
                                                         : nullptr;
        if (clash != nullptr) {
            error = std::string("--soak gives its own input and does not take ") + clash;
            return std::nullopt;
        }
        // A soak implies headless, so code that reads the record need not test for both.
        line.headless = true;
    }
    return line;
}
