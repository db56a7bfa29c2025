// Why the revive and refill popup opens: the player died, or ran out of arrows.
#pragma once

enum class DieOutType : int {
    DIE = 0,
    OUT = 1,
};
