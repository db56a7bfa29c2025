/*
 * Plays keyframed tracks on a component and its children from a clock driven by the owner's
 * display node. play() sets the clock, below zero for a delay, looks up the targets and schedules
 * advance(). That counts runs and passes the time to applyAt(), which interpolates each track and
 * lets apply() set the property. The natural end and stop() both go through finish(), which takes
 * the schedule off again.
 */
#include "platform/ui/Transition.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/ui/UIComponent.h"

namespace ui {

Transition::Transition(UIComponent* owner, std::string name)
    : _owner(owner), _name(std::move(name)), _scheduleKey("ui.transition." + _name) {}

Transition::~Transition() {
    // The scheduled function captures `this`, so it must go before the object does; the owner's
    // display node has to be alive here.
    if (_playing) _owner->getDisplayNode()->unschedule(_scheduleKey);
}

void Transition::addTrack(const std::string& target, TransitionProperty property,
                          std::vector<TransitionKey> keys) {
    // A stable sort keeps keys of equal time in the order given. applyAt() takes the last of them,
    // so two keys at one time make a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TransitionKey& x, const TransitionKey& y) { return x.time < y.time; });
    if (!keys.empty()) _duration = std::max(_duration, keys.back().time);
    Track track;
    track.targetName = target;
    track.property = property;
    track.keys = std::move(keys);
    _tracks.push_back(std::move(track));
}

void Transition::play(std::function<void()> onComplete) {
    play(1, 0.0f, std::move(onComplete));
}

void Transition::play(int times, float delaySeconds, std::function<void()> onComplete) {
    // Zero runs changes nothing, not even a transition that is already playing.
    if (times == 0) return;
    _onComplete = std::move(onComplete);
    _runsLeft = times < 0 ? kForever : times;
    _time = -std::max(0.0f, delaySeconds);
    resolveTargets();
    // When already playing, the schedule stays and only the clock, run count and callback are
    // replaced.
    if (!_playing) {
        _playing = true;
        _owner->getDisplayNode()->schedule([this](float dt) { advance(dt); }, _scheduleKey);
    }
    // Without a delay the starting values show at once instead of at the next frame.
    if (_time >= 0.0f) applyAt(0.0f);
}

void Transition::stop(bool setToEnd, bool callComplete) {
    if (!_playing) return;
    if (setToEnd) applyAt(_duration);
    finish(callComplete);
}

void Transition::setAutoPlay(bool autoPlay, int times, float delaySeconds) {
    _autoPlay = autoPlay;
    if (autoPlay) {
        play(times, delaySeconds);
    } else if (_playing) {
        finish(false);
    }
}

void Transition::advance(float dt) {
    if (!_playing) return;
    bool wasDelayed = _time < 0.0f;
    _time += dt;
    if (_time < 0.0f) return;
    if (wasDelayed) applyAt(0.0f);  // the first run starts where its keys start
    // One long frame may cover several runs, and the remainder carries over so loops do not drift.
    // With a duration of 0.5, 3 runs left and _time at 1.2, two runs are used up and the third
    // stands at 0.2.
    while (_time >= _duration) {
        if (_runsLeft != kForever && --_runsLeft <= 0) {
            applyAt(_duration);
            finish(true);
            return;
        }
        // Subtracting a zero duration would loop forever when looping, so such a transition uses
        // one run per call.
        if (_duration <= 0.0f) {
            _time = 0.0f;
            break;
        }
        _time -= _duration;
    }
    applyAt(_time);
}

void Transition::finish(bool callComplete) {
    // Cleared and unscheduled before the callback runs, so that a play() inside it schedules
    // afresh.
    _playing = false;
    _owner->getDisplayNode()->unschedule(_scheduleKey);
    if (callComplete && _onComplete) {
        // The callback may play this transition again, which sets a new callback.
        std::function<void()> done = std::move(_onComplete);
        _onComplete = nullptr;
        done();
    }
}

void Transition::resolveTargets() {
    for (Track& track : _tracks) {
        track.target = track.targetName.empty() ? _owner : _owner->getChild(track.targetName);
    }
}

void Transition::applyAt(float time) {
    for (Track& track : _tracks) {
        // A target that was not found is skipped, and before its first key a track leaves the
        // property as it is.
        if (!track.target || track.keys.empty() || time < track.keys.front().time) continue;
        size_t i = 0;
        while (i + 1 < track.keys.size() && track.keys[i + 1].time <= time) ++i;
        const TransitionKey& from = track.keys[i];
        // Past the last key its value holds.
        if (i + 1 == track.keys.size() || track.property == TransitionProperty::Visible) {
            apply(track, from.a, from.b);
            continue;
        }
        const TransitionKey& to = track.keys[i + 1];
        float span = to.time - from.time;
        // The ease belongs to the key being approached. With keys of 100 at 1 s and 200 at 3 s,
        // time 1.5 gives a fraction of 0.25, so 125 when linear.
        float p = applyEase(to.ease, span > 0.0f ? (time - from.time) / span : 1.0f);
        apply(track, from.a + (to.a - from.a) * p, from.b + (to.b - from.b) * p);
    }
}

void Transition::apply(Track& track, float a, float b) {
    UIObject* target = track.target;
    switch (track.property) {
        case TransitionProperty::Position:
            target->setPosition(a, b);
            break;
        case TransitionProperty::Scale:
            target->setScale(a, b);
            break;
        case TransitionProperty::Alpha:
            target->setAlpha(a);
            break;
        case TransitionProperty::Visible:
            target->setVisible(a != 0.0f);
            break;
        case TransitionProperty::Rotation:
            target->setRotation(a);
            break;
    }
}

}  // namespace ui
