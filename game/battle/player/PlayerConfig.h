// The player's configuration component: battle stats from level, equipment and skills, the hit
// template every arrow carries, timed debuffs, and the damage intake by which any actor loses hit points.
#pragma once

#include <string>
#include <vector>

#include "game/battle/component/ConfigComponent.h"
#include "game/battle/player/HitInfo.h"
#include "game/meta/AnimationInfo.h"
#include "game/meta/ArmorInfo.h"
#include "game/meta/ArrowInfo.h"
#include "game/meta/EquipmentPassiveInfo.h"
#include "game/meta/EquipmentPassiveType.h"
#include "game/meta/WeaponInfo.h"
#include "platform/engine/Value.h"

class PlayerState;
class PlayerAnimation;
class SoundComponent;

class PlayerConfig : public ConfigComponent {
public:
    static PlayerConfig* create();
    PlayerConfig();
    ~PlayerConfig() override;

    // --- virtual operations, in this order (enemies override several) ---
    // The damage intake; `headShot` tells a hit on the first hit box. Returns the damage dealt
    // (points of hit points, at least 1). Runs inside the physics step: destroys no body.
    virtual int onTakeDamage(bool headShot, const HitInfo& hit);
    // False when out of hit points or a debuff of the same type is active.
    virtual bool takeDebuff(const EquipmentPassiveInfo& effect);
    virtual void endDebuff(const EquipmentPassiveInfo& effect);
    // Types 50-52 heal this attacker after one of its hits; other types do nothing.
    virtual void onTakeEffectFromHitOpponent(EquipmentPassiveType type, int value);
    virtual bool isRemoveAfterDead() const;  // false for the player
    // Takes min(arrows, bow's multipleShot) arrows from the stock and returns how many.
    virtual int getNumberArrowPerShot();
    virtual void playerDie();
    virtual void loadEquipment();
    virtual bool isEndOfHp() const;  // hit points <= 0

    void lazyInit() override;
    void update(float dt) override;  // dt in seconds

    // --- non-virtual ---
    int addArrow(int count);     // returns the new arrow count
    int addFullArrow();          // refills to the maximum; returns the new count
    float getHpPercent() const;  // 0..100 (may go below 0 with negative hit points)
    void healHP(int amount);
    void healHPPercent(float percentOfMaximum);
    void healCurrentHPPercent(float percentOfCurrent);
    void playerRevive(int percent);
    void doubleDamage(float seconds);
    // Lightning from this actor to the first enemy within `radius` points; it takes `damage`.
    void shockNearbyEnemy(float radius, int damage);
    void applySkillTree();
    void calculateHitInfo();
    void applyEquipmentEffects(const std::vector<EquipmentPassiveInfo>& effects);
    // Loses `damage` hit points (no lower bound) with a floating number; `showHit` flashes the actor.
    void takeDamage(int damage, bool showHit);
    void updateHpBar();

    // --- accessors ---
    const AnimationInfo& getAnimationInfo() const { return _animationInfo; }
    const WeaponInfo& getWeapon() const { return _weapon; }
    const ArmorInfo& getHeadArmor() const { return _headArmor; }
    const ArmorInfo& getBodyArmor() const { return _bodyArmor; }
    const ArrowInfo& getArrow() const { return _arrow; }
    const HitInfo& getHitInfo() const { return _hitInfo; }
    HitInfo& getHitInfo() { return _hitInfo; }
    const HitInfo& getLastHitInfo() const { return _lastHitInfo; }
    const engine::ValueMap& getGroundSettings() const { return _groundSettings; }
    const engine::ValueMap& getShieldSettings() const { return _shieldSettings; }
    int getAttack() const { return _attack; }
    int getDefence() const { return _defence; }
    int getHp() const { return _hp; }
    int getArrowCount() const { return _arrowCount; }
    // Percent; the hit template carries it to the targets of this actor's hits.
    int getDefenceSkipChance() const { return _defenceSkipChance; }
    int getMaxHp() const { return _maxHp; }
    int getMaxArrow() const { return _maxArrow; }
    int getBaseAttack() const { return _baseAttack; }
    int getCurrentAttack() const { return _currentAttack; }
    bool isFrozen() const { return _frozen; }
    bool isSlowed() const { return _slowed; }
    float getDoubleDamageTime() const { return _doubleDamageTime; }  // seconds
    bool isSecondLifeUsed() const { return _secondLifeUsed; }
    const std::vector<EquipmentPassiveInfo>& getActiveDebuffs() const { return _activeDebuffs; }
    const std::vector<EquipmentPassiveInfo>& getHitPassives() const { return _hitPassives; }

    void setHp(int hp) { _hp = hp; }
    void setDefence(int defence) { _defence = defence; }

    // Whether a configuration at that address is alive. A hit keeps its attacker as a plain pointer
    // while the arrow flies; the attacker may be gone by the time it lands.
    static bool isLive(const PlayerConfig* config);
    // The attacker of a hit when it is still the one that made the hit; null otherwise.
    static PlayerConfig* liveOwner(const HitInfo& hit);
    // Makes this configuration the hit's attacker.
    void ownHit(HitInfo& hit);

protected:
    // How a repeated hit effect of an already present type merges into the hit template.
    static void mergeHitEffect(std::vector<EquipmentPassiveInfo>& effects,
                               const EquipmentPassiveInfo& effect);
    void showFloatingNumber(int damage);
    // On the next frame the body raises a one-hit shield every `interval` seconds.
    void scheduleOneHitShield(float interval);
    // current attack (and the hit template's damage) := base attack, doubled while double damage
    // runs, then weakened while a weaken is active.
    void restoreAttack();
    // The death animation of a multi-death actor, chosen by the last hit.
    std::string chooseDeathAnimation() const;

    PlayerState* _state = nullptr;          // not owned
    PlayerAnimation* _animation = nullptr;  // not owned
    SoundComponent* _sound = nullptr;       // not owned

    AnimationInfo _animationInfo;
    WeaponInfo _weapon;
    ArmorInfo _headArmor;
    ArmorInfo _bodyArmor;
    ArrowInfo _arrow;
    HitInfo _hitInfo;      // the hit every arrow of this actor carries
    HitInfo _lastHitInfo;  // a copy of the last hit taken
    HitInfo _shockHit;     // the chained hit of this actor's lightning, kept so it builds no lists
    engine::ValueMap _groundSettings;
    engine::ValueMap _shieldSettings;

    int _attack = 0;
    int _defence = 0;
    int _hp = 0;
    int _arrowCount = 0;
    int _defenceSkipChance = 0;  // percent

    // Level stats from the player profile: attack, defence, hit points, arrows, and 0.
    int _levelAttack = 0;
    int _levelDefence = 0;
    int _levelHp = 0;
    int _levelArrow = 0;
    int _levelExtra = 0;

    std::vector<EquipmentPassiveInfo> _activeDebuffs;  // time = remaining seconds
    std::vector<EquipmentPassiveInfo> _hitPassives;    // types 10 to 13

    int _maxHp = 0;
    int _maxArrow = 0;
    int _baseAttack = 0;
    int _currentAttack = 0;
    bool _frozen = false;
    bool _slowed = false;
    float _doubleDamageTime = 0.0f;  // seconds
    bool _secondLifeUsed = false;

private:
    unsigned _lifeId = 0;  // unique among all configurations made in this run
};
