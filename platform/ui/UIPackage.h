// UI packages: a named set of items (components, images, sounds, fonts) read from
// "<path>/package.json" (see FORMAT.md), addressed as "ui://Package/item", and the objects built
// from their components. A package that does not read logs one line naming the file and the
// item and stays empty; nothing built from content crashes.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/PackageItem.h"

namespace ui {

class UIObject;

class UIPackage {
public:
    static constexpr const char* kIndexFile = "package.json";

    // Loads the package in the folder `path` ("UI/MainScreen", found through the file search; an
    // absolute folder as it is). The package already loaded from that path is returned as it is.
    // Never null: a package that does not read is empty.
    static UIPackage* addPackage(const std::string& path);
    // By the package's name or the path it was loaded from. Objects built from it stay usable.
    static void removePackage(const std::string& nameOrPath);
    static void removeAllPackages();
    static UIPackage* getByName(const std::string& name);

    // A package read from JSON text; `folder` is where its files are, `fileForLog` names it in the
    // log line. Not registered (tests and fuzzing).
    static std::unique_ptr<UIPackage> loadFromText(const std::string& text, const std::string& folder,
                                                   const std::string& fileForLog);

    // --- URLs: "ui://Package/item" -------------------------------------------------------------
    static bool isURL(const std::string& text);
    static std::string makeURL(const std::string& package, const std::string& item);
    // False when `url` is not of the form above.
    static bool splitURL(const std::string& url, std::string& package, std::string& item);
    // The item a URL names in a loaded package; null (logged) when there is none.
    static const PackageItem* getItemByURL(const std::string& url);
    // The same without a word when there is none (a URL that may name a package not loaded now).
    static const PackageItem* findItemByURL(const std::string& url);
    // The file of an image, sound or font item; empty (logged) when there is none.
    static std::string getFilePathForURL(const std::string& url);

    // --- Objects (autoreleased; null, logged, when the item is not a component) --------------------
    static UIObject* createObject(const std::string& package, const std::string& item);
    static UIObject* createObjectFromURL(const std::string& url);
    UIObject* createObject(const std::string& item) const;

    const std::string& getName() const { return _name; }
    const std::string& getPath() const { return _path; }
    bool isEmpty() const { return _items.empty(); }
    size_t getItemCount() const { return _items.size(); }
    // Null when the package has no such item.
    const PackageItem* getItem(const std::string& name) const;
    // Every item by name, in no particular order.
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    UIPackage();
    ~UIPackage();

private:
    friend class PackageReader;

    std::string _name;
    std::string _path;
    std::unordered_map<std::string, PackageItem> _items;
};

}  // namespace ui
