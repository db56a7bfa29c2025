/*
 * Checks the order in which an event reaches its listeners and what happens when listeners are
 * added or removed while it is being delivered. Listeners are keyed by owner address and write to
 * a shared log, so comparing the log checks order, count and payload at once. Changes made during
 * a post are queued and applied in order once the outermost post has ended. Two tests go through
 * the process-wide bus and the last uses a container of its own.
 */
#include "game/app/BroadcastEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Each test uses its own event name, so the process-wide bus carries nothing between tests.
class BroadcastEventTest : public ::testing::Test {
protected:
    // The recorded listeners hold a pointer to this fixture, so they must leave the bus before it
    // is destroyed. Removing an owner that has no listener does nothing.
    void TearDown() override {
        for (char& owner : owners) BroadcastEvent::getInstance()->removeListener(&owner);
    }
    BroadcastEventContainer::Listener record(const std::string& who) {
        return [this, who](const std::string& name, const engine::Value& value) {
            log.push_back(who + ":" + name + ":" + value.asString());
        };
    }
    char owners[4] = {};  // ascending addresses: owners[0] < owners[1] < ...
    Log log;
};

TEST_F(BroadcastEventTest, DeliversInOwnerOrderAndKeepsTheFirstListenerOfAnOwner) {
    BroadcastEvent* bus = BroadcastEvent::getInstance();
    bus->addListener("order_test", record("two"), &owners[2]);
    bus->addListener("order_test", record("zero"), &owners[0]);
    // A second listener for the same owner and event is ignored rather than replacing the first,
    // so "dropped" does not reach the log.
    bus->addListener("order_test", record("dropped"), &owners[2]);
    bus->postEvent("order_test", engine::Value(3));
    EXPECT_EQ(log, (Log{"zero:order_test:3", "two:order_test:3"}));

    log.clear();
    bus->postEvent("never_listened", engine::Value(1));
    bus->removeListener(&owners[3]);  // no listener: nothing
    bus->removeListener(&owners[0]);
    // Without a value the payload reads as empty text, hence the bare colon at the end of the
    // expected entry.
    bus->postEvent("order_test");
    EXPECT_EQ(log, (Log{"two:order_test:"}));
}

TEST_F(BroadcastEventTest, ChangesDuringAPostWaitForItsEndAndRunInQueueOrder) {
    BroadcastEvent* bus = BroadcastEvent::getInstance();
    BroadcastEventContainer::Listener late = record("late");
    bus->addListener(
        "deferred_test",
        [&](const std::string&, const engine::Value&) {
            log.push_back("first");
            // Removal is deferred, so this listener stays registered, and its captures stay valid,
            // until the post is over.
            bus->removeListener(&owners[0]);                      // itself
            bus->addListener("deferred_test", late, &owners[1]);  // an owner below the next one
            bus->removeListener(&owners[1]);                      // queued after the add: wins
            bus->addListener("deferred_test", late, &owners[1]);  // and back again
        },
        &owners[0]);
    bus->addListener("deferred_test", record("third"), &owners[2]);

    bus->postEvent("deferred_test", engine::Value("x"));
    // The owner at index 1 sorts between the two that ran. Had its add taken effect at once,
    // "late" would stand between "first" and "third".
    EXPECT_EQ(log, (Log{"first", "third:deferred_test:x"}));
    BroadcastEventContainer* container = bus->getContainer("deferred_test");
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->hasListener(&owners[0]));
    EXPECT_TRUE(container->hasListener(&owners[1]));

    log.clear();
    bus->postEvent("deferred_test", engine::Value("y"));
    EXPECT_EQ(log, (Log{"late:deferred_test:y", "third:deferred_test:y"}));
}

TEST_F(BroadcastEventTest, ChangesQueuedByAPostInsideADeferredChangeRunToo) {
    BroadcastEventContainer container;
    container.addListener(
        [&](const std::string& name, const engine::Value&) {
            log.push_back("outer " + name);
            // A nested post of the same container while the outer one delivers: its changes must not
            // be applied under the outer walk.
            if (name == "a") {
                // Posted only for "a": the nested "b" comes back to this same listener and would
                // otherwise recurse without end.
                container.postEvent("b", engine::Value());
                container.removeListener(&owners[0]);
            }
        },
        &owners[0]);
    container.addListener(
        [&](const std::string& name, const engine::Value&) {
            log.push_back("second " + name);
            // Runs for "b" and again for "a", so the same owner is queued twice and the second add
            // has no effect.
            container.addListener(record("added"), &owners[3]);
        },
        &owners[1]);

    container.postEvent("a", engine::Value());
    // "b" is delivered in full inside the first listener's turn for "a". That the first listener's
    // removal and the "added" listener are still pending shows in "second a" following directly.
    EXPECT_EQ(log, (Log{"outer a", "outer b", "second b", "second a"}));
    EXPECT_FALSE(container.hasListener(&owners[0]));
    EXPECT_TRUE(container.hasListener(&owners[3]));
    // The queue held add 3, remove 0, add 3 (by owner index), which leaves owners 1 and 3.
    EXPECT_EQ(container.getListenerCount(), 2u);
}

}  // namespace
