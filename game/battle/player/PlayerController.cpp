#include "game/battle/player/PlayerController.h"

#include "platform/engine/Ref.h"

PlayerController* PlayerController::create() {
    return engine::createInitialised(new PlayerController());
}

void PlayerController::lazyInit() {}

bool PlayerController::isBusy() const {
    return true;
}

void PlayerController::playerDrag(const engine::Vec2&) {}

void PlayerController::stopDrag() {}

void PlayerController::playerAttack() {}

void PlayerController::useSupportItem(SupportItemEffect, float) {}
