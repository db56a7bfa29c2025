// Shows whatever a "ui://Package/item" URL names inside the object's box: an image item scaled to
// fit (keeping its shape, centred), or a component item built and stretched to the box. Buttons
// show their icon through a loader child.
#pragma once

#include <string>

#include "platform/ui/UIObject.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace ui {

class UIComponent;

class UILoader : public UIObject {
public:
    static UILoader* create();
    ~UILoader() override;

    // Empty clears it. An unknown item is logged once and shows nothing.
    void setUrl(const std::string& url);
    const std::string& getUrl() const { return _url; }
    void setIcon(const std::string& url) override { setUrl(url); }
    std::string getIcon() const override { return _url; }
    // The image file shown (empty when none or when a component is shown).
    const std::string& getFilePath() const { return _filePath; }
    // The component shown, when the URL names one.
    UIComponent* getContent() const { return _content; }

protected:
    UILoader();
    void onSizeChanged() override;
    void onLookChanged() override;

private:
    void fit();
    void clearContent();

    std::string _url;
    std::string _filePath;
    engine::Texture2D* _texture = nullptr;  // retained
    engine::Sprite* _sprite;                // child of the display node
    UIComponent* _content = nullptr;        // retained; its node is a child of the display node
};

}  // namespace ui
