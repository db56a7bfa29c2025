"""Where every archer boss of 1 to 10 holds its bow: shared by the drawings and the rig.

Points, y up, the feet at (0, 0), facing right. The shot starts at the launch point (40, 110): the
aim turns round the pivot (0, 110) and the bow's grip sits 40 points out along it, so an arrow
leaves the bow hand wherever the aim points.
"""

PIVOT_Y = 110          # the aim's pivot above the feet
GRIP = 40              # the grip (launch point) along the aim
STRING_X = 24          # the bow's string line along the aim
GRIP_OFF = GRIP - STRING_X  # the grip ahead of the string, in the bow's space
DRAW = 36              # how far the string comes back at full draw
CORD_REST = 0.3        # share of the full draw the string keeps at rest, the hand resting on it
NOCK_REST = STRING_X - DRAW * CORD_REST
NOCK_FULL = STRING_X - DRAW
REST_HOLD = 38         # degrees the bow is lowered at rest (its upper tip under the chin)
ARROW_LENGTH = 84
HEAD_MIN, HEAD_MAX = 170, 300  # the head box stays between these heights
