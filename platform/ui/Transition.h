// A named, keyframed animation of a component's children: tracks of position, scale, alpha,
// visibility and rotation keys with eases, played once, a number of times or looping, with a
// completion callback. It runs on the component's display node, so it stands still with its layer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Ease.h"

namespace ui {

class UIComponent;
class UIObject;

enum class TransitionProperty { Position, Scale, Alpha, Visible, Rotation };

// One key: at `time` seconds the property reaches the value; the ease shapes the way there from
// the previous key. Position (x, y points), scale (x, y), alpha (a: 0..1), rotation (a: degrees
// clockwise), visible (a: 0 or 1, switched at the key without tweening).
struct TransitionKey {
    float time = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    Ease ease = Ease::Linear;
};

class Transition {
public:
    static constexpr int kForever = -1;

    Transition(UIComponent* owner, std::string name);
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    const std::string& getName() const { return _name; }
    // Keys of one property of the owner's child named `target` (empty: the owner itself); they
    // are sorted by time.
    void addTrack(const std::string& target, TransitionProperty property, std::vector<TransitionKey> keys);
    // Seconds of one run: the time of the latest key.
    float getDuration() const { return _duration; }

    // Plays once; `onComplete` runs once at the end.
    void play(std::function<void()> onComplete = {});
    // Plays `times` runs (kForever: until stopped) after `delaySeconds`; `onComplete` runs once
    // after the last run. Playing again restarts from the beginning.
    void play(int times, float delaySeconds, std::function<void()> onComplete = {});
    // With `setToEnd` the children take their values at the end; `callComplete` runs the callback.
    void stop(bool setToEnd = true, bool callComplete = false);
    bool isPlaying() const { return _playing; }

    // An auto-playing transition plays (kForever by default) as soon as its component is built;
    // turning auto-play off stops it where it is.
    void setAutoPlay(bool autoPlay, int times = kForever, float delaySeconds = 0.0f);
    bool isAutoPlay() const { return _autoPlay; }

    // Moves the transition on by `dt` seconds; the owner's display node calls it every frame.
    void advance(float dt);
    // Seconds into the current run (negative during the delay).
    float getTime() const { return _time; }

private:
    struct Track {
        std::string targetName;
        UIObject* target = nullptr;  // resolved when playing starts
        TransitionProperty property = TransitionProperty::Position;
        std::vector<TransitionKey> keys;
    };

    void resolveTargets();
    void applyAt(float time);
    void apply(Track& track, float a, float b);
    void finish(bool callComplete);

    UIComponent* _owner;
    std::string _name;
    std::string _scheduleKey;
    std::vector<Track> _tracks;
    float _duration = 0.0f;
    float _time = 0.0f;
    int _runsLeft = 0;  // kForever while looping
    bool _playing = false;
    bool _autoPlay = false;
    std::function<void()> _onComplete;
};

}  // namespace ui
