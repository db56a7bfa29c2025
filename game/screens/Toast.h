// A short message over every screen that goes away by itself: what the desktop game shows where a
// phone would leave the game for another app (the store listing).
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace Toast {

// Seconds the message stays fully shown, between its fade in and its fade out.
constexpr float kShowSeconds = 2.2f;
// Seconds of the fade in and of the fade out.
constexpr float kFadeSeconds = 0.25f;
// The message's node name on the scene, and its z-order there: above the screens' UI (1000).
constexpr const char* kNodeName = "toast";
constexpr int kZOrder = 2000;

// Shows `text` in a small dark box near the bottom of the layer stack's scene (else the running
// scene); a message still showing gives way to the new one. The node removes itself when it has
// faded out. Null, with a log line, when there is no scene to show it on.
engine::Node* show(const std::string& text);

// The message showing now, or null.
engine::Node* current();
// The text of the message showing now, or empty.
std::string currentText();

}  // namespace Toast
