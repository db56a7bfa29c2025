// Boss 18, the armoured one: five armour layers each absorb one hit (the plates fly off, outermost
// first); "delay" seconds after the last breaks they grow back and protect once "active" ends.
#pragma once

#include <functional>
#include <string>

#include "game/enemies/EnemyAI.h"

namespace skeleton {
class TrackEntry;
}  // namespace skeleton

class Boss18 : public EnemyAI {
public:
    static constexpr int kMaxLayers = 5;
    // Layer n breaks with the animation "armor_<n>" on track n + 1 (tracks 2 to 6).
    static constexpr int kFirstArmorTrack = 2;
    static constexpr const char* kArmorAnimationFormat = "armor_%d";
    // Regrowth: "active" on track 2.
    static constexpr const char* kRegrowAnimation = "active";
    static constexpr const char* kSoundArmorUp = "armor_up";
    static constexpr const char* kSoundArmorBreak = "armor_break";

    static Boss18* create();

    // The enemy's set-up, the sounds, the attack returns to idle, initSkill().
    void lazyInit() override;
    // The enemy's update; the regrowth timer runs while not frozen.
    void update(float dt) override;
    // A layer left: it breaks, no damage, whatever box was struck; none left: the enemy's hit.
    void hit(b2Fixture* fixture, const HitInfo& hit) override;
    // A shock meets the plates as an arrow does.
    void hit(const HitInfo& hit) override;
    State getSateAfterAttack() override;  // None
    // The aim at once and the attack animation; the release waits for its "attack" event.
    void processAttack() override;
    // "attack" releases the shot; other events are ignored.
    void onSpineEventCallback(const std::string& eventName) override;

    // Regrowth delay := "delay"; "active" plays once on track 2.
    void initSkill();
    // The outermost layer breaks (sound, its animation); the last one starts the regrowth timer.
    void breakShield();
    // Nothing when dead; the plates come back with "active", the layers once it has ended.
    void recoverShield();
    // Clears tracks 2 to 6 of the current skeleton.
    void clearShieldTracks();

    int getLayers() const { return _layers; }
    float getRegrowthTimer() const { return _regrowthTimer; }  // seconds
    float getRegrowthDelay() const { return _regrowthDelay; }  // seconds

protected:
    // `name` once on `track` of the skeletons; false (one log line per boss) when it is missing.
    bool playArmour(int track, const char* name,
                    std::function<void(skeleton::TrackEntry&)> onComplete = nullptr);

    int _layers = kMaxLayers;
    float _regrowthTimer = 0.0f;  // seconds
    float _regrowthDelay = 0.0f;  // seconds
    bool _warnedAnimation = false;
};
