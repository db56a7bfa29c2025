/*
 * Records the living application object for getInstance: the constructor sets the pointer, and the
 * destructor clears it if it still names that object.
 */
#include "platform/engine/Application.h"

#include <cassert>

namespace engine {
namespace {
Application* s_instance = nullptr;
}

Application::Application() {
    assert(s_instance == nullptr && "one application object per process");
    s_instance = this;
}

Application::~Application() {
    if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() {
    return s_instance;
}

}  // namespace engine
