// One animation playing on one track of an animation state: its play head, loop flag, speed and
// listeners. An entry pointer stays valid until the entry ends (replaced or cleared) and the state
// has finished the update it ended in; after that the state may reuse the entry for a later play.
#pragma once

#include "platform/engine/SmallFunction.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Event.h"

namespace skeleton {

class TrackEntry {
public:
    // Room for what a listener captures without an allocation (a battle sets listeners on every
    // change of an actor's state).
    static constexpr std::size_t kListenerCapacity = 112;
    using EventListener =
        engine::SmallFunction<void(TrackEntry& entry, const Event& event), kListenerCapacity>;
    using EntryListener = engine::SmallFunction<void(TrackEntry& entry), kListenerCapacity>;

    TrackEntry(const Animation& animation, int track, bool loop)
        : _animation(&animation), _track(track), _loop(loop) {}

    const Animation& getAnimation() const { return *_animation; }
    int getTrackIndex() const { return _track; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }

    // Speed of the play head (0 holds it: the pose is then set by setTrackTime). Not negative.
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale);

    // Seconds the play head has run since the entry started (grows past the duration when looping).
    float getTrackTime() const { return _trackTime; }
    // Moves the play head without passing anything on the way: no event or completion fires for
    // the skipped stretch. Not negative.
    void setTrackTime(float seconds);
    // Where the play head is within the animation: wrapped when looping, held at the end otherwise.
    float getAnimationTime() const;
    // A non-looping entry whose play head has reached the end.
    bool isComplete() const { return !_loop && _trackTime >= _animation->getDuration(); }
    bool hasEnded() const { return _ended; }

    // An event key passed by the play head; each time the head passes it, once.
    void setEventListener(EventListener listener) { _onEvent = std::move(listener); }
    // The end of the animation reached: once per loop when looping, once otherwise.
    void setCompleteListener(EntryListener listener) { _onComplete = std::move(listener); }
    // The entry replaced or cleared; called once, after which it plays no more.
    void setEndListener(EntryListener listener) { _onEnd = std::move(listener); }

private:
    friend class AnimationState;
    // The entry as new for another play (the animation state reuses ended entries).
    void restart(const Animation& animation, int track, bool loop);

    const Animation* _animation;
    int _track;
    bool _loop;
    bool _ended = false;
    bool _completedOnce = false;  // a zero-length animation completes once, not every frame
    float _timeScale = 1.0f;
    float _trackTime = 0.0f;
    EventListener _onEvent;
    EntryListener _onComplete;
    EntryListener _onEnd;
};

}  // namespace skeleton
