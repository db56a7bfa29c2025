// Reads a package index (JSON, see FORMAT.md) into a package's items and checks it whole: kinds,
// values, files, references between items, controllers and pages, transition targets, and that
// no component contains itself. The first fault stops the read with one message.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include <rapidjson/document.h>

#include "platform/engine/Geometry.h"

namespace ui {

class UIPackage;
struct ComponentDesc;
struct ObjectDesc;
struct PackageItem;
struct TransitionDesc;

class PackageReader {
public:
    // `folder` holds the package's files (ends with '/' or is empty).
    explicit PackageReader(std::string folder) : _folder(std::move(folder)) {}

    // False with error() set ("item 'X': child 'y': ..."); `out` is then left empty.
    bool read(const std::string& text, UIPackage& out);
    const std::string& error() const { return _error; }

private:
    using Value = rapidjson::Value;

    bool fail(const std::string& message);
    bool readItem(const std::string& name, const Value& value, PackageItem& item);
    bool readComponent(const Value& value, ComponentDesc& component);
    bool readChild(const Value& value, ObjectDesc& child);
    bool readPages(const Value& value, ObjectDesc& child);
    bool readTransition(const Value& value, TransitionDesc& transition);
    bool checkReferences(UIPackage& package);
    bool checkComponent(UIPackage& package, const std::string& name, ComponentDesc& component);
    bool checkNoCycle(const UIPackage& package, const std::string& name, std::vector<std::string>& path,
                      std::unordered_set<std::string>& acyclic);
    // A reference to an item of this package ("name" or "ui://Package/name") as a full URL.
    std::string fullURL(const std::string& reference) const;
    // False (with the reason) for a file path that leaves the assets; "ui://" addresses pass.
    bool insideContent(const std::string& path, const char* what);

    // Typed members: absent leaves `out` as it is; present with the wrong type fails.
    bool number(const Value& object, const char* key, float& out);
    bool number(const Value& object, const char* key, double& out);
    bool integer(const Value& object, const char* key, int& out);
    bool boolean(const Value& object, const char* key, bool& out);
    bool string(const Value& object, const char* key, std::string& out);
    bool pair(const Value& object, const char* key, float& a, float& b, bool* present = nullptr);
    bool color(const Value& object, const char* key, engine::Color4B& out);
    template <class Enum, size_t N>
    bool choice(const Value& object, const char* key, const std::pair<const char*, Enum> (&names)[N],
                Enum& out);

    std::string _folder;
    std::string _packageName;
    std::string _where;  // "item 'X': child 'y'", prefixed to messages
    std::string _error;
};

}  // namespace ui
