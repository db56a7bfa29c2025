// The enemy model tests' scene: the battle scenes' headless set-up (fixed 1/60 s frames, seeded
// draws, a battle world stepped each frame) with this folder's fixtures ahead of the game's files:
// a tiny enemy table and a tiny skeleton "grunt" (idle, attack, drag, hit, die; head and body
// boxes; skins "default" and "armor_00") with its two label skeletons. Also records the game
// events the enemies post.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/app/Event.h"
#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "tests/game/enemies/EnemyScene.h"

namespace enemy_test {

// Every send of the attached ids, with the integer payload (or -1 for a node or no payload).
class EventLog : public EventHandler {
public:
    struct Entry {
        EventId id;
        int value;
        void* data;
    };
    explicit EventLog(std::vector<EventId> ids) : _ids(std::move(ids)) {
        for (EventId id : _ids) attachEvent(id, *this);
    }
    ~EventLog() override {
        for (EventId id : _ids) detachEvent(id, *this);
    }
    void handleEvent(kel::Event* event) override {
        const bool isInt = event->getId() != EventId::ACTOR_DIED && event->getData() != nullptr;
        entries.push_back(
            {event->getId(), isInt ? *static_cast<int*>(event->getData()) : -1, event->getData()});
    }
    std::vector<int> values(EventId id) const {
        std::vector<int> found;
        for (const Entry& e : entries)
            if (e.id == id) found.push_back(e.value);
        return found;
    }
    size_t count(EventId id) const { return values(id).size(); }

    std::vector<Entry> entries;

private:
    std::vector<EventId> _ids;
};

class EnemyModelTest : public EnemyScene {
protected:
    EnemyModelTest() : EnemyScene("model", GameFiles::Behind) {}

    static engine::ValueMap entry(const std::string& name, float x = 1060.0f, float y = 180.0f) {
        engine::ValueMap e = at(x, y);
        e["name"] = engine::Value(name);
        return e;
    }

    // An enemy built from the entry, in the world node at z 1 and set up by one frame.
    Enemy place(const engine::ValueMap& e) {
        Enemy enemy = describe(EnemyManager::getInstance()->newEnemy(e));
        if (enemy.node != nullptr) {
            worldNode->addChild(enemy.node, 1);
            frames(1);
        }
        return enemy;
    }
    Enemy place(const std::string& name, float x = 1060.0f, float y = 180.0f) {
        return place(entry(name, x, y));
    }

    // The components of an enemy node, or what of them there is (nothing checked).
    static Enemy describe(Character* node) {
        Enemy e;
        e.node = node;
        if (node == nullptr) return e;
        e.ai = node->getComponent<EnemyAI>();
        e.config = node->getComponent<EnemyConfig>();
        e.state = node->getComponent<EnemyState>();
        e.animation = node->getComponent<EnemyAnimation>();
        return e;
    }

    // A hit of the player's: the player's configuration owns it.
    static HitInfo playerHit(PlayerConfig* owner, int damage,
                             std::vector<EquipmentPassiveInfo> effects = {}) {
        HitInfo hit;
        hit.damage = damage;
        hit.effects = std::move(effects);
        if (owner != nullptr) owner->ownHit(hit);
        return hit;
    }
};

}  // namespace enemy_test
