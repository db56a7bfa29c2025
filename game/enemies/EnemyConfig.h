// An enemy's configuration: the player's stats and damage intake with the enemy table's record
// scaled by the stage, the shot ranges, the drops (gold, gem, experience) and the boss skill data.
#pragma once

#include <string>

#include "game/battle/player/PlayerConfig.h"
#include "platform/engine/Value.h"

class EnemyConfig : public PlayerConfig {
public:
    // Arrow sprite of ordinary enemies; a boss shoots "arrow_" + its node's name.
    static constexpr const char* kEnemyArrowId = "arrow_01";
    // Seconds between shots when the record says nothing.
    static constexpr float kDefaultShotDelay = 3.0f;
    // Drop labels: font size, where they appear relative to the actor (points), how far (points)
    // and how long (seconds) they rise, and the stagger between labels (seconds).
    static constexpr float kLabelFontSize = 30.0f;
    static constexpr float kLabelOffsetX = 50.0f;
    static constexpr float kLabelOffsetY = 100.0f;
    static constexpr float kLabelRise = 40.0f;
    static constexpr float kLabelRiseSeconds = 0.5f;
    static constexpr float kLabelStagger = 0.2f;
    // Percent chance of a gem from an ordinary enemy with a gold drop (bosses always give one).
    static constexpr int kEnemyGemChance = 1;

    static EnemyConfig* create();
    EnemyConfig();

    // --- overrides, in the player's slot order ---
    // The player's intake, then the attacker's hit effects 53-58 (gold, gem and arrow chances,
    // gold bonus, gold and experience percent).
    int onTakeDamage(bool headShot, const HitInfo& hit) override;
    // A slow also lengthens the shot delay by its percent.
    bool takeDebuff(const EquipmentPassiveInfo& effect) override;
    // The end of a slow restores the record's "shot_delay" (3.0 s when absent).
    void endDebuff(const EquipmentPassiveInfo& effect) override;
    bool isRemoveAfterDead() const override;  // true
    int getNumberArrowPerShot() override;     // the bow's multipleShot: enemies never run out
    // The drops (gem, gold, experience) with their labels, then the player's death.
    void playerDie() override;
    // Stats scaled by the stage, ranges, drops, bow, arrow, animation info, hit template.
    void loadEquipment() override;
    void lazyInit() override;

    // --- non-virtual ---
    // The actor's stats (as the player's) beside the record readers below.
    using PlayerConfig::getAttack;
    using PlayerConfig::getHp;
    // Base values of a record ("atk", "def", "hp"; 0 when absent).
    static int getAttack(const engine::ValueMap& map);
    static int getDef(const engine::ValueMap& map);
    static int getHp(const engine::ValueMap& map);
    // Uniform integers in the ranges, both ends included (degrees / points).
    int getRandomShotAngle() const;
    int getRandomShotVecLength() const;
    void setShotAngleRange(int minimum, int maximum);
    void setShotForceRange(int minimum, int maximum);
    // Hit points := percent of the maximum, with the healing effect and the bar.
    void healToPercent(float percent);
    // The record's "skill": a map as is, a JSON text of a map parsed, anything else empty.
    engine::ValueMap getSkillData() const;

    // --- accessors ---
    int getShotForceMin() const { return _shotForceMin; }  // points
    int getShotForceMax() const { return _shotForceMax; }  // points
    int getShotAngleMin() const { return _shotAngleMin; }  // degrees
    int getShotAngleMax() const { return _shotAngleMax; }  // degrees
    int getGoldPercent() const { return _goldPercent; }
    int getGoldBonus() const { return _goldBonus; }
    int getGoldDrop() const { return _goldDrop; }
    int getExpPercent() const { return _expPercent; }
    int getExp() const { return _exp; }
    bool isBoss() const { return _isBoss; }
    float getShotDelay() const { return _shotDelay; }  // seconds
    void setShotDelay(float seconds) { _shotDelay = seconds; }
    // The bow the next release uses (boss 7 swaps in its second bow and back).
    void setWeapon(const WeaponInfo& weapon) { _weapon = weapon; }

    // Reads "a,b" text or a [a, b] list into minimum and maximum; false (both 0) otherwise.
    static bool readRange(const engine::Value& value, int& minimum, int& maximum);

protected:
    // Shows a rising drop label (the k-th of this death) at the actor's position + (50, 100).
    void showDropLabel(const std::string& text, int index, const engine::Color4B& colour);
    // The stage's level, 1 for the first stage.
    static int stageLevel();
    // The actor's name for log lines; empty without an owner.
    std::string getOwnerName() const;

    int _shotForceMin = 0;  // points
    int _shotForceMax = 0;
    int _shotAngleMin = 0;  // degrees
    int _shotAngleMax = 0;
    int _goldPercent = 100;
    int _goldBonus = 0;
    int _goldDrop = 0;
    int _expPercent = 100;
    int _exp = 0;
    bool _isBoss = false;
    float _shotDelay = kDefaultShotDelay;  // seconds
    // The drops were given: a second killing hit in the same physics step gives nothing more.
    bool _dropsGiven = false;
};
