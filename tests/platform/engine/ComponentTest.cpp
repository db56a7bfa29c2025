// Components on a node: names, typed look-up, lazy initialisation once before the first update,
// updates only while the owner runs, removal from inside an update.
#include "platform/engine/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"

namespace engine {
namespace {

// Writes each call it receives as "name:event" into a log shared with the test. Several components
// can use the same log, so one comparison checks both what was called and in which order.
class RecordingComponent : public Component {
public:
    static RecordingComponent* create(const std::string& name, std::vector<std::string>* log) {
        auto* component = new RecordingComponent(log);
        component->setName(name);
        component->autorelease();
        return component;
    }
    void onAdd() override { record("add"); }
    void onRemove() override { record("remove"); }
    void lazyInit() override { record("lazy"); }
    void update(float) override {
        // Recorded before the hook runs, so whatever the hook causes appears after this entry. The
        // hook may remove this component, which must then stay alive until update() returns, since
        // the function being run is its member.
        record("update");
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    explicit RecordingComponent(std::vector<std::string>* log) : _log(log) {}
    void record(const char* what) { _log->push_back(getName() + ":" + what); }
    std::vector<std::string>* _log;
};

// Exists to be the wrong class in a typed look-up.
class OtherComponent : public Component {};

class ComponentTest : public SceneTest {};

TEST_F(ComponentTest, LazyInitRunsOnceBeforeTheFirstUpdateNotWhenAdded) {
    Node* node = Node::create();
    node->retain();  // lives outside the scene for a few frames
    EXPECT_TRUE(node->addComponent(RecordingComponent::create("state", &log)));
    EXPECT_EQ(log, std::vector<std::string>{"state:add"});

    director->runFrames(3);  // not in the scene yet: nothing runs
    EXPECT_EQ(log.size(), 1u);
    scene->addChild(node);
    director->runFrames(2);
    // Two frames give two updates but a single lazyInit, which comes right before the first of
    // them and not on entering the scene.
    EXPECT_EQ(log, (std::vector<std::string>{"state:add", "state:lazy", "state:update", "state:update"}));

    log.clear();
    EXPECT_TRUE(node->removeComponent("state"));
    EXPECT_EQ(log, std::vector<std::string>{"state:remove"});
    // The name is free after the first removal, so a second one reports false and logs nothing.
    EXPECT_FALSE(node->removeComponent("state"));
    node->release();
}

TEST_F(ComponentTest, NamesAreUniqueAndTypedLookUpChecksTheClass) {
    Node* node = Node::create();
    auto* physics = RecordingComponent::create("physics", &log);
    EXPECT_TRUE(node->addComponent(physics));
    // The name is already taken, so the node refuses the newcomer and keeps the first component,
    // as the look-ups below confirm.
    EXPECT_FALSE(node->addComponent(RecordingComponent::create("physics", &log)));
    EXPECT_EQ(physics->getOwner(), node);

    EXPECT_EQ(node->getComponent("physics"), physics);
    EXPECT_EQ(node->getComponent<RecordingComponent>("physics"), physics);
    // The name matches but the class does not, so the look-up gives null instead of a pointer of
    // the wrong type.
    EXPECT_EQ(node->getComponent<OtherComponent>("physics"), nullptr);
    EXPECT_EQ(node->getComponent<RecordingComponent>("missing"), nullptr);
}

TEST_F(ComponentTest, AComponentMayRemoveItselfAndOthersDuringTheUpdate) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* first = RecordingComponent::create("first", &log);
    auto* second = RecordingComponent::create("second", &log);
    node->addComponent(first);
    node->addComponent(second);
    // `first` is updated first and removes `second` before its turn, so `second` logs neither lazy
    // nor update. It then removes itself from inside its own update, and the second frame adds
    // nothing to the log.
    first->onUpdate = [node] {
        node->removeComponent("second");
        node->removeComponent("first");
    };
    director->runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first:add", "second:add", "first:lazy", "first:update",
                                             "second:remove", "first:remove"}));
    EXPECT_EQ(node->getComponent("first"), nullptr);
}

TEST_F(ComponentTest, TheNodesOwnUpdateKeepsItsPriorityAndRunsTheComponents) {
    TrackedNode* node = TrackedNode::create("node", &log);
    scene->addChild(node);
    node->scheduleUpdateWithPriority(-3);
    node->addComponent(RecordingComponent::create("c", &log));
    // Drops what the set-up logged, leaving the entries of one frame.
    log.clear();
    director->runFrames(1);
    // The single node:update shows that adding a component to a node already scheduled does not
    // schedule it a second time. The components run ahead of that entry.
    EXPECT_EQ(log, (std::vector<std::string>{"c:lazy", "c:update", "node:update"}));
}

TEST_F(ComponentTest, EveryComponentIsRemovedWithItsNode) {
    Node* node = Node::create();
    node->retain();
    for (const char* name : {"a", "b", "c", "d"}) node->addComponent(RecordingComponent::create(name, &log));
    log.clear();
    node->release();  // the last reference: each component is told and released
    // The pool still holds the reference from create(), so the node is deleted by this clearing at
    // the latest.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(log, (std::vector<std::string>{"a:remove", "b:remove", "c:remove", "d:remove"}));
}

// Records when its owner enters and leaves the running scene; may remove a sibling meanwhile.
class SceneHookComponent : public Component {
public:
    // Made with plain new and not given to the pool, so the test itself has to release it.
    SceneHookComponent(const std::string& name, std::vector<std::string>* log) : _log(log) { setName(name); }
    void onOwnerEnter() override { record("ownerEnter"); }
    void onOwnerExit() override {
        record("ownerExit");
        // Removes a sibling while the owner is still telling its components one after another, so
        // the owner's walk must cope with a list that shrinks under it.
        if (!removeOnExit.empty()) getOwner()->removeComponent(removeOnExit);
    }
    std::string removeOnExit;

private:
    void record(const char* what) { _log->push_back(getName() + ":" + what); }
    std::vector<std::string>* _log;
};

TEST_F(ComponentTest, ComponentsHearTheirOwnerEnterAndLeaveTheScene) {
    Node* parent = Node::create();
    Node* node = Node::create();
    parent->addChild(node);
    auto* first = new SceneHookComponent("first", &log);
    auto* second = new SceneHookComponent("second", &log);
    node->addComponent(first);
    node->addComponent(second);
    // Gives up the reference from new and leaves the node as the only holder. Removing `second`
    // later therefore really deletes it, which is what makes the check below meaningful.
    first->release();
    second->release();

    scene->addChild(parent);  // entering through an ancestor counts too
    EXPECT_EQ(log, (std::vector<std::string>{"first:ownerEnter", "second:ownerEnter"}));

    // A hook that removes a sibling: the sibling has gone, nothing is called on freed memory.
    log.clear();
    first->removeOnExit = "second";
    // Both nodes outlive this call because no frame has run and the pool still holds them, so
    // `node` can be queried afterwards.
    parent->removeFromParent();
    // `second` was removed before its turn, so it must not log an exit of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"first:ownerExit"}));
    EXPECT_EQ(node->getComponent("second"), nullptr);
}

}  // namespace
}  // namespace engine
