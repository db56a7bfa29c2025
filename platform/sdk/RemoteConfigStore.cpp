/*
 * Answers configuration lookups from two maps of texts: the active values, read from the file an
 * earlier run wrote, and the defaults registered in code. start() installs the active map first
 * and then rewrites the fetched file from the remote one, so a changed remote value shows one
 * start later. parseValues and serialise are the two directions of that file's format. One mutex
 * guards both maps, and the file work happens outside it.
 */
#include "platform/sdk/RemoteConfigStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace sdk {
namespace {

// The values of a JSON object as texts, as the remote service hands every value; false when the
// text is not a JSON object. Values that are neither booleans, numbers nor texts are skipped.
bool parseValues(const std::string& text, std::map<std::string, std::string>& values) {
    rapidjson::Document document;
    // Parsing ends with the first complete JSON value, so text after the closing brace is not an
    // error.
    document.Parse<rapidjson::kParseStopWhenDoneFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) return false;
    // Cleared only once the text has proved to be an object, so a failed parse leaves the caller's
    // map as it was.
    values.clear();
    for (const auto& member : document.GetObject()) {
        const rapidjson::Value& value = member.value;
        std::string textValue;
        if (value.IsBool()) {
            textValue = value.GetBool() ? "true" : "false";
        } else if (value.IsString()) {
            // Integers are tested before general numbers because IsNumber() holds for them too: 5
            // becomes "5", while 5.0 goes through the writer and becomes "5.0".
            textValue.assign(value.GetString(), value.GetStringLength());
        } else if (value.IsInt64()) {
            textValue = std::to_string(value.GetInt64());
        } else if (value.IsNumber()) {
            rapidjson::StringBuffer number;
            rapidjson::Writer<rapidjson::StringBuffer> writer(number);
            writer.Double(value.GetDouble());
            textValue = number.GetString();
        } else {
            // A null, list or nested object gets no entry, so getValue falls through to the key's
            // default.
            continue;
        }
        values[std::string(member.name.GetString(), member.name.GetStringLength())] = textValue;
    }
    return true;
}

// Every value goes out as a JSON text, even "true" or "5", so reading the file back through
// parseValues gives the same texts.
std::string serialise(const std::map<std::string, std::string>& values) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value);
    }
    writer.EndObject();
    return std::string(out.GetString(), out.GetSize());
}

}  // namespace

RemoteConfigStore& RemoteConfigStore::getInstance() {
    static RemoteConfigStore instance;
    return instance;
}

void RemoteConfigStore::start(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fetchedPath = folder + kFetchedFileName;
    const std::string remotePath = folder + kRemoteFileName;

    // Must be read before the fetch below overwrites the same file.
    std::map<std::string, std::string> active;
    if (files->isFileExist(fetchedPath) && !parseValues(files->getStringFromFile(fetchedPath), active)) {
        LOG_WARN("REMOTE", "%s: not a JSON object; the defaults answer", fetchedPath.c_str());
        active.clear();
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _active = std::move(active);
    }

    // The fetch: no remote file is a remote with no values; a broken one is a fetch that failed.
    std::map<std::string, std::string> fetched;
    if (files->isFileExist(remotePath) && !parseValues(files->getStringFromFile(remotePath), fetched)) {
        LOG_WARN("REMOTE", "%s: not a JSON object; the values fetched before stay", remotePath.c_str());
        return;
    }
    // With no remote file this writes an empty object, so the next start runs on defaults alone.
    files->writeStringToFile(serialise(fetched), fetchedPath);
}

void RemoteConfigStore::setDefault(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    _defaults[key] = value;
}

// `value` is left untouched when the answer is false. An active value that is an empty text still
// wins over the default.
bool RemoteConfigStore::getValue(const std::string& key, std::string& value) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto active = _active.find(key);
    if (active != _active.end()) {
        value = active->second;
        return true;
    }
    auto fallback = _defaults.find(key);
    if (fallback == _defaults.end()) return false;
    value = fallback->second;
    return true;
}

void RemoteConfigStore::resetForTesting() {
    std::lock_guard<std::mutex> lock(_mutex);
    _active.clear();
    _defaults.clear();
}

// The whole text must match: "TRUE" is true, but "1.0" or " yes" with a space is false.
bool remoteValueIsTrue(const std::string& value) {
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

}  // namespace sdk
