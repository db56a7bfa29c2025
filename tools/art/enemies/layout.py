"""Where an enemy archer's joints are, shared by the drawings and the rigs so they always agree.

Points, y up, the feet at (0, 0), facing right (the game mirrors enemies that face left). Whatever
the kind's proportions, the aiming pivot is at (0, 70) and the bow hand 22 points out along the
aim, so an arrow leaves the bow where the game starts an enemy's shot: 20 points out from (0, 70),
turned with the aim. Each kind chooses its hip height; the pivot then sits AIM_Y - hip above it.
"""

AIM_Y = 70             # the aiming pivot above the feet
AIM_LENGTH = 22        # the bow hand along the aim
BOW_X = 12             # the string line along the aim
GRIP = AIM_LENGTH - BOW_X  # the grip in front of the string line
DRAW = 24              # how far the string comes back at full draw
CORD_REST = 0.4        # share of the full draw the string keeps at rest
NOCK_REST = BOW_X - DRAW * CORD_REST
NOCK_FULL = BOW_X - DRAW
SHOULDER_BACK = (-5, 6)  # the drawing arm's shoulder, in the aim's space
HAND_BACK = (-3, 0)      # the drawing fist's centre from the nock
ARROW_LENGTH = 56
REST_HOLD = 30         # degrees (clockwise) the bow hangs lowered at rest
