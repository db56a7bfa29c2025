#include "platform/engine/LayerColor.h"

#include "platform/engine/Director.h"

namespace engine {
LayerColor* LayerColor::create() {
    return createInitialised(new LayerColor());
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createInitialised(new LayerColor(), [&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createInitialised(new LayerColor(),
                             [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getDisplayedColor4B() const {
    const Color3B& c = getDisplayedColor();
    return {c.r, c.g, c.b, getDisplayedOpacity()};
}

}  // namespace engine
