// The analytics and attribution stand-ins' one output: every event and user property as one JSON
// line in analytics.jsonl of the folder it is opened on. Lines are kept in memory and written in
// batches, so a battle that reports a kill in the middle of a frame never waits on the disk.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace sdk {

// One typed parameter of an event: the key and an integer, a floating-point number or a text. The
// views must outlive the call that takes the parameter.
struct Param {
    enum class Type { Int, Double, String };

    static Param ofInt(std::string_view key, int64_t value) { return Param{key, Type::Int, value, 0.0, {}}; }
    static Param ofDouble(std::string_view key, double value) {
        return Param{key, Type::Double, 0, value, {}};
    }
    static Param ofString(std::string_view key, std::string_view value) {
        return Param{key, Type::String, 0, 0.0, value};
    }
    static Param ofString(std::string_view key, const char* value) {
        return ofString(key, std::string_view(value));
    }
    static Param ofString(std::string_view key, const std::string& value) {
        return ofString(key, std::string_view(value));
    }
    // A temporary text would be gone before the parameter is written.
    static Param ofString(std::string_view key, std::string&& value) = delete;

    std::string_view key;
    Type type = Type::Int;
    int64_t intValue = 0;
    double doubleValue = 0.0;
    std::string_view stringValue;
};

class EventLog {
public:
    static EventLog& getInstance();

    // The log's file name inside the folder it is opened on.
    static constexpr const char* kFileName = "analytics.jsonl";
    // Lines waiting in memory past this many bytes are written at once (a long battle's reports).
    static constexpr size_t kFlushThresholdBytes = 48 * 1024;

    // Opens (appending) `folder` + kFileName; `folder` ends with '/'. Opening another folder first
    // writes and closes the current file. False, with one log line, when the file cannot be opened.
    bool open(const std::string& folder);
    bool isOpen() const;

    // One line {"sdk": sdk, "event": name, "params": {key: value, ...}} with the keys in the order
    // given; nothing when the log is not open.
    void logEvent(std::string_view sdk, std::string_view name, const Param* params, size_t count);
    // One line {"sdk": sdk, "user_property": name, "value": value}.
    void setUserProperty(std::string_view sdk, std::string_view name, std::string_view value);

    // Writes the waiting lines to the file now.
    void flush();
    // Writes what waits and closes the file (the end of the run).
    void close();

    // Every line as it is made, without its newline (tests); an empty function removes it.
    void setObserver(std::function<void(std::string_view line)> observer);

    ~EventLog();

private:
    EventLog();
    void endLine();
    void writePending();

    mutable std::mutex _mutex;
    std::FILE* _file = nullptr;
    std::string _path;
    rapidjson::StringBuffer _pending;  // whole lines, each ending with '\n'
    rapidjson::StringBuffer _line;     // the line being written
    rapidjson::Writer<rapidjson::StringBuffer> _writer;
    std::function<void(std::string_view)> _observer;
};

}  // namespace sdk
