#include "platform/engine/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

namespace engine {

namespace {

// The manager keeps a target alive while it has actions, so that an action never steps a deleted node.
Ref* asRef(Node* target) {
    return static_cast<Ref*>(target);
}

}  // namespace

ActionManager::ActionManager() {
    // Room from the start for a battle's targets, each with a few actions at once.
    _targets.reserve(kTargetsAtStart);
    _targetOrder.reserve(kTargetsAtStart);
    _entries.reserve(kTargetsAtStart);
    _spareEntries.reserve(kTargetsAtStart);
    _deferredReleases.reserve(kTargetsAtStart);
    for (size_t i = 0; i < kTargetsAtStart; ++i) {
        _entries.push_back(std::make_unique<TargetEntry>());
        _entries.back()->actions.reserve(kActionsPerTarget);
        _spareEntries.push_back(_entries.back().get());
    }
}

ActionManager::~ActionManager() {
    assert(!_updating && "action manager deleted while it steps");
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) {
    TargetEntry** found = _targets.find(target);
    return found ? *found : nullptr;
}

const ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) const {
    TargetEntry* const* found = _targets.find(target);
    return found ? *found : nullptr;
}

ActionManager::TargetEntry* ActionManager::makeEntry(Node* target) {
    TargetEntry* entry = nullptr;
    if (_spareEntries.empty()) {
        _entries.push_back(std::make_unique<TargetEntry>());
        entry = _entries.back().get();
        entry->actions.reserve(kActionsPerTarget);
    } else {
        entry = _spareEntries.back();
        _spareEntries.pop_back();
    }
    entry->actions.clear();  // keeps its memory from the record's last target
    entry->paused = false;
    entry->orderIndex = 0;
    _targets[target] = entry;
    return entry;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "addAction needs an action and a target");
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        entry = makeEntry(target);
        entry->paused = paused;
        entry->orderIndex = _targetOrder.size();
        _targetOrder.push_back(target);
        asRef(target)->retain();
    }
    assert(std::find(entry->actions.begin(), entry->actions.end(), action) == entry->actions.end() &&
           "action is already running on this target");
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::releaseLater(Ref* object) {
    if (!object) return;
    if (_updating) {
        _deferredReleases.push_back(object);
    } else {
        object->release();
    }
}

// Leaves the entry in place even when this was its last action, so callers follow up with
// deleteEntryIfEmpty.
void ActionManager::detachAction(TargetEntry& entry, size_t index) {
    Action* action = entry.actions[index];
    if (_updating) {
        entry.actions[index] = nullptr;
        _actionSlotsEmptied = true;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // The slot is cleared before this call, so look-ups made from stop() no longer find the
    // action. The manager's reference, dropped on the next line, keeps it alive meanwhile.
    action->stop();
    releaseLater(action);
}

void ActionManager::deleteEntryIfEmpty(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    const auto& actions = entry->actions;
    if (std::any_of(actions.begin(), actions.end(), [](const Action* a) { return a != nullptr; })) return;
    assert(_targetOrder[entry->orderIndex] == target);
    _targetOrder[entry->orderIndex] = nullptr;
    ++_emptyOrderSlots;
    _targets.erase(target);
    // The record waits for the next target; while stepping it may still be the one in hand, and
    // nothing is written to it before the step is over (a spare is only taken by addAction, whose
    // new target waits for the next step anyway and gets a record not in hand).
    _spareEntries.push_back(entry);
    // Outside a step, compact once the holes outnumber the targets, so teardown stays linear.
    if (!_updating && _emptyOrderSlots * 2 > _targetOrder.size()) compactTargetOrder();
    if (target == _currentTarget) _currentTargetRemoved = true;
    releaseLater(asRef(target));
}

void ActionManager::compactTargetOrder() {
    size_t kept = 0;
    for (Node* target : _targetOrder) {
        if (!target) continue;
        findEntry(target)->orderIndex = kept;
        _targetOrder[kept++] = target;
    }
    _targetOrder.resize(kept);
    _emptyOrderSlots = 0;
}

void ActionManager::removeAllActions() {
    // Works on a copy, because each removal blanks slots in the order list and may compact it.
    std::vector<Node*> targets = _targetOrder;
    for (Node* target : targets) {
        if (target) removeAllActionsFromTarget(target);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    // The actions leave the record first (a stop may reach this target again), into a list kept
    // for the purpose: the record keeps its own memory. A nested call takes a list of its own.
    std::vector<Action*> actions;
    actions.swap(_removing);
    actions.assign(entry->actions.begin(), entry->actions.end());
    std::fill(entry->actions.begin(), entry->actions.end(), nullptr);
    if (_updating) {
        _actionSlotsEmptied = true;
    } else {
        entry->actions.clear();
    }
    for (Action* action : actions) {
        if (!action) continue;
        action->stop();
        releaseLater(action);
    }
    actions.clear();
    if (_removing.capacity() < actions.capacity()) actions.swap(_removing);
    deleteEntryIfEmpty(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target is used because stop() clears the current one. An action that was never
    // started has null here, finds no entry and is left alone.
    Node* target = action->getOriginalTarget();
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it == entry->actions.end()) return;
    detachAction(*entry, static_cast<size_t>(it - entry->actions.begin()));
    deleteEntryIfEmpty(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    assert(tag != Action::INVALID_TAG && "remove by tag needs a tag");
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
        if (action && action->getTag() == tag) {
            detachAction(*entry, i);
            deleteEntryIfEmpty(target);
            // Only the first match is removed. The loop must end here, since the entry may have
            // just been erased.
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    assert(tag != Action::INVALID_TAG && "remove by tag needs a tag");
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size();) {
        Action* action = entry->actions[i];
        if (action && action->getTag() == tag) {
            detachAction(*entry, i);
            // Outside a step the slot was erased and the next action moved into it.
            if (_updating) ++i;
        } else {
            ++i;
        }
    }
    // Done after the loop, because erasing the entry would destroy the list being walked.
    deleteEntryIfEmpty(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    assert(tag != Action::INVALID_TAG && "look-up by tag needs a tag");
    const TargetEntry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

// Actions of a paused target are counted too; only null slots are left out.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const Action* a) { return a; }));
}

size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [tag](const Action* a) { return a && a->getTag() == tag; }));
}

void ActionManager::pauseTarget(Node* target) {
    // A target without actions has no entry, so the pause is not remembered for actions added
    // later.
    if (TargetEntry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    assert(!_updating && "action manager stepped from inside its own step");
    _updating = true;
    // Targets and actions added during this step wait for the next one: they start with a full frame.
    const size_t targetCount = _targetOrder.size();
    for (size_t i = 0; i < targetCount; ++i) {
        Node* target = _targetOrder[i];
        if (!target) continue;
        TargetEntry* entry = findEntry(target);
        assert(entry);
        if (entry->paused) continue;
        _currentTarget = target;
        _currentTargetRemoved = false;
        const size_t actionCount = entry->actions.size();
        for (size_t j = 0; j < actionCount; ++j) {
            Action* action = entry->actions[j];
            if (!action) continue;
            action->step(dt);
            // The step may have removed this target (a call that stops everything, a node removing
            // itself) or paused it; map entries stay where they are, so `entry` is still valid here.
            if (_currentTargetRemoved || entry->paused) break;
            if (entry->actions[j] == action && action->isDone()) detachAction(*entry, j);
        }
        if (!_currentTargetRemoved &&
            std::none_of(entry->actions.begin(), entry->actions.end(), [](const Action* a) { return a; })) {
            deleteEntryIfEmpty(target);
        }
        _currentTarget = nullptr;
    }
    _updating = false;

    // Compact the null slots left by removals during the step.
    if (_emptyOrderSlots > 0) compactTargetOrder();
    if (_actionSlotsEmptied) {
        _targets.forEach([](const void*, TargetEntry* entry) {
            auto& actions = entry->actions;
            actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        });
        _actionSlotsEmptied = false;
    }
    // Released last: an object removed during the step may still have been on the stack.
    for (size_t i = 0; i < _deferredReleases.size(); ++i) _deferredReleases[i]->release();
    _deferredReleases.clear();
}

}  // namespace engine
