// The base of every action an engine node can run (moves, fades, sequences, calls, delays):
// an action has a target node, a tag, and is stepped by the action manager once per frame.
#pragma once

#include <cstddef>

#include "platform/engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Every action lives in memory of the engine's block pool: a battle makes and drops actions
    // every frame (delays, calls, removals), and their storage is reused instead of allocated.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    // Called when the action starts on `target`.
    virtual void startWithTarget(Node* target);
    // Called when the action is removed before or after it is done; the action lets go of its target
    // (getTarget() is null afterwards), which tells containers mid-step that they were stopped.
    virtual void stop();
    virtual bool isDone() const;
    // `dt` is the frame time in seconds.
    virtual void step(float dt);
    // `time` is the progress from 0 to 1.
    virtual void update(float time);
    // A fresh copy of the action, not started (sequences copy their parts).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _originalTarget = nullptr;
    Node* _target = nullptr;
    int _tag = INVALID_TAG;
};

}  // namespace engine
