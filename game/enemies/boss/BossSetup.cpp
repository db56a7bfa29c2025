/*
 * Holds the set-up steps that bosses share, as static functions working on the boss passed in.
 * initSounds() and setAttackNextStateIdle() belong to set-up, while startEventShot() runs for each
 * shot and writes its results through references into the boss's fields. No state is kept here.
 */
#include "game/enemies/boss/BossSetup.h"

#include "game/battle/component/SoundComponent.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyState.h"
#include "platform/engine/Node.h"

std::string BossSetup::soundStem(int bossNumber) {
    return "sfx_boss" + std::to_string(bossNumber);
}

void BossSetup::initSounds(EnemyAI& boss, int bossNumber, bool ownAttackSound) {
    const std::string stem = soundStem(bossNumber);
    engine::Node* owner = boss.getOwner();
    SoundComponent* sound = owner != nullptr ? owner->getComponent<SoundComponent>() : nullptr;
    if (sound != nullptr) {
        sound->setSoundEffect(kSoundDie, stem + "_die");
        sound->setSoundEffect(kSoundAppear, stem + "_appear");
        if (ownAttackSound) {
            sound->setSoundEffect(kSoundAttack, stem + "_atk");
        }
    }
    if (EnemyState* state = boss.getEnemyState()) {
        // A boss always plays its own death sound, never one of the ordinary enemies'.
        state->setDieSfxList({kSoundDie});
    }
    // Played last, because the "appear" key gets its sound file only a few lines above.
    if (sound != nullptr) {
        sound->play(kSoundAppear);
    }
}

void BossSetup::setAttackNextStateIdle(EnemyAI& boss) {
    EnemyState* state = boss.getEnemyState();
    if (state == nullptr) {
        return;
    }
    // The whole record is read and written back, so the attack state's other settings survive the
    // change.
    StateInfo info = state->getStateInfo(State::Attack);
    info.nextState = State::Idle;
    state->setStateInfo(State::Attack, info);
}

void BossSetup::startEventShot(EnemyAI& boss, float& targetAngle, float& shotLength, engine::Vec2& shotVec,
                               float& attackTimer) {
    EnemyConfig* config = boss.getEnemyConfig();
    // Checked before anything is written, so a boss without a configuration keeps its aim, state
    // and timer.
    if (config == nullptr) {
        return;
    }
    targetAngle = static_cast<float>(config->getRandomShotAngle());
    // Must come before the next line: the vector is computed from the boss's own length field,
    // which this reference sets. Swapped, the shot would use the previous length.
    shotLength = static_cast<float>(config->getRandomShotVecLength());
    shotVec = boss.calculateBulletVec(boss.callculateShotVec(targetAngle));
    if (EnemyState* state = boss.getEnemyState()) {
        state->setState(State::Attack, 0);
    }
    attackTimer = config->getShotDelay();
}
