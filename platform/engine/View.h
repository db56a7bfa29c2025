// The window (or headless surface) the game draws into: its frame size in pixels, its title, and
// how the design resolution in points maps onto it. Backends create one and give it to the director.
#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResolutionPolicy.h"

namespace engine {

class View : public Ref {
public:
    // `frameSize` in pixels; autoreleased. The design resolution starts equal to the frame size.
    static View* create(const std::string& title, const Size& frameSize);

    const std::string& getTitle() const { return _title; }
    // Pixels.
    const Size& getFrameSize() const { return _frameSize; }
    // Keeps the design resolution and policy and recomputes the fit.
    void setFrameSize(const Size& frameSize);
    bool isOpen() const { return _open; }
    void close() { _open = false; }

    // `width` and `height` in points. The design keeps its size under every policy (the game's
    // screens are drawn for it) and sits in the middle of the frame: fixed height scales it to
    // the frame's height and fixed width to its width, show-all as large as it shows whole and
    // no-border as small as it covers the frame (exact fit stretches it). A frame of another shape
    // shows black bars beside or above and below the design, or loses as much of it on each side.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size, points (the director's window size).
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // Pixels per point on each axis.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The part of the design that is on screen, points: all of it but what a frame of another
    // shape cuts off evenly on two sides.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Where the design lands in the frame, pixels from the bottom left (may exceed the frame). Its
    // drawing is clipped to it: what lies outside the design is never drawn.
    const Rect& getViewport() const { return _viewport; }

    // A window position in pixels (origin top left, as windows report the mouse) to design
    // points (origin bottom left), as touches are dispatched.
    Vec2 convertToDesign(const Vec2& windowPixels) const;

private:
    View(const std::string& title, const Size& frameSize);
    void updateFit();

    std::string _title;
    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Rect _viewport;
    Size _visibleSize;
    Vec2 _visibleOrigin;
    bool _open = true;
};

}  // namespace engine
