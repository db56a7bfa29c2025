// The toolkit's few process-wide settings: the click sound every button plays unless it has its own,
// the volume scale of button sounds, and font families registered by name with their TTF files.
#pragma once

#include <string>

namespace ui {

class UISettings {
public:
    // A "ui://Package/item" sound item or a sound file path; empty plays nothing, and so does an
    // item whose package is not loaded at the time of the click (quietly: one package at a time).
    static void setButtonSound(const std::string& urlOrPath);
    static const std::string& getButtonSound();
    // Multiplies every button sound's volume; 0..1.
    static void setButtonSoundVolume(float scale);
    static float getButtonSoundVolume();

    // Maps a family name ("Baloo Bhai") to a TTF path found through the engine's file search.
    static void registerFont(const std::string& family, const std::string& ttfPath);
    // The TTF path of a registered family; otherwise the name itself (a text may name a file).
    static std::string fontPathFor(const std::string& familyOrPath);

    // The TTF of texts that name no font (default "fonts/Lato-Regular.ttf").
    static void setDefaultFont(const std::string& ttfPath);
    static const std::string& getDefaultFont();
    // The TTF file of a text's font: a registered family, a "ui://" font item, a path, or the
    // default font for an empty name.
    static std::string resolveFont(const std::string& font);

    // Plays a button sound (item or path) at `volume` times the button volume scale.
    static void playButtonSound(const std::string& urlOrPath, float volume);

    // Back to no sound, volume 1, no fonts and the default font (tests).
    static void reset();
};

}  // namespace ui
