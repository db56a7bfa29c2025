/*
 * Calls the function during construction without storing it, skipping an empty one.
 */
#include "game/app/GlobalInitFunction.h"

GlobalInitFunction::GlobalInitFunction(const std::function<void()>& function) {
    if (function) function();
}
