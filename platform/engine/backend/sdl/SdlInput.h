// Turns SDL input events into the engine's touches and keys: the mouse is one finger (id 0), SDL
// touch fingers are fingers 1 and up, Escape / Backspace / the Android back key are the back key.
// Window positions are turned into design points through the director's view.
#pragma once

#include <SDL.h>

#include <unordered_map>

namespace engine {

class SdlInput {
public:
    // True when the event was input and went to the director's event dispatcher.
    bool handle(const SDL_Event& event);
    // Ends every finger still down (the window lost focus or closes).
    void cancelAll();

private:
    int fingerId(SDL_FingerID finger, bool create);
    void touch(int id, float windowX, float windowY, int phase);

    bool _mouseDown = false;
    std::unordered_map<SDL_FingerID, int> _fingers;
    int _nextFinger = 1;
};

}  // namespace engine
