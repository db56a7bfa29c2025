// Runs every node's actions once per frame. The director owns one; nodes hand it their actions.
// An action of a paused target waits; removing a target's actions releases them.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts `action` on `target` (retaining both while it runs). With `paused` it waits until the
    // target is resumed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Steps every action of every running target by `dt` seconds; done actions are removed.
    void update(float dt);

private:
    struct TargetEntry {
        std::vector<Action*> actions;
        bool paused = false;
        bool updating = false;
    };
    void deleteEntryIfEmpty(Node* target);

    std::unordered_map<Node*, TargetEntry> _targets;
    std::vector<Node*> _targetOrder;  // stable stepping order: the order targets were first added
    Node* _currentTarget = nullptr;
    bool _currentTargetRemoved = false;
};

}  // namespace engine
