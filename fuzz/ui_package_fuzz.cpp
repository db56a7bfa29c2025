// Fuzzes the UI package reader and what is built from what it accepts: any bytes either read as a
// package or leave it empty (with one log line), and every component of an accepted package builds,
// attaches to a root, switches every controller page and runs its transitions without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIRoot.h"

namespace {

ui::UIRoot* root() {
    static ui::UIRoot* made = [] {
        fuzzsupport::quietLog();
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        ui::UIRoot* r = ui::UIRoot::create(scene);
        r->retain();
        return r;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ui::UIRoot* r = root();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto package = ui::UIPackage::loadFromText(text, fuzzsupport::scratchFolder(), "fuzz/package.json");
    for (const auto& entry : *package) {
        if (entry.second.type != ui::PackageItemType::Component) continue;
        ui::UIObject* built = package->createObject(entry.first);
        auto* component = built ? built->as<ui::UIComponent>() : nullptr;
        if (!component) std::abort();  // an accepted component always builds
        r->addChild(component);
        for (const auto& controller : component->getControllers()) {
            for (int page = 0; page < controller->getPageCount(); ++page) controller->setSelectedIndex(page);
        }
        for (const ui::TransitionDesc& desc : entry.second.component.transitions) {
            if (ui::Transition* transition = component->getTransition(desc.name)) transition->play(2, 0.0f);
        }
        r->touchBegan(0, {640, 360});
        r->touchMoved(0, {600, 300});
        r->touchEnded(0, {600, 300});
        engine::Director::getInstance()->runFrames(3);
        r->removeChildren();
    }
    engine::Director::getInstance()->runFrames(1);
    return 0;
}
