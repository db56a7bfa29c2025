/*
 * Loads skeletons as children of the owner and drives them as one stack, so layers of the same
 * actor move together. Skeletons arrive hidden through addSpine, and selectSpine has to pick one
 * before an animation is accepted, because the current skeleton decides whether a name is known.
 * Track calls then go to the whole stack, while callbacks are wrapped in listeners that check,
 * when they fire, that the component still exists and that their skeleton is the current one.
 */
#include "game/battle/component/SpineComponent.h"

#include <algorithm>

#include "game/app/SpineManager.h"
#include "platform/engine/Log.h"

namespace {

// Keeps the owner and the component alive across a callback that may remove them (a remove state
// takes the owner out of the scene while the skeleton runtime is still inside its update); the
// references go with the frame's autorelease drain, after the runtime is done.
class CallbackGuard {
public:
    // The owner is read once and kept, so the destructor lets go of the same node even if the
    // callback detaches the component.
    explicit CallbackGuard(SpineComponent* component) : _component(component), _owner(component->getOwner()) {
        _component->retain();
        if (_owner) _owner->retain();
    }
    ~CallbackGuard() {
        if (_owner) _owner->autorelease();
        _component->autorelease();
    }
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;

private:
    SpineComponent* _component;
    engine::Node* _owner;
};

}  // namespace

SpineComponent* SpineComponent::create() {
    return engine::createInitialised(new SpineComponent());
}

// Listeners hold this cell weakly and so never prolong the component's life.
SpineComponent::SpineComponent() : _alive(std::make_shared<SpineComponent*>(this)) {}

SpineComponent::~SpineComponent() {
    // Listeners already attached to entries may still fire after we are gone: they test this.
    *_alive = nullptr;
    // Pairs with the retain in addSpine; the owner's own reference to its child is separate.
    for (skeleton::SkeletonNode* node : _spines) node->release();
}

bool SpineComponent::hasAnimation(const std::string& name) {
    return _currentSpine != nullptr && _currentSpine->findAnimation(name) != nullptr;
}

bool SpineComponent::setAnimation(const std::string& name, bool loop, EventCallback onEvent,
                                  CompleteCallback onComplete) {
    return setTrackAnimation(0, name, loop, std::move(onEvent), std::move(onComplete), 1.0f);
}

void SpineComponent::clearTrack(int track) {
    for (skeleton::SkeletonNode* node : _spines) node->clearTrack(track);
}

bool SpineComponent::setTrackAnimation(int track, const std::string& name, bool loop, EventCallback onEvent,
                                       CompleteCallback onComplete, float timeScale) {
    // Only the current skeleton is asked: if it has "run" and another layer does not, the call
    // succeeds and that layer's track stays as it was.
    if (!hasAnimation(name)) return false;
    // Every stacked skeleton plays the animation; only the current one speaks, so each callback
    // fires once however many layers there are.
    for (skeleton::SkeletonNode* node : _spines) {
        if (node->findAnimation(name) == nullptr) continue;
        skeleton::TrackEntry* entry = node->setAnimation(track, name, loop);
        if (entry == nullptr) continue;
        if (timeScale != 1.0f) entry->setTimeScale(timeScale);
        std::weak_ptr<SpineComponent*> alive = _alive;
        if (onEvent) {
            // Copied, not moved, since the next skeleton in the loop needs the callback too. The
            // current skeleton is compared at firing time: with three layers and index 1 current,
            // three listeners fire and one passes; after selectSpine(2), it is layer 2's that
            // passes.
            auto listener = [alive, node, onEvent](skeleton::TrackEntry& e, const skeleton::Event& event) {
                auto self = alive.lock();
                if (!self || *self == nullptr || (*self)->_currentSpine != node) return;
                CallbackGuard guard(*self);
                onEvent(e, event);
            };
            static_assert(skeleton::TrackEntry::EventListener::fitsInside<decltype(listener)>(),
                          "the guarded callback is kept inside the entry");
            entry->setEventListener(std::move(listener));
        }
        if (onComplete) {
            auto listener = [alive, node, onComplete](skeleton::TrackEntry& e) {
                auto self = alive.lock();
                if (!self || *self == nullptr || (*self)->_currentSpine != node) return;
                CallbackGuard guard(*self);
                onComplete(e);
            };
            static_assert(skeleton::TrackEntry::EntryListener::fitsInside<decltype(listener)>(),
                          "the guarded callback is kept inside the entry");
            entry->setCompleteListener(std::move(listener));
        }
    }
    return true;
}

// Reaches only the skeletons present now; one added later is not moved here.
void SpineComponent::setPosition(const engine::Vec2& position) {
    for (skeleton::SkeletonNode* node : _spines) node->setPosition(position);
}

void SpineComponent::updateTrack(int track, const std::string& name, float timeScale) {
    for (skeleton::SkeletonNode* node : _spines) {
        skeleton::TrackEntry* entry = node->getCurrent(track);
        // The name test spares a track that has since moved on to another animation.
        if (entry != nullptr && entry->getAnimation().getName() == name) entry->setTimeScale(timeScale);
    }
}

skeleton::SkeletonNode* SpineComponent::addSpine(const std::string& name, int index) {
    if (getOwner() == nullptr) {
        LOG_WARN("SPINE", "skeleton '%s' asked for by a component without a node", name.c_str());
        return nullptr;
    }
    skeleton::SkeletonNode* node = SpineManager::_singleton->newAnim(name, 1.0f);
    if (node == nullptr) {
        LOG_WARN("SPINE", "skeleton '%s' does not load; the actor shows nothing for it", name.c_str());
        return nullptr;
    }
    getOwner()->addChild(node);
    node->update(0.0f);
    node->setVisible(false);
    node->retain();
    // With two skeletons, index 1 inserts between them, while -1, 2 or 5 append. Inserting shifts
    // later indices, but the current skeleton is held by pointer and stays the same.
    if (index < 0 || static_cast<size_t>(index) >= _spines.size()) {
        _spines.push_back(node);
    } else {
        _spines.insert(_spines.begin() + index, node);
    }
    return node;
}

void SpineComponent::selectSpine(int index) {
    // An empty stack rejects every index, so the current skeleton remains null.
    if (index < 0 || static_cast<size_t>(index) >= _spines.size()) {
        LOG_WARN("SPINE", "no skeleton %d of %zu to select; the current one stays", index, _spines.size());
        return;
    }
    // Only visibility and the current pointer change; tracks keep whatever they were playing.
    for (skeleton::SkeletonNode* node : _spines) node->setVisible(false);
    _currentSpine = _spines[static_cast<size_t>(index)];
    _currentSpine->setVisible(true);
}
