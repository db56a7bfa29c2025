// Reading the analytics log a run leaves (analytics.jsonl, or the "D/ANALYTICS: " lines of its
// output): each line parsed, and turned into the recorder's short form for reportHas.
#pragma once

#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// "<event> key=value ..." (the event's name and "_" taken off its own keys), "user_property
// <name>=<value>", or empty when the line is not a report.
inline std::string shortReport(const std::string& json) {
    rapidjson::Document line;
    line.Parse(json.c_str(), json.size());
    if (line.HasParseError() || !line.IsObject()) return "";
    if (line.HasMember("user_property") && line["user_property"].IsString() && line.HasMember("value") &&
        line["value"].IsString()) {
        return std::string("user_property ") + line["user_property"].GetString() + "=" +
               line["value"].GetString();
    }
    if (!line.HasMember("event") || !line["event"].IsString() || !line.HasMember("params") ||
        !line["params"].IsObject()) {
        return "";
    }
    const std::string event = line["event"].GetString();
    std::string text = event;
    for (const auto& param : line["params"].GetObject()) {
        std::string key = param.name.GetString();
        if (key.size() > event.size() + 1 && key.compare(0, event.size(), event) == 0 &&
            key[event.size()] == '_') {
            key = key.substr(event.size() + 1);
        }
        text += " " + key + "=";
        if (param.value.IsString()) {
            text += param.value.GetString();
        } else if (param.value.IsInt64()) {
            text += std::to_string(param.value.GetInt64());
        } else if (param.value.IsNumber()) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", param.value.GetDouble());
            text += number;
        } else {
            text += "?";
        }
    }
    return text;
}

// The short forms of the reports among `text`'s lines; lines starting with `prefix` are taken
// with the prefix removed ("" for analytics.jsonl itself, "D/ANALYTICS: " for a run's output).
inline std::vector<std::string> shortReports(const std::string& text, const std::string& prefix = "") {
    std::vector<std::string> reports;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::string report = shortReport(line.substr(prefix.size()));
        if (!report.empty()) reports.push_back(report);
    }
    return reports;
}

// The whole file, empty when it cannot be read.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test_support
