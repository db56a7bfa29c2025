/*
 * Turns analytics events and user properties into JSON, one object per line, and gathers the lines
 * in memory before appending them to a file. Each line is built in one reused buffer, then goes to
 * the debug log, to the observer if there is one, and to the pending buffer if a file is open.
 * Pending bytes reach the file at a size threshold, on flush, on close, or when another file is
 * opened. One mutex guards the buffers, the file and the observer; endLine and writePending expect
 * it to be held already.
 */
#include "platform/sdk/EventLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/engine/Log.h"

namespace sdk {
namespace {

// Room for the lines of a few battles, taken once when the log opens, so a report in a frame
// never grows the buffer.
constexpr size_t kPendingReserveBytes = 64 * 1024;
constexpr size_t kLineReserveBytes = 2 * 1024;

// Whether `text` is well-formed UTF-8 (texts a player typed may not be).
bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes; 0 marks a byte that cannot start
        // one. For the bytes C3 A9, C3 shifted right by 5 is 6, so the length is 2, and A9 passes
        // the check below because its top two bits are 10.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The second test catches a character cut off by the end of the text, before the loop
        // below would read past it.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

// The text with every byte outside ASCII replaced by '?' (only for a text that is not UTF-8).
std::string readable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
    return out;
}

}  // namespace

EventLog& EventLog::getInstance() {
    static EventLog instance;
    return instance;
}

EventLog::EventLog() : _writer(_line) {}

EventLog::~EventLog() {
    // Lines still pending at program exit are written here.
    close();
}

bool EventLog::open(const std::string& folder) {
    std::lock_guard<std::mutex> lock(_mutex);
    const std::string path = folder + kFileName;
    // Opening the same file again changes nothing, and its pending lines stay pending.
    if (_file && path == _path) return true;
    if (_file) {
        // Pending lines belong to the old file and must be written before it is closed, as the
        // buffer is cleared below.
        writePending();
        std::fclose(_file);
        _file = nullptr;
    }
    _pending.Clear();
    // Append mode keeps the lines of earlier runs.
    _file = std::fopen(path.c_str(), "ab");
    if (!_file) {
        LOG_WARN("ANALYTICS", "cannot open %s: %s", path.c_str(), std::strerror(errno));
        // After a failed open the log counts as closed, but an observer still receives its lines.
        _path.clear();
        return false;
    }
    _path = path;
    _pending.Reserve(kPendingReserveBytes);
    _pending.Clear();
    _line.Reserve(kLineReserveBytes);
    _line.Clear();
    return true;
}

bool EventLog::isOpen() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _file != nullptr;
}

void EventLog::logEvent(std::string_view sdk, std::string_view name, const Param* params, size_t count) {
    std::lock_guard<std::mutex> lock(_mutex);
    // With neither a file nor an observer the event is dropped before any JSON is built, so it
    // does not show in the debug log either.
    if (!_file && !_observer) return;
    _line.Clear();
    // A rapidjson writer holds one finished root value; without the reset it could not start a
    // second object.
    _writer.Reset(_line);
    _writer.StartObject();
    _writer.Key("sdk");
    _writer.String(sdk.data(), static_cast<rapidjson::SizeType>(sdk.size()));
    _writer.Key("event");
    _writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    _writer.Key("params");
    _writer.StartObject();
    // A count of 0 writes an empty params object and never touches the pointer, which may then be
    // null.
    for (size_t i = 0; i < count; ++i) {
        const Param& param = params[i];
        _writer.Key(param.key.data(), static_cast<rapidjson::SizeType>(param.key.size()));
        switch (param.type) {
            case Param::Type::Int:
                _writer.Int64(param.intValue);
                break;
            case Param::Type::Double:
                // JSON has no infinity or NaN: such a value goes as null, and the line stays valid.
                if (std::isfinite(param.doubleValue)) {
                    _writer.Double(param.doubleValue);
                } else {
                    _writer.Null();
                }
                break;
            case Param::Type::String:
                if (isUtf8(param.stringValue)) {
                    _writer.String(param.stringValue.data(),
                                   static_cast<rapidjson::SizeType>(param.stringValue.size()));
                } else {
                    _writer.String(readable(param.stringValue));
                }
                break;
        }
    }
    _writer.EndObject();
    _writer.EndObject();
    endLine();
}

// Gives a line such as {"sdk":"x","user_property":"level","value":"12"}. The key user_property in
// place of event tells the two kinds of line apart.
void EventLog::setUserProperty(std::string_view sdk, std::string_view name, std::string_view value) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_file && !_observer) return;
    _line.Clear();
    _writer.Reset(_line);
    _writer.StartObject();
    _writer.Key("sdk");
    _writer.String(sdk.data(), static_cast<rapidjson::SizeType>(sdk.size()));
    _writer.Key("user_property");
    _writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    _writer.Key("value");
    if (isUtf8(value)) {
        _writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    } else {
        _writer.String(readable(value));
    }
    _writer.EndObject();
    endLine();
}

void EventLog::endLine() {
    // The view points into _line, which the next event overwrites, so an observer that keeps the
    // text must copy it.
    const std::string_view line(_line.GetString(), _line.GetSize());
    if (engine::log::minLevel() <= engine::log::Level::Debug) {
        LOG_DEBUG("ANALYTICS", "%.*s", static_cast<int>(line.size()), line.data());
    }
    // The observer runs with the mutex held. It must not call back into this log, because the
    // mutex is not recursive and the call would block forever.
    if (_observer) _observer(line);
    if (!_file) return;
    // One byte more than the line is reserved, for the newline that ends it.
    char* to = _pending.Push(line.size() + 1);
    std::memcpy(to, line.data(), line.size());
    to[line.size()] = '\n';
    if (_pending.GetSize() >= kFlushThresholdBytes) writePending();
}

void EventLog::writePending() {
    if (!_file || _pending.GetSize() == 0) return;
    const size_t size = _pending.GetSize();
    // The flush hands the bytes to the system at once, so lines written here outlast a crash of
    // the game.
    if (std::fwrite(_pending.GetString(), 1, size, _file) != size || std::fflush(_file) != 0) {
        LOG_WARN("ANALYTICS", "cannot write %s: %s", _path.c_str(), std::strerror(errno));
    }
    // Cleared after a failed write too: those lines are lost, but a full disk cannot make the
    // buffer grow without end.
    _pending.Clear();
}

void EventLog::flush() {
    std::lock_guard<std::mutex> lock(_mutex);
    writePending();
}

void EventLog::close() {
    std::lock_guard<std::mutex> lock(_mutex);
    // A second close finds no file and returns, so the destructor may follow an explicit close.
    if (!_file) return;
    writePending();
    std::fclose(_file);
    _file = nullptr;
    _path.clear();
}

void EventLog::setObserver(std::function<void(std::string_view line)> observer) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Because the lock is held, the old observer is not running during the swap and gets no line
    // after it. An empty function turns observing off.
    _observer = std::move(observer);
}

}  // namespace sdk
