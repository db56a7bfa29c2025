// The player character's configuration from configs/character.json: base stats, stats gained per
// player level, the skeleton description and the configuration map the battle copies.
#pragma once

#include "game/meta/AnimationInfo.h"
#include "platform/engine/Value.h"

class PlayerManager {
public:
    // Attack, defence, hit points, arrows and a fifth value that stays 0.
    struct Stats {
        int attack = 0;
        int defence = 0;
        int hp = 0;
        int arrows = 0;
        int extra = 0;
    };

    // Created on first call, never destroyed.
    static PlayerManager* getInstance();

    // Reads configs/character.json: "default", with the "player" map's keys laid over it.
    virtual void init();
    // Reads the stats and the animation from the merged configuration.
    virtual void initConfigData();
    // Merges a value map into the merged configuration (deep) and reads the stats again.
    void setAdditionalData(const engine::Value& value);
    // Back to nothing read (tests): no configuration, zero stats.
    void resetForTesting();

    static int getAttack(const engine::ValueMap& map);
    static int getDef(const engine::ValueMap& map);
    static int getHp(const engine::ValueMap& map);
    static int getArrow(const engine::ValueMap& map);

    // Base + player level (save slot PLAYER_LEVEL, taken within 1 to kMaxLevel) x per-level stats.
    Stats getCurrentLevelStats() const;
    // The highest player level.
    static constexpr int kMaxLevel = 200;

    const Stats& getBaseStats() const { return _baseStats; }
    const Stats& getLevelUpStats() const { return _levelUpStats; }
    const AnimationInfo& getAnimationInfo() const { return _animationInfo; }
    // The "default" map as read, without the "player" map (the battle's configuration starts from it).
    const engine::ValueMap& getDefaultConfig() const { return _defaultConfig; }
    const engine::ValueMap& getConfig() const { return _config; }

protected:
    PlayerManager() = default;
    virtual ~PlayerManager() = default;

private:
    Stats _baseStats;
    Stats _levelUpStats;
    AnimationInfo _animationInfo;
    engine::ValueMap _config;
    engine::ValueMap _defaultConfig;
};
