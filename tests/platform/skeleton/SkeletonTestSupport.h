// What the skeleton tests share: reading a skeleton from a text in the test, a log sink that keeps
// the lines, and a small jointed arm (shoulder, elbow, a hand box) most tests pose.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"

namespace skeletontest {

// Declared after a test's skeleton data, lets the nodes made from it go first when the test ends:
// a node tells its data when it goes, so the data must still be there.
struct NodesGoFirst {
    ~NodesGoFirst() { engine::AutoreleasePool::getInstance().clear(); }
};

// Reads a skeleton text with no atlas; a failure is a test failure that shows the loader's line.
inline std::unique_ptr<skeleton::SkeletonData> read(const std::string& json, float scale = 1.0f) {
    skeleton::SkeletonJson reader(nullptr, scale);
    auto data = reader.readJson(json, "test.json");
    EXPECT_TRUE(data) << reader.getError();
    return data;
}

// Keeps the warnings logged while it lives.
class LogCapture {
public:
    LogCapture() {
        _previous =
            engine::log::setSink([this](engine::log::Level, std::string_view tag, std::string_view line) {
                lines.push_back(std::string(tag) + ": " + std::string(line));
            });
    }
    ~LogCapture() { engine::log::setSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    engine::log::Sink _previous;
};

// Two 100-point bones end to end along +x: "upper" from the shoulder at the origin, "lower" from
// the elbow at (100, 0). The hand slot carries a 20 x 20 box at the end of the lower bone.
inline const char* kArm = R"({
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "length": 100},
    {"name": "lower", "parent": "upper", "x": 100, "length": 100}
  ],
  "slots": [
    {"name": "upper", "bone": "upper", "attachment": "upper"},
    {"name": "lower", "bone": "lower", "attachment": "lower", "color": "ff000080"},
    {"name": "hand", "bone": "lower", "attachment": "hand"}
  ],
  "skins": {
    "default": {
      "upper": {"upper": {"x": 50, "width": 100, "height": 20}},
      "lower": {"lower": {"x": 50, "width": 100, "height": 20}},
      "hand": {"hand": {"type": "box", "points": [[90, -10], [110, -10], [110, 10], [90, 10]]},
               "grip": {"type": "point", "x": 100, "rotation": 90}}
    }
  },
  "events": {"release": {"int": 3}},
  "animations": {
    "bend": {
      "duration": 1,
      "bones": {"lower": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "events": [{"time": 0.5, "name": "release"}]
    }
  }
})";

}  // namespace skeletontest
