// The desktop stand-in of the advertising banner: a wooden strip along the bottom edge with the
// gold "AD" badge, a line of sample advert and a little target. Touches that begin on it go no
// further, as on a phone, where the banner lies over the game.
#pragma once

#include "platform/engine/Node.h"

class AdBannerStrip : public engine::Node {
public:
    // The strip's size (points); it sits centred on the bottom edge of the screen.
    static constexpr float kWidth = 760.0f;
    static constexpr float kHeight = 92.0f;

    // For a screen of `size` points. Autoreleased.
    static AdBannerStrip* create(const engine::Size& size);

private:
    bool initWithSize(const engine::Size& size);
};
