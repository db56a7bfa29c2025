/*
 * Creates empty object groups, each handed to the autorelease pool, so a caller keeping one must
 * retain it.
 */
#include "game/stage/TiledObjectGroup.h"

TiledObjectGroup* TiledObjectGroup::create() {
    auto* group = new TiledObjectGroup();
    group->autorelease();
    return group;
}
