/*
 * Resets, sets and reads the play head of one entry, storing plain seconds that are folded into
 * the animation's length only when they are read.
 */
#include "platform/skeleton/TrackEntry.h"

#include <cassert>
#include <cmath>

namespace skeleton {

void TrackEntry::restart(const Animation& animation, int track, bool loop) {
    _animation = &animation;
    _track = track;
    _loop = loop;
    _ended = false;
    _completedOnce = false;
    _timeScale = 1.0f;
    _trackTime = 0.0f;
    _onEvent = nullptr;
    _onComplete = nullptr;
    _onEnd = nullptr;
}

void TrackEntry::setTimeScale(float timeScale) {
    assert(timeScale >= 0.0f && "a play head does not run backwards");
    _timeScale = timeScale;
}

void TrackEntry::setTrackTime(float seconds) {
    assert(seconds >= 0.0f && "a play head does not start before the animation");
    _trackTime = seconds;
}

float TrackEntry::getAnimationTime() const {
    const float duration = _animation->getDuration();
    // Also keeps fmod from a zero divisor, which would give NaN.
    if (duration <= 0.0f) return 0.0f;
    if (!_loop) return _trackTime < duration ? _trackTime : duration;
    // With a duration of 2, a track time of 5 gives 1.
    return std::fmod(_trackTime, duration);
}

}  // namespace skeleton
