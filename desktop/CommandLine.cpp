#include "desktop/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

bool parseNumber(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: quiverline [--headless] [--frames N] [--writable DIR] [--assets DIR] [--seed N]";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            if (!parseNumber(value, 0, std::numeric_limits<int>::max(), n)) {
                error = "--frames takes a whole number of frames, not '" + value + "'";
                return std::nullopt;
            }
            line.frames = static_cast<int>(n);
        } else if (arg == "--seed") {
            long long n = 0;
            if (!takeValue(value)) return std::nullopt;
            if (!parseNumber(value, 0, std::numeric_limits<uint32_t>::max(), n)) {
                error = "--seed takes a number from 0 to 4294967295, not '" + value + "'";
                return std::nullopt;
            }
            line.seed = static_cast<uint32_t>(n);
        } else if (arg == "--writable") {
            if (!takeValue(line.writablePath)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!takeValue(line.assetsPath)) return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return line;
}
