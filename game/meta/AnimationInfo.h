// The skeleton description of an actor: which skeleton and skin it shows, and which of the
// skeleton's bounding boxes become its hit boxes.
#pragma once

#include <string>
#include <vector>

struct AnimationInfo {
    std::string name;  // the skeleton
    std::string skin;
    bool multiDeath = false;            // several death animations (enemies only)
    std::vector<std::string> bounding;  // bounding-box attachments that become hit boxes, head first
};
