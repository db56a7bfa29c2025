#include "platform/ui/UIPackage.h"

#include <algorithm>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/ui/ObjectFactory.h"
#include "platform/ui/PackageItem.h"
#include "platform/ui/PackageReader.h"
#include "platform/ui/UIComponent.h"

namespace ui {

namespace {

constexpr const char* kScheme = "ui://";

// The loaded packages; the game keeps one at a time.
std::vector<std::unique_ptr<UIPackage>>& registry() {
    static std::vector<std::unique_ptr<UIPackage>> packages;
    return packages;
}

}  // namespace

UIPackage::UIPackage() = default;
UIPackage::~UIPackage() = default;

std::unique_ptr<UIPackage> UIPackage::loadFromText(const std::string& text, const std::string& folder,
                                                   const std::string& fileForLog) {
    auto package = std::make_unique<UIPackage>();
    PackageReader reader(folder);
    // The reader fills the package as it goes, so a failed read can leave some items behind;
    // dropping them means callers see all of a package or none of it.
    if (!reader.read(text, *package)) {
        LOG_WARN("UI", "%s: %s; the package is left empty", fileForLog.c_str(), reader.error().c_str());
        package->_items.clear();
    }
    return package;
}

UIPackage* UIPackage::addPackage(const std::string& path) {
    // A package that was missing or unreadable is registered too, so a repeated call returns the
    // same empty one without reading the file again until it is removed.
    for (const auto& package : registry()) {
        if (package->_path == path) return package.get();
    }
    std::string index = path + "/" + kIndexFile;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string full = files->fullPathForFilename(index);
    std::unique_ptr<UIPackage> package;
    if (full.empty()) {
        LOG_WARN("UI", "%s: the package file is missing; the package is left empty", index.c_str());
        package = std::make_unique<UIPackage>();
    } else {
        package = loadFromText(files->getStringFromFile(full),
                               full.substr(0, full.size() - std::string(kIndexFile).size()), index);
    }
    // An index that gave no name falls back to the last folder: "UI/MainScreen" becomes
    // "MainScreen". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    if (package->_name.empty()) package->_name = path.substr(path.find_last_of('/') + 1);
    package->_path = path;
    // A package of the same name loaded from elsewhere gives way to the new one.
    removePackage(package->_name);
    // Must follow the removal above, which matches by name and would otherwise drop the new
    // package as well.
    registry().push_back(std::move(package));
    // The local pointer is empty after the move. The address returned stays valid while the list
    // grows, since the list holds pointers, not packages.
    return registry().back().get();
}

void UIPackage::removePackage(const std::string& nameOrPath) {
    auto& packages = registry();
    packages.erase(std::remove_if(packages.begin(), packages.end(),
                                  [&](const std::unique_ptr<UIPackage>& p) {
                                      return p->_name == nameOrPath || p->_path == nameOrPath;
                                  }),
                   packages.end());
}

void UIPackage::removeAllPackages() {
    registry().clear();
}

UIPackage* UIPackage::getByName(const std::string& name) {
    for (const auto& package : registry()) {
        if (package->_name == name) return package.get();
    }
    return nullptr;
}

bool UIPackage::isURL(const std::string& text) {
    return text.rfind(kScheme, 0) == 0;
}

std::string UIPackage::makeURL(const std::string& package, const std::string& item) {
    return std::string(kScheme) + package + "/" + item;
}

bool UIPackage::splitURL(const std::string& url, std::string& package, std::string& item) {
    if (!isURL(url)) return false;
    size_t start = std::string(kScheme).size();
    size_t slash = url.find('/', start);
    if (slash == std::string::npos || slash == start || slash + 1 >= url.size()) return false;
    package = url.substr(start, slash - start);
    item = url.substr(slash + 1);
    return true;
}

const PackageItem* UIPackage::findItemByURL(const std::string& url) {
    std::string packageName, itemName;
    if (!splitURL(url, packageName, itemName)) return nullptr;
    UIPackage* package = getByName(packageName);
    return package ? package->getItem(itemName) : nullptr;
}

const PackageItem* UIPackage::getItemByURL(const std::string& url) {
    std::string packageName, itemName;
    // Split here only to log a malformed address differently from an unknown item; findItemByURL
    // splits it again.
    if (!splitURL(url, packageName, itemName)) {
        LOG_WARN("UI", "'%s' is not a \"ui://Package/item\" address", url.c_str());
        return nullptr;
    }
    const PackageItem* item = findItemByURL(url);
    if (!item)
        LOG_WARN("UI", "%s: no such item (package %s)", url.c_str(),
                 getByName(packageName) ? "loaded" : "not loaded");
    return item;
}

std::string UIPackage::getFilePathForURL(const std::string& url) {
    const PackageItem* item = getItemByURL(url);
    return item ? item->file : std::string();
}

UIObject* UIPackage::createObject(const std::string& package, const std::string& item) {
    UIPackage* found = getByName(package);
    if (!found) {
        LOG_WARN("UI", "no package '%s' is loaded to build '%s'", package.c_str(), item.c_str());
        return nullptr;
    }
    return found->createObject(item);
}

UIObject* UIPackage::createObjectFromURL(const std::string& url) {
    std::string packageName, itemName;
    if (!splitURL(url, packageName, itemName)) {
        LOG_WARN("UI", "'%s' is not a \"ui://Package/item\" address", url.c_str());
        return nullptr;
    }
    return createObject(packageName, itemName);
}

UIObject* UIPackage::createObject(const std::string& item) const {
    const PackageItem* found = getItem(item);
    // Images, sounds and fonts are items too, so the type is checked before the factory is asked
    // to build one.
    if (!found || found->type != PackageItemType::Component) {
        LOG_WARN("UI", "package '%s' has no component '%s'", _name.c_str(), item.c_str());
        return nullptr;
    }
    return ObjectFactory::buildComponent(*this, *found);
}

const PackageItem* UIPackage::getItem(const std::string& name) const {
    auto found = _items.find(name);
    return found == _items.end() ? nullptr : &found->second;
}

}  // namespace ui
