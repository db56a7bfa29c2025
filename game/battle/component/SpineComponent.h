// The actor's skeletons: a stack of skeleton nodes (body, equipment layers...) that all play the
// same animations, one of them current; only the current one's events and completions are passed
// on. The family base of PlayerAnimation and EnemyAnimation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/component/BaseComponent.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/SmallFunction.h"
#include "platform/skeleton/Event.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/TrackEntry.h"

class SpineComponent : public BaseComponent {
public:
    static constexpr const char* kName = "SpineComponent";
    // Room for a caller's captures: the component's own guard around them must still fit a skeleton
    // listener, so that setting an animation allocates nothing.
    static constexpr std::size_t kCallbackCapacity = 48;
    using EventCallback =
        engine::SmallFunction<void(skeleton::TrackEntry& entry, const skeleton::Event& event),
                              kCallbackCapacity>;
    using CompleteCallback = engine::SmallFunction<void(skeleton::TrackEntry& entry), kCallbackCapacity>;

    static SpineComponent* create();
    SpineComponent();
    ~SpineComponent() override;

    // The current skeleton exists and has that animation.
    virtual bool hasAnimation(const std::string& name);
    // setTrackAnimation(0, name, loop, onEvent, onComplete, 1).
    virtual bool setAnimation(const std::string& name, bool loop, EventCallback onEvent = nullptr,
                              CompleteCallback onComplete = nullptr);
    // Clears the track on every skeleton.
    virtual void clearTrack(int track);
    // False when the current skeleton lacks the animation; else starts it on every skeleton that has
    // it, with the callbacks (called for the current skeleton only) and speed (1 = normal).
    virtual bool setTrackAnimation(int track, const std::string& name, bool loop,
                                   EventCallback onEvent = nullptr, CompleteCallback onComplete = nullptr,
                                   float timeScale = 1.0f);
    // Moves every skeleton (points, in the owner's space).
    virtual void setPosition(const engine::Vec2& position);
    // Sets the speed of each skeleton's entry on `track` that plays exactly `name`.
    virtual void updateTrack(int track, const std::string& name, float timeScale);
    // A new skeleton from the skeleton cache at scale 1, added to the owner, posed once and hidden,
    // inserted at `index` (appended when < 0). Null (one log line) when it does not load or there is
    // no owner.
    virtual skeleton::SkeletonNode* addSpine(const std::string& name, int index = -1);
    // Hides every skeleton, then makes the one at `index` current and shows it. An index out of
    // range logs one line and changes nothing.
    virtual void selectSpine(int index);

    skeleton::SkeletonNode* getCurrentSpine() const { return _currentSpine; }
    const std::vector<skeleton::SkeletonNode*>& getSpines() const { return _spines; }

protected:
    skeleton::SkeletonNode* _currentSpine = nullptr;  // one of _spines, or null
    // Retained here too, so a skeleton removed from the owner by other code never dangles.
    std::vector<skeleton::SkeletonNode*> _spines;

private:
    // Points at this component until it is destroyed: listeners left on skeleton entries check it.
    std::shared_ptr<SpineComponent*> _alive;
};
