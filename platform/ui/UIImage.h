// A picture stretched over the object's box: a package image item ("ui://Package/item" or the item's
// name in the object's own package) or an image file, tinted, drawn desaturated while grayed.
#pragma once

#include <string>

#include "platform/ui/UIObject.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace ui {

class UIImage : public UIObject {
public:
    static UIImage* create();
    ~UIImage() override;

    // A "ui://" image item or an image file path; empty shows nothing. A missing item or file is
    // logged once and shows nothing.
    void setSource(const std::string& urlOrPath);
    const std::string& getSource() const { return _source; }
    // The image file the source names (empty when none).
    const std::string& getFilePath() const { return _filePath; }
    void setColor(const engine::Color3B& tint);
    const engine::Color3B& getColor() const { return _tint; }
    // The part of the picture shown, as a fraction from the top (1: all of it); screens reveal
    // pictures by growing it.
    void setRevealFraction(float fraction);
    float getRevealFraction() const { return _reveal; }
    engine::Sprite* getSprite() const { return _sprite; }

protected:
    UIImage();
    void onSizeChanged() override;
    void onLookChanged() override;

private:
    void fit();

    std::string _source;
    std::string _filePath;
    engine::Color3B _tint;
    float _reveal = 1.0f;
    engine::Texture2D* _texture = nullptr;  // retained
    engine::Sprite* _sprite;                // child of the display node
};

}  // namespace ui
