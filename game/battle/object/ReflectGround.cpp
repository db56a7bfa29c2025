/*
 * Builds a ground whose collision category and mask are the reflect-wall pair, set during
 * construction, before createInitialised() receives the object.
 */
#include "game/battle/object/ReflectGround.h"

#include "game/battle/component/CollisionCategory.h"
#include "game/battle/object/StageObjectSettings.h"

ReflectGround* ReflectGround::create() {
    return engine::createInitialised(new ReflectGround());
}

ReflectGround::ReflectGround() {
    _categoryBits = CollisionCategory::kReflectWall;
    _maskBits = CollisionCategory::kReflectWallMask;
}
