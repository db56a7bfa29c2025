// A wall that only boss 9's bullets touch and bounce off; otherwise a plain ground.
#pragma once

#include "game/battle/object/PhysicsGround.h"

class ReflectGround : public PhysicsGround {
public:
    static ReflectGround* create();
    ReflectGround();
};
