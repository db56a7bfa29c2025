"""Where the archer's joints are: shared by the part drawings and the rig so they always agree.

Points, y up, the feet at (0, 0), facing right. The aiming pivot is at (0, 70) and the bow hand 22
points out along the aim, so a nocked arrow leaves where the shot starts it: 20 points out from
(0, 70), turned with the aim.
"""

PELVIS_Y = 34          # hips above the feet
LEG_BACK = (-6, -2)    # leg joints below the pelvis
LEG_FRONT = (7, -2)
NECK = (2, 48)         # head joint in the torso's space
HOLD_Y = 36            # aiming pivot above the pelvis: (0, 70) from the feet
BOW_X = 12             # the bow's string line along the aim
GRIP = 10              # the grip in front of the string line (bow hand at 22 along the aim)
DRAW = 26              # how far the string comes back at full draw (the nock at -14 along the aim)
CORD_REST = 0.4        # share of the full draw the string keeps at rest, the hand resting on it
NOCK_REST = BOW_X - DRAW * CORD_REST
NOCK_FULL = BOW_X - DRAW
SHOULDER_BACK = (-5, 6)  # the drawing arm's shoulder, in the aim's space
HAND_BACK = (-3, 0)      # the drawing fist's centre from the nock
ARROW_LENGTH = 60

HEAD_CENTRE = (3, 31)  # in the head's space
