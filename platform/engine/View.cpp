/*
 * Fits a design measured in points into a frame measured in pixels. Construction, a new frame size
 * and a new design resolution each store their input and then run updateFit, which derives the
 * scales, viewport and visible area together, so the getters and convertToDesign read one
 * consistent result.
 */
#include "platform/engine/View.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace engine {

View* View::create(const std::string& title, const Size& frameSize) {
    View* view = new View(title, frameSize);
    view->autorelease();
    return view;
}

View::View(const std::string& title, const Size& frameSize)
    : _title(title), _frameSize(frameSize), _requestedDesignSize(frameSize) {
    updateFit();
}

void View::setFrameSize(const Size& frameSize) {
    _frameSize = frameSize;
    updateFit();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) {
        LOG_WARN("VIEW", "design resolution %gx%g is not positive; kept the previous one", width, height);
        return;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    updateFit();
}

void View::updateFit() {
    _designSize = _requestedDesignSize;
    // A side of zero or less would give a useless scale or a division by zero, so the fit falls
    // back to scale 1 with the whole design visible. convertToDesign can therefore divide by the
    // scales unchecked.
    if (_frameSize.width <= 0.0f || _frameSize.height <= 0.0f || _designSize.width <= 0.0f ||
        _designSize.height <= 0.0f) {
        _scaleX = _scaleY = 1.0f;
        _viewport = Rect(Vec2::ZERO, _frameSize);
        _visibleSize = _designSize;
        _visibleOrigin = Vec2::ZERO;
        return;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            break;
    }
    // The design in the middle of the frame: bars share what it leaves, and a design larger than
    // the frame loses as much on each side.
    float viewportWidth = _designSize.width * _scaleX;
    float viewportHeight = _designSize.height * _scaleY;
    // For a 1280x720 design in a 1920x1200 frame, show-all takes the smaller scale 1.5 and gets a
    // 1920x1080 viewport at y 60; no-border takes 1.667 and its viewport starts near x -106.7.
    _viewport = Rect((_frameSize.width - viewportWidth) * 0.5f, (_frameSize.height - viewportHeight) * 0.5f,
                     viewportWidth, viewportHeight);
    // What of the design the frame shows; a side within a hair of the design size is that size
    // (float division must not make a 720-point screen 719.99994 points high).
    auto shown = [](float design, float frame, float scale) {
        const float inFrame = frame / scale;
        return inFrame >= design * (1.0f - 1e-5f) ? design : inFrame;
    };
    _visibleSize = Size(shown(_designSize.width, _frameSize.width, _scaleX),
                        shown(_designSize.height, _frameSize.height, _scaleY));
    // In that no-border case 1920 / 1.667 shows 1152 of the 1280 points, so the visible origin is
    // x 64.
    _visibleOrigin = Vec2((_designSize.width - _visibleSize.width) * 0.5f,
                          (_designSize.height - _visibleSize.height) * 0.5f);
}

Size View::getVisibleSize() const {
    return _visibleSize;
}

Vec2 View::getVisibleOrigin() const {
    return _visibleOrigin;
}

Vec2 View::convertToDesign(const Vec2& windowPixels) const {
    // The viewport is measured from the bottom, so y is flipped first. In the show-all example
    // pixel y 60 is 1140 from the bottom, and (1140 - 60) / 1.5 = 720, the design's top edge.
    float fromBottom = _frameSize.height - windowPixels.y;
    return {(windowPixels.x - _viewport.origin.x) / _scaleX, (fromBottom - _viewport.origin.y) / _scaleY};
}

}  // namespace engine
