#include "game/app/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"

namespace {

// A receiver that records its name in a shared log, then runs an optional action.
class Recorder : public EventHandler {
public:
    Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void handleEvent(kel::Event* event) override {
        _log.push_back(_name);
        lastData = event->getData();
        if (action) action(event);
    }
    std::function<void(kel::Event*)> action;
    void* lastData = nullptr;

private:
    std::string _name;
    std::vector<std::string>& _log;
};

// Attaches in its constructor and detaches in its destructor, as every receiver of the game does.
class SelfAttaching : public Recorder {
public:
    SelfAttaching(kel::Event& event, std::string name, std::vector<std::string>& log)
        : Recorder(std::move(name), log), _event(event) {
        _event.attachListener(*this);
    }
    ~SelfAttaching() override { _event.detachListener(*this); }

private:
    kel::Event& _event;
};

using Log = std::vector<std::string>;

TEST(Event, CallsInAttachOrderWithDuplicatesAndOneDetachRemovesOne) {
    kel::Event event(EventId::GOLD_GAINED);
    Log log;
    Recorder a("a", log), b("b", log);
    event.attachListener(a);
    event.attachListener(b);
    event.attachListener(a);
    int amount = 5;
    event.send(&amount);
    EXPECT_EQ(log, (Log{"a", "b", "a"}));
    EXPECT_EQ(b.lastData, &amount);

    log.clear();
    event.detachListener(a);
    event.send(nullptr);
    EXPECT_EQ(log, (Log{"b", "a"}));
    event.detachListener(b);
    event.detachListener(b);  // not attached any more: nothing
    EXPECT_EQ(event.getListenerCount(), 1u);
}

TEST(Event, HandlerDetachingItselfAndALaterOneDuringSend) {
    kel::Event event(EventId::ACTOR_DIED);
    Log log;
    Recorder a("a", log), b("b", log), c("c", log), d("d", log);
    for (Recorder* r : {&a, &b, &c, &d}) event.attachListener(*r);
    b.action = [&](kel::Event* e) {
        e->detachListener(b);
        e->detachListener(c);
    };
    event.send(nullptr);
    EXPECT_EQ(log, (Log{"a", "b", "d"}));
    log.clear();
    event.send(nullptr);
    EXPECT_EQ(log, (Log{"a", "d"}));
}

TEST(Event, HandlerDeletingAnotherHandlerDuringSend) {
    kel::Event event(EventId::ACTOR_DIED);
    Log log;
    Recorder killer("killer", log);
    event.attachListener(killer);
    auto* victim = new SelfAttaching(event, "victim", log);
    SelfAttaching after(event, "after", log);
    killer.action = [&](kel::Event*) {
        delete victim;  // detaches in its destructor; a walk touching it afterwards is a use after free
        victim = nullptr;
    };
    event.send(nullptr);
    EXPECT_EQ(log, (Log{"killer", "after"}));
    EXPECT_EQ(event.getListenerCount(), 2u);
}

TEST(Event, HandlersAttachedDuringSendWaitForTheNextSend) {
    kel::Event event(EventId::ACTOR_DIED);
    Log log;
    Recorder spawner("spawner", log);
    event.attachListener(spawner);
    std::vector<std::unique_ptr<SelfAttaching>> spawned;
    spawner.action = [&](kel::Event*) {
        if (spawned.empty()) spawned.push_back(std::make_unique<SelfAttaching>(event, "boss", log));
        // Detach and re-attach itself: it moves to the end, still not called again by this send.
        event.detachListener(spawner);
        event.attachListener(spawner);
    };
    event.send(nullptr);
    EXPECT_EQ(log, (Log{"spawner"}));
    log.clear();
    event.send(nullptr);
    EXPECT_EQ(log, (Log{"boss", "spawner"}));
}

TEST(Event, NestedSendsOfTheSameIdKeepEachSendsDataAndSurviveDetach) {
    kel::Event event(EventId::ARROWS_CHANGED);
    Log log;
    Recorder outer("outer", log), middle("middle", log), last("last", log);
    event.attachListener(outer);
    event.attachListener(middle);
    event.attachListener(last);
    int first = 1, second = 2;
    bool nested = false;
    outer.action = [&](kel::Event* e) {
        if (nested) return;
        nested = true;
        e->send(&second);
        // The inner send detached `middle`; by now it has finished, the outer walk goes on.
        EXPECT_EQ(e->getData(), &first);
    };
    middle.action = [&](kel::Event* e) { e->detachListener(middle); };
    event.send(&first);
    // Inner send: outer (returns at once), middle (detaches itself), last; then the outer send
    // skips middle and reaches last with its own data.
    EXPECT_EQ(log, (Log{"outer", "outer", "middle", "last", "last"}));
    EXPECT_EQ(last.lastData, &first);
    EXPECT_EQ(event.getData(), nullptr);
    EXPECT_EQ(event.getListenerCount(), 2u);
}

TEST(EventManager, FreeFunctionsRegisterOnAttachAndIgnoreUnknownIds) {
    EventManager* manager = Singleton<EventManager>::_singleton;
    ASSERT_NE(manager, nullptr);
    Log log;
    Recorder r("r", log);
    // The registry is process-wide and only grows, so only a first run sees the id unregistered.
    const bool wasRegistered = manager->getEvent(EventId::RESERVED_12) != nullptr;
    sendEvent(EventId::RESERVED_12, nullptr);
    detachEvent(EventId::RESERVED_12, r);
    EXPECT_EQ(manager->getEvent(EventId::RESERVED_12) != nullptr, wasRegistered);  // neither registers it

    attachEvent(EventId::RESERVED_12, r);
    EXPECT_FALSE(manager->registerEvent(EventId::RESERVED_12));
    int n = 7;
    sendEvent(EventId::RESERVED_12, &n);
    EXPECT_EQ(log, (Log{"r"}));
    EXPECT_EQ(r.lastData, &n);
    detachEvent(EventId::RESERVED_12, r);
    sendEvent(EventId::RESERVED_12, nullptr);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
