// PlayerConfig: the damage intake, debuffs, lightning, death and revival, and what the player sees
// of them (floating numbers, the health bar).
#include <algorithm>

#include "game/app/EventId.h"
#include "game/app/EventManager.h"
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/battle/Character.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/effect/FloatingNumbers.h"
#include "game/battle/effect/LightningBolt.h"
#include "game/battle/effect/LightningBolts.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/physics/GetObjectByRect.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "platform/engine/Node.h"

namespace {

// Applied as multiplier * damage / 100 before defence is taken off: a hit of 40 on the head counts
// as 80.
constexpr int kHeadShotMultiplier = 200;  // percent
// A hit whose critDamage is 50 gets 150 + 50 = 200 percent, the same as a head shot.
constexpr float kCriticalBase = 150.0f;   // percent, critDamage adds to it
constexpr float kShockRadius = 1200.0f;   // points
constexpr float kReviveDelay = 1.0f;      // seconds
// Where a damage number starts, from the actor's position (points).
const engine::Vec2 kFloatingNumberOffset(0.0f, 100.0f);

// Both ends are included, so a test of the form draw100() < chance never passes at 0 and always
// passes at 100.
int draw100() {
    return Random::rangeInt(0, 99);
}

// Integer division drops the fraction: 50 percent of 5 is 2, and a small product such as 30
// percent of 3 gives 0.
int percentOf(int value, int percent) {
    return value * percent / 100;
}

}  // namespace

// Works in a fixed order: the hit's effects, then the damage, then this actor's passives, then
// what the attacker gains. The last two ask isEndOfHp(), so they have to come after takeDamage().
// The hit is copied first because a death inside takeDamage() picks its animation from
// _lastHitInfo.
int PlayerConfig::onTakeDamage(bool headShot, const HitInfo& hit) {
    _lastHitInfo = hit;

    // The multiplier (percent; 0 for none) and which of the hit's sounds plays.
    int multiplier = 0;
    // Index into the hit's sounds: 0 plain, 1 critical, 2 head shot. The size check before playing
    // covers all three.
    size_t soundIndex = 0;
    if (headShot) {
        multiplier = kHeadShotMultiplier;
        soundIndex = 2;
        if (_animation != nullptr) {
            _animation->showEffectHeadshot();
        }
    } else if (hit.critChance > 0.0f && hit.critChance > static_cast<float>(draw100())) {
        // Reached only when the hit is no head shot, so the two bonuses never add up and a head
        // shot draws no number for the critical chance.
        multiplier = static_cast<int>(hit.critDamage + kCriticalBase);
        soundIndex = 1;
        if (_animation != nullptr) {
            _animation->showEffectCrit();
        }
    }
    if (SoundUtils::isSoundOn() && _sound != nullptr && hit.sounds.size() >= 3) {
        _sound->playSound(hit.sounds[soundIndex], false);
    }

    // What the hit does to this actor besides damage.
    for (const EquipmentPassiveInfo& effect : hit.effects) {
        switch (effect.type) {
            case EquipmentPassiveType::SHOCK:
                // Reckoned from the hit's raw damage, before multiplier and defence: a value of 30
                // on a hit of 50 sends 15 on to the neighbour.
                shockNearbyEnemy(kShockRadius, percentOf(effect.value, hit.damage));
                break;
            case EquipmentPassiveType::BURN_PERCENT: {
                // The percentage becomes points on a copy, and the type becomes plain BURN. Both
                // kinds of burn therefore share one debuff slot, and a burn already running blocks
                // this one.
                EquipmentPassiveInfo burn = effect;
                burn.type = EquipmentPassiveType::BURN;
                burn.value = percentOf(effect.value, hit.damage);
                takeDebuff(burn);
                break;
            }
            case EquipmentPassiveType::BURN:
            case EquipmentPassiveType::FREEZE:
            case EquipmentPassiveType::SLOW:
            case EquipmentPassiveType::WEAKEN:
                takeDebuff(effect);
                break;
            default:
                break;
        }
    }

    // The damage, defence and the floor of 1.
    int damage = hit.damage;
    // Zero means no bonus, so the damage stays as it is instead of being multiplied away.
    if (multiplier != 0) {
        damage = multiplier * damage / 100;
    }
    bool ignoreDefence = false;
    if (hit.pierceChance > 0.0f && hit.pierceChance > static_cast<float>(draw100())) {
        ignoreDefence = true;
    } else if (hit.defenceSkipChance >= 1.0f && static_cast<float>(draw100()) < hit.defenceSkipChance) {
        // The attacker's defence-skip chance; this actor's own one is for the hits it deals.
        ignoreDefence = true;
    }
    if (!ignoreDefence) {
        // Defence comes off after the multiplier: a head shot of 40 against defence 30 deals 80 -
        // 30 = 50, not twice 10.
        damage -= _defence;
    }
    // Defence at or above the damage would otherwise give zero or a negative loss, which would add
    // hit points.
    damage = std::max(damage, 1);
    // May run playerDie() before it returns, so the code below sees whether this hit was the fatal
    // one.
    takeDamage(damage, true);

    // This actor's passives. A hit sent back carries no owner, so it is never sent back again:
    // two actors that both reflect stop after one return.
    PlayerConfig* attacker = liveOwner(hit);
    for (size_t i = 0; i < _hitPassives.size(); ++i) {
        // A copy, so the nested calls below cannot change the passive while it is being used.
        const EquipmentPassiveInfo passive = _hitPassives[i];
        switch (passive.type) {
            case EquipmentPassiveType::SECOND_LIFE:
                if (isEndOfHp() && !_secondLifeUsed && getOwner() != nullptr) {
                    // Set when the revival is scheduled, not when it happens, so further hits
                    // during the delay cannot schedule a second one.
                    _secondLifeUsed = true;
                    const int percent = passive.value;
                    // Later, outside the physics step that delivered the hit.
                    getOwner()->scheduleOnce([this, percent](float) { playerRevive(percent); }, kReviveDelay,
                                             "secondLife");
                }
                break;
            case EquipmentPassiveType::THORNS:
                if (attacker != nullptr) {
                    HitInfo reflected;
                    // A share of the damage really dealt, after multiplier and defence: 20 percent
                    // of 50 returns 10. It passes through the attacker's own intake, where the
                    // floor of 1 holds too.
                    reflected.damage = percentOf(damage, passive.value);
                    attacker->onTakeDamage(false, reflected);
                }
                break;
            case EquipmentPassiveType::GOLD_WHEN_HIT: {
                int gold = passive.value;
                // The event carries the address of a local variable, which is gone once this case
                // ends.
                sendEvent(EventId::GOLD_GAINED, &gold);
                break;
            }
            case EquipmentPassiveType::FREEZE_ATTACKER:
                // Drawn whether or not there is an attacker, so replays draw the same numbers.
                if (draw100() < passive.value && attacker != nullptr) {
                    // Sent as a whole hit rather than a bare debuff, so the attacker also loses at
                    // least 1 hit point.
                    HitInfo freeze;
                    freeze.effects.push_back({EquipmentPassiveType::FREEZE, 0, passive.time});
                    attacker->onTakeDamage(false, freeze);
                }
                break;
            default:
                break;
        }
    }

    // What the hit gives back to its attacker.
    if (attacker != nullptr) {
        // Life steal pays on every hit, while the two kill heals pay only when this actor is out
        // of hit points.
        for (const EquipmentPassiveInfo& effect : hit.effects) {
            if (effect.type == EquipmentPassiveType::LIFE_STEAL ||
                ((effect.type == EquipmentPassiveType::HEAL_ON_KILL ||
                  effect.type == EquipmentPassiveType::HEAL_PERCENT_ON_KILL) &&
                 isEndOfHp())) {
                attacker->onTakeEffectFromHitOpponent(effect.type, effect.value);
            }
        }
    }
    return damage;
}

void PlayerConfig::onTakeEffectFromHitOpponent(EquipmentPassiveType type, int value) {
    // The attacker may have just died from thorns in the same exchange; a heal must not bring it
    // back.
    if (isEndOfHp()) {
        return;
    }
    switch (type) {
        case EquipmentPassiveType::LIFE_STEAL:
        case EquipmentPassiveType::HEAL_ON_KILL:
            healHP(value);  // shows the healing
            break;
        case EquipmentPassiveType::HEAL_PERCENT_ON_KILL:
            healHPPercent(static_cast<float>(value));
            break;
        default:
            break;
    }
}

// The first debuff of a type wins: a second one neither prolongs nor strengthens it. The check for
// hit points keeps a dead actor from collecting debuffs after playerDie() has cleared them.
bool PlayerConfig::takeDebuff(const EquipmentPassiveInfo& effect) {
    if (isEndOfHp()) {
        return false;
    }
    for (const EquipmentPassiveInfo& active : _activeDebuffs) {
        if (active.type == effect.type) {
            return false;
        }
    }
    _activeDebuffs.push_back(effect);
    switch (effect.type) {
        case EquipmentPassiveType::BURN:
            if (_animation != nullptr) {
                _animation->startEffectFire();
            }
            break;
        case EquipmentPassiveType::FREEZE:
            _frozen = true;
            if (_animation != nullptr) {
                _animation->startEffectFreezing();
            }
            break;
        case EquipmentPassiveType::SLOW:
            _slowed = true;
            if (_animation != nullptr) {
                // The value is the share taken away: 30 gives a factor of 0.7.
                _animation->startEffectSlow(static_cast<float>(100 - effect.value) / 100.0f);
            }
            break;
        case EquipmentPassiveType::WEAKEN:
            // Here the value is the share that remains, unlike SLOW: an attack of 50 with value 80
            // drops to 40. The hit template is updated with it, since arrows take their damage
            // from there.
            _currentAttack = percentOf(_currentAttack, effect.value);
            _hitInfo.damage = _currentAttack;
            break;
        default:
            break;
    }
    return true;
}

// Undoes the flags and visuals of one debuff but leaves _activeDebuffs alone. The entry must be
// removed before the call, because restoreAttack() weakens again while a weaken is still listed.
void PlayerConfig::endDebuff(const EquipmentPassiveInfo& effect) {
    switch (effect.type) {
        case EquipmentPassiveType::BURN:
            if (_animation != nullptr) {
                _animation->endEffectFire();
            }
            break;
        case EquipmentPassiveType::FREEZE:
            _frozen = false;
            if (_animation != nullptr) {
                _animation->endEffectFreezing();
            }
            break;
        case EquipmentPassiveType::SLOW:
            _slowed = false;
            if (_animation != nullptr) {
                _animation->endEffectSlow();
            }
            break;
        case EquipmentPassiveType::WEAKEN:
            restoreAttack();  // the weaken has left the list: base, doubled while double damage runs
            break;
        default:
            break;
    }
}

// The hit points are lowered before the bar and the death check read them. A fatal loss goes to
// playerDie() and skips the hit flash.
void PlayerConfig::takeDamage(int damage, bool showHit) {
    showFloatingNumber(damage);
    _hp -= damage;
    updateHpBar();
    if (isEndOfHp()) {
        playerDie();
    } else if (showHit && _animation != nullptr) {
        _animation->startEffectHit();
    }
}

// The number belongs to the actor's parent, so it is placed in the parent's coordinates and does
// not move with the actor.
void PlayerConfig::showFloatingNumber(int damage) {
    engine::Node* actor = getOwner();
    if (actor == nullptr) return;
    // From the field's pool: a hit allocates nothing once a few numbers have been shown.
    if (FloatingNumbers* numbers = FloatingNumbers::of(actor->getParent())) {
        numbers->show(damage, actor->getPosition() + kFloatingNumberOffset);
    }
}

void PlayerConfig::updateHpBar() {
    auto* actor = dynamic_cast<Character*>(getOwner());
    if (actor == nullptr) {
        return;
    }
    // A fraction, not 0 to 100: 30 of 120 gives 0.25. The test on the maximum avoids dividing by
    // zero before the stats are loaded.
    actor->setHpPercent(_maxHp < 1 ? 0.0f : static_cast<float>(_hp) / static_cast<float>(_maxHp));
}

void PlayerConfig::scheduleOneHitShield(float interval) {
    engine::Node* actor = getOwner();
    if (actor == nullptr) {
        return;
    }
    // The body is made after the configuration has loaded; a zero delay is the next frame.
    actor->scheduleOnce(
        [actor, interval](float) {
            if (auto* body = actor->getComponent<PlayerPhysics>()) {
                body->useOneHitShield(interval);
            }
        },
        0.0f, "useShield");
}

// Called on the actor that was struck, so the lightning jumps from it to another enemy. The target
// is the first match the query reports, not necessarily the nearest.
void PlayerConfig::shockNearbyEnemy(float radius, int damage) {
    engine::Node* actor = getOwner();
    auto* body = actor != nullptr ? actor->getComponent<PlayerPhysics>() : nullptr;
    if (body == nullptr || body->getWorld() == nullptr) {
        return;
    }
    const engine::Vec2 centre = body->getPosition() + body->getLightingEffectOffset();
    PlayerPhysics* target = nullptr;
    engine::Vec2 targetPoint;
    GetObjectByRect query;
    // Returning true goes on to the next fixture, false ends the query.
    query.reportFunction = [&](b2Fixture* fixture) {
        if (fixture->GetFilterData().categoryBits != CollisionCategory::kEnemyBody ||
            fixture->GetBody() == body->getBody()) {
            return true;
        }
        auto* component = PhysicsComponent::fromBody(fixture->GetBody());
        auto* other = dynamic_cast<PlayerPhysics*>(component);
        if (other == nullptr) {
            return true;
        }
        const engine::Vec2 point = other->getPosition() + other->getLightingEffectOffset();
        // The query covers a square, whose corners lie about 1.41 times the radius away; this
        // check trims it to a circle.
        if (point.distance(centre) > radius) {
            return true;
        }
        target = other;
        targetPoint = point;
        return false;  // one shock strikes one enemy
    };
    // The query only picks the target. The hit is dealt after it has returned, not from inside the
    // callback.
    query.query(body->getWorld(),
                engine::Rect(centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius));
    if (target == nullptr) {
        return;
    }
    if (actor->getParent() != nullptr) {
        if (LightningBolt* bolt = LightningBolts::of(actor->getParent())->take(centre, targetPoint))
            actor->getParent()->addChild(bolt, 1);
    }
    // A plain hit of that damage on the body; the kept one's lists are never changed, only cleared.
    HitInfo& shock = _shockHit;
    shock.damage = damage;
    shock.critChance = 0.0f;
    shock.critDamage = 0.0f;
    shock.pierceChance = 0.0f;
    shock.defenceSkipChance = 0.0f;
    shock.allowStick = true;
    shock.hitAngle = 0.0f;
    shock.hitPart = 1;
    // With no effects the shock cannot jump on from its target, and with no owner below, the
    // target's thorns and freeze have nobody to answer.
    shock.effects.clear();
    shock.owner = nullptr;
    shock.ownerId = 0;
    target->hit(shock);
}

// Body hits (part 1) draw one of three animations whatever the angle. For the other parts an angle
// of 60 or more always gives die6.
std::string PlayerConfig::chooseDeathAnimation() const {
    const int part = _lastHitInfo.hitPart;
    const bool steep = _lastHitInfo.hitAngle >= 60.0f;
    if (part == 1) {
        static const char* const kBody[] = {"die2", "die3", "die4"};
        return kBody[Random::rangeInt(0, 2)];
    }
    if (part != 0) {
        if (steep) {
            return "die6";
        }
        return Random::rangeInt(0, 1) == 0 ? "die5" : "die6";
    }
    return steep ? "die6" : "die";
}

void PlayerConfig::playerDie() {
    if (_animationInfo.multiDeath && _state != nullptr) {
        // The state's info is fetched, given the new name and stored back; this has to precede the
        // state's playerDie() at the end.
        StateInfo info = _state->getStateInfo(State::Die);
        info.animationName = chooseDeathAnimation();
        _state->setStateInfo(State::Die, info);
    }
    // Emptied before restoreAttack(), which would otherwise still find the weaken. Since
    // endDebuff() is not called for the entries, the flags and effects are reset here by hand.
    _activeDebuffs.clear();
    _frozen = false;
    _slowed = false;
    // A weaken that ended with the death must not outlive it into a revival.
    restoreAttack();
    if (_animation != nullptr) {
        _animation->endAllEffect();
    }
    if (_state != nullptr) {
        _state->playerDie();
    }
}
