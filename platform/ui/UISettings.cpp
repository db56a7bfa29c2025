/*
 * Keeps the toolkit's sound and font settings in one shared object that the setters change and the
 * getters read. resolveFont turns a text's font name into a file path, and playButtonSound turns a
 * sound name into a file and plays it at the scaled volume; both look up package URLs at the time
 * of the call.
 */
#include "platform/ui/UISettings.h"

#include <unordered_map>

#include "platform/engine/AudioEngine.h"
#include "platform/ui/PackageItem.h"
#include "platform/ui/UIPackage.h"

namespace ui {

namespace {

struct Settings {
    std::string buttonSound;
    float buttonVolume = 1.0f;
    std::unordered_map<std::string, std::string> fonts;
    std::string defaultFont = "fonts/Lato-Regular.ttf";
};

// Built on first use, so a caller running during static initialisation also finds the defaults in
// place.
Settings& settings() {
    static Settings instance;
    return instance;
}

}  // namespace

void UISettings::setButtonSound(const std::string& urlOrPath) {
    settings().buttonSound = urlOrPath;
}

const std::string& UISettings::getButtonSound() {
    return settings().buttonSound;
}

void UISettings::setButtonSoundVolume(float scale) {
    // Clamped: 1.5 is stored as 1, and -0.2 as 0.
    settings().buttonVolume = scale < 0.0f ? 0.0f : (scale > 1.0f ? 1.0f : scale);
}

float UISettings::getButtonSoundVolume() {
    return settings().buttonVolume;
}

void UISettings::registerFont(const std::string& family, const std::string& ttfPath) {
    settings().fonts[family] = ttfPath;
}

std::string UISettings::fontPathFor(const std::string& familyOrPath) {
    auto found = settings().fonts.find(familyOrPath);
    return found != settings().fonts.end() ? found->second : familyOrPath;
}

void UISettings::setDefaultFont(const std::string& ttfPath) {
    settings().defaultFont = ttfPath;
}

const std::string& UISettings::getDefaultFont() {
    return settings().defaultFont;
}

// A name that is neither empty, a URL nor a registered family comes back unchanged, as a path.
std::string UISettings::resolveFont(const std::string& font) {
    if (font.empty()) return settings().defaultFont;
    if (UIPackage::isURL(font)) return UIPackage::getFilePathForURL(font);
    return fontPathFor(font);
}

void UISettings::playButtonSound(const std::string& urlOrPath, float volume) {
    if (urlOrPath.empty()) return;
    float scaled = volume * settings().buttonVolume;
    // Volume 0.8 at scale 0.5 plays at 0.4; a product of zero returns before the package lookup.
    if (scaled <= 0.0f) return;
    std::string path = urlOrPath;
    if (UIPackage::isURL(urlOrPath)) {
        // The sound's package may not be the one loaded now (one package at a time): such a click
        // is silent, and says nothing every time.
        const PackageItem* item = UIPackage::findItemByURL(urlOrPath);
        path = item ? item->file : std::string();
    }
    if (path.empty()) return;
    engine::AudioEngine::play2d(path, false, scaled);
}

void UISettings::reset() {
    settings() = Settings();
}

}  // namespace ui
