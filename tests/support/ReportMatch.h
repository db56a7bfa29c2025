// Reading the analytics recorder's lines ("<event> key=value key=value ..."): whether a line is a
// given event with given parameters, whatever else it carries.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace test_support {

// The event's name and its parameters; a value runs up to the next " key=" (so "English Tiếng Việt"
// stays one value).
struct ReportLine {
    std::string event;
    std::map<std::string, std::string> params;
};

inline ReportLine parseReport(const std::string& line) {
    ReportLine report;
    size_t space = line.find(' ');
    report.event = line.substr(0, space);
    std::string key;
    std::string value;
    size_t at = space;
    auto keyStartsAt = [&line](size_t from) -> size_t {
        // A key is [a-z0-9_]+ followed by '='.
        size_t i = from;
        while (i < line.size() &&
               ((line[i] >= 'a' && line[i] <= 'z') || (line[i] >= '0' && line[i] <= '9') || line[i] == '_')) {
            ++i;
        }
        return (i > from && i < line.size() && line[i] == '=') ? i : std::string::npos;
    };
    while (at != std::string::npos && at < line.size()) {
        const size_t keyBegin = at + 1;
        const size_t equals = keyStartsAt(keyBegin);
        if (equals == std::string::npos) break;
        key = line.substr(keyBegin, equals - keyBegin);
        size_t next = line.find(' ', equals + 1);
        while (next != std::string::npos && keyStartsAt(next + 1) == std::string::npos)
            next = line.find(' ', next + 1);
        value = line.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1);
        report.params[key] = value;
        at = next;
    }
    return report;
}

// Whether `line` is the event `pattern` names with every parameter the pattern gives:
// reportHas("click_button_ev level=2 name=win_nextClick", "click_button_ev name=win_nextClick").
inline bool reportHas(const std::string& line, const std::string& pattern) {
    const ReportLine have = parseReport(line);
    const ReportLine want = parseReport(pattern);
    if (have.event != want.event) return false;
    for (const auto& [key, value] : want.params) {
        auto found = have.params.find(key);
        if (found == have.params.end() || found->second != value) return false;
    }
    return true;
}

// Whether `line` is the finish report of a battle (the "level_up" that carries the battle's
// summary, as opposed to the short one naming the way out).
inline bool isBattleFinish(const std::string& line) {
    const ReportLine report = parseReport(line);
    return report.event == "level_up" && report.params.count("id_level") == 1;
}

// Whether the reports are, one for one and in order, of the events and parameters the patterns
// name (for EXPECT_PRED2, which prints both lists when they differ).
inline bool reportsMatch(const std::vector<std::string>& lines, const std::vector<std::string>& patterns) {
    if (lines.size() != patterns.size()) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!reportHas(lines[i], patterns[i])) return false;
    }
    return true;
}

}  // namespace test_support
