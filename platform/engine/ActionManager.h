// Runs every node's actions once per frame. The director owns one; nodes hand it their actions.
// An action of a paused target waits; removing a target's actions releases them. The records of
// targets and their lists are reused, so running an action on a node allocates nothing once warm.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/PointerMap.h"
#include "platform/engine/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    // Targets with actions at once, and actions of one target, the manager has room for from the
    // start: what a battle runs at its busiest.
    static constexpr size_t kTargetsAtStart = 128;
    static constexpr size_t kActionsPerTarget = 8;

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
        // While the manager steps, removed actions leave a null slot (compacted after the step) so
        // that indices stay valid for the loop that is stepping them.
        std::vector<Action*> actions;
        bool paused = false;
        size_t orderIndex = 0;  // the target's slot in _targetOrder
    };
    TargetEntry* findEntry(const Node* target);
    const TargetEntry* findEntry(const Node* target) const;
    // A record for a target that has none, from the spares when there is one.
    TargetEntry* makeEntry(Node* target);
    // Takes `action` out of the entry at `index` and drops the manager's reference to it.
    void detachAction(TargetEntry& entry, size_t index);
    void deleteEntryIfEmpty(Node* target);
    // Releases now, or after the step when the manager is stepping (the object may be on the stack).
    void releaseLater(Ref* object);
    // Drops the null slots of removed targets from the stepping order.
    void compactTargetOrder();

    // Each target's record; records stay where they are while the target has actions.
    PointerMap<TargetEntry*> _targets;
    std::vector<std::unique_ptr<TargetEntry>> _entries;  // every record made, in use or spare
    std::vector<TargetEntry*> _spareEntries;             // records free for the next target
    std::vector<Action*> _removing;                      // scratch of removeAllActionsFromTarget
    // Stable stepping order: the order targets were first added. A removed target leaves a null slot
    // (found through its entry in constant time), compacted after the next step.
    std::vector<Node*> _targetOrder;
    size_t _emptyOrderSlots = 0;
    bool _actionSlotsEmptied = false;  // some entry holds null slots to compact after the step
    std::vector<Ref*> _deferredReleases;
    Node* _currentTarget = nullptr;
    bool _currentTargetRemoved = false;
    bool _updating = false;
};

}  // namespace engine
