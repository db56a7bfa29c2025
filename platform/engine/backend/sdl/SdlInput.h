// Turns SDL input events into the engine's touches and keys: the mouse is one finger (id 0), SDL
// touch fingers are fingers 1 and up, Escape / Backspace / the Android back key are the back key.
// Window positions are turned into frame pixels (a window may count its mouse in screen points
// while its frame has more pixels), then into design points through the director's view.
#pragma once

#include <SDL.h>

#include <unordered_map>

#include "platform/engine/Geometry.h"

namespace engine {

class SdlInput {
public:
    // True when the event was input and went to the director's event dispatcher.
    bool handle(const SDL_Event& event);
    // Ends every finger still down (the window lost focus or closes).
    void cancelAll();

    // A mouse position in the window's own units (from its top left) as frame pixels: the window
    // `windowSize` units across shows a frame of `frameSize` pixels. Unchanged without sizes.
    static Vec2 windowToFrame(const Vec2& windowPoint, const Size& windowSize, const Size& frameSize);

private:
    int fingerId(SDL_FingerID finger, bool create);
    // `frameX`, `frameY`: pixels from the frame's top left.
    void touch(int id, float frameX, float frameY, int phase);
    // The mouse (finger 0) at a position of its event's window.
    void mouse(Uint32 windowId, int x, int y, int phase);

    bool _mouseDown = false;
    std::unordered_map<SDL_FingerID, int> _fingers;
    int _nextFinger = 1;
};

}  // namespace engine
