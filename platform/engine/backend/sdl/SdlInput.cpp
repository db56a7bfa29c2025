/*
 * Each SDL event is sorted by type in handle, brought to frame pixels and passed to touch, where
 * the view turns the point into design points and the dispatcher receives it. The mouse gets its
 * frame pixels from the window's size, while fingers arrive as fractions and are multiplied up. A
 * button flag and a finger map remember what is down, so moves and releases without a press are
 * dropped; cancelAll ends whatever they still hold. Keys skip the geometry and are only
 * translated.
 */
#include "platform/engine/backend/sdl/SdlInput.h"

#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventKeyboard.h"
#include "platform/engine/View.h"

namespace engine {

namespace {

enum Phase { BEGAN, MOVED, ENDED, CANCELLED };

EventKeyboard::KeyCode keyFor(SDL_Keycode key) {
    using K = EventKeyboard::KeyCode;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return K::KEY_BACK;
        case SDLK_RETURN:
            return K::KEY_ENTER;
        case SDLK_SPACE:
            return K::KEY_SPACE;
        case SDLK_TAB:
            return K::KEY_TAB;
        case SDLK_LEFT:
            return K::KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return K::KEY_RIGHT_ARROW;
        case SDLK_UP:
            return K::KEY_UP_ARROW;
        case SDLK_DOWN:
            return K::KEY_DOWN_ARROW;
        case SDLK_MENU:
            return K::KEY_MENU;
        default:
            break;
    }
    // The letter, digit and function key codes run without gaps in SDL, so an offset is enough:
    // SDLK_c lies 2 past SDLK_a and becomes KEY_A + 2. This needs the engine's constants in the
    // same order.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<K>(static_cast<int>(K::KEY_A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<K>(static_cast<int>(K::KEY_0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<K>(static_cast<int>(K::KEY_F1) + (key - SDLK_F1));
    return K::KEY_NONE;
}

}  // namespace

// Numbers count up and are not reused, so a finger lifted and pressed again gets a new one. Only a
// press passes `create`; a move or release of an unknown finger gets -1, which handle drops.
int SdlInput::fingerId(SDL_FingerID finger, bool create) {
    auto found = _fingers.find(finger);
    if (found != _fingers.end()) return found->second;
    if (!create) return -1;
    int id = _nextFinger++;
    _fingers.emplace(finger, id);
    return id;
}

Vec2 SdlInput::windowToFrame(const Vec2& windowPoint, const Size& windowSize, const Size& frameSize) {
    if (windowSize.width <= 0.0f || windowSize.height <= 0.0f || frameSize.width <= 0.0f ||
        frameSize.height <= 0.0f)
        return windowPoint;
    // In an 800x600 window showing a 1600x1200 frame, (100, 50) becomes (200, 100).
    return Vec2(windowPoint.x * frameSize.width / windowSize.width,
                windowPoint.y * frameSize.height / windowSize.height);
}

void SdlInput::mouse(Uint32 windowId, int x, int y, int phase) {
    Vec2 at(static_cast<float>(x), static_cast<float>(y));
    View* view = Director::getInstance()->getView();
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // Without a view or a window of that id, the position goes on unscaled.
    if (view && window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        at = windowToFrame(at, Size(static_cast<float>(w), static_cast<float>(h)), view->getFrameSize());
    }
    touch(0, at.x, at.y, phase);
}

void SdlInput::touch(int id, float frameX, float frameY, int phase) {
    Director* director = Director::getInstance();
    View* view = director->getView();
    Vec2 point = view ? view->convertToDesign(Vec2(frameX, frameY)) : Vec2(frameX, frameY);
    EventDispatcher* events = director->getEventDispatcher();
    switch (phase) {
        case BEGAN:
            events->dispatchTouchBegan(id, point);
            break;
        case MOVED:
            events->dispatchTouchMoved(id, point);
            break;
        case ENDED:
            events->dispatchTouchEnded(id, point);
            break;
        default:
            events->dispatchTouchCancelled(id, point);
            break;
    }
}

bool SdlInput::handle(const SDL_Event& event) {
    View* view = Director::getInstance()->getView();
    Size frame = view ? view->getFrameSize() : Size(1, 1);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; taking them would deliver
            // one touch twice, as finger 0 and under its own number.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            _mouseDown = true;
            mouse(event.button.windowID, event.button.x, event.button.y, BEGAN);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return false;
            mouse(event.motion.windowID, event.motion.x, event.motion.y, MOVED);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !_mouseDown)
                return false;
            _mouseDown = false;
            mouse(event.button.windowID, event.button.x, event.button.y, ENDED);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            float x = event.tfinger.x * frame.width, y = event.tfinger.y * frame.height;
            int id = fingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return false;
            // The number is already in `id`, so the entry can go before the end is dispatched.
            if (event.type == SDL_FINGERUP) _fingers.erase(event.tfinger.fingerId);
            touch(id, x, y,
                  event.type == SDL_FINGERDOWN ? BEGAN
                  : event.type == SDL_FINGERUP ? ENDED
                                               : MOVED);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated downs; only the first reaches the dispatcher.
            if (event.key.repeat) return false;
            EventKeyboard::KeyCode code = keyFor(event.key.keysym.sym);
            if (code == EventKeyboard::KeyCode::KEY_NONE) return false;
            Director::getInstance()->getEventDispatcher()->dispatchKey(code, event.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

void SdlInput::cancelAll() {
    if (_mouseDown) {
        _mouseDown = false;
        touch(0, 0, 0, CANCELLED);
    }
    // The numbers are copied and the map emptied first, so a handler that comes back into this
    // object while the cancels go out cannot disturb the loop.
    std::vector<int> ids;
    for (auto& entry : _fingers) ids.push_back(entry.second);
    _fingers.clear();
    for (int id : ids) touch(id, 0, 0, CANCELLED);
}

}  // namespace engine
