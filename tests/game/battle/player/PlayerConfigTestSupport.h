// Helpers for the configuration tests: a configuration whose stats a test can set directly, a
// receiver that records the gold the battle is told about, and a fixture with its own save and
// seeded draws.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/app/Event.h"
#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "game/app/Random.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/meta/MetaFixture.h"

// A configuration with the stats set by hand (no equipment, no node needed).
class StatConfig : public PlayerConfig {
public:
    // hit points (also the maximum), defence and attack (base, current and the template's damage).
    void setStats(int hp, int defence, int attack) {
        _hp = _maxHp = hp;
        _defence = defence;
        _attack = _baseAttack = _currentAttack = attack;
        _hitInfo.damage = attack;
        ownHit(_hitInfo);
    }
    void setMultipleShot(int arrows) { _weapon.multipleShot = arrows; }
    void setArrows(int count, int maximum) {
        _arrowCount = count;
        _maxArrow = maximum;
    }
};

struct ConfigReleaser {
    void operator()(engine::Ref* ref) const { ref->release(); }
};
using StatConfigPtr = std::unique_ptr<StatConfig, ConfigReleaser>;

inline StatConfigPtr makeConfig(int hp, int defence, int attack) {
    StatConfigPtr config(new StatConfig());
    config->init();
    config->setStats(hp, defence, attack);
    return config;
}

// Records every GOLD_GAINED amount while it lives.
class GoldRecorder : public EventHandler {
public:
    GoldRecorder() { attachEvent(EventId::GOLD_GAINED, *this); }
    ~GoldRecorder() override { detachEvent(EventId::GOLD_GAINED, *this); }
    void handleEvent(kel::Event* event) override {
        amounts.push_back(event->getData() != nullptr ? *static_cast<int*>(event->getData()) : -1);
    }
    std::vector<int> amounts;
};

class PlayerConfigFixture : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        Random::setSeed(7);
    }
};
