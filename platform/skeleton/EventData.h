// An event a skeleton file declares (a footstep, the moment an arrow leaves the bow), with the
// values its keys carry when they do not give their own.
#pragma once

#include <string>

namespace skeleton {

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

}  // namespace skeleton
