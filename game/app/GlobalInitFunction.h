// A static object whose constructor runs a function while the library loads; used to register
// boss builders and stage-object handlers by name before start-up.
#pragma once

#include <functional>

class GlobalInitFunction {
public:
    explicit GlobalInitFunction(const std::function<void()>& function);
};
