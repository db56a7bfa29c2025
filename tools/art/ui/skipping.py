"""The skip-tutorial question "SkipPopup", drawn once for the two packages whose screens ask it: the
battle's "IngameScreen" (the skip button of the first battles and of their result popups) and the
menu's "MainScreen" (the skip button of every guide screen over the menu, the armory and the skill
tree). The board, the skip medallion and the plain green and red answer buttons are the same
pictures in both; the screen lays its own titled "Yes" and "No" over the two buttons and writes the
question in the player's language.

The question is not a popup layer: it dims what lies under it itself.
"""

import icons
import panels
from layout import H, POPUP_DIM, W, comp
from objects import component, image, ink, shape
from svg import drawn

BOARD = (340, 190, 600, 340)
BADGE = 96
ANSWER_W, ANSWER_H = 240, 92

# The package's name of each picture. The battle's package has them all already, under these names;
# the menu's shares the board and has medium buttons 96 points high, so the question's 92-point ones
# go by their own names there.
INGAME_NAMES = {"board": "board_small", "badge": "skip", "yes": "btn_green_m", "no": "btn_red_m"}
MAIN_NAMES = dict(INGAME_NAMES, yes="btn_skip_yes", no="btn_skip_no")


def pictures():
    """{part: (w, h, svg)} of every picture the question shows."""
    bw, bh = BOARD[2], BOARD[3]
    return {
        "board": (bw, bh, drawn(bw, bh, panels.board, 6)),
        "badge": (BADGE, BADGE, icons.baked("skip", BADGE, BADGE)),
        "yes": (ANSWER_W, ANSWER_H, drawn(ANSWER_W, ANSWER_H, panels.button, "green")),
        "no": (ANSWER_W, ANSWER_H, drawn(ANSWER_W, ANSWER_H, panels.button, "red")),
    }


def images(names):
    """[(name, w, h, svg)] of the question's pictures under the package's `names` for them."""
    return [(names[part], w, h, svg) for part, (w, h, svg) in pictures().items()]


def answer_button(src):
    return comp((ANSWER_W, ANSWER_H), [image("bg", src, 0, 0, ANSWER_W, ANSWER_H)], kind="button")


def popup(names):
    """The dim, the small board under the skip medallion, the question, and yes and no side by side."""
    bx, by, bw, bh = BOARD
    return comp((W, H), [
        shape("dim", 0, 0, W, H, POPUP_DIM),
        image("board", names["board"], bx, by, bw, bh),
        image("badge", names["badge"], (W - BADGE) // 2, by - 50, BADGE, BADGE),
        ink("question", bx + 40, by + 56, bw - 80, 140, "Skip the tutorial?", 40),
        component("yesButton", "SkipYesButton", bx + 56, by + 210),
        component("noButton", "SkipNoButton", bx + bw - 56 - ANSWER_W, by + 210),
    ], opaque=True)


def components(items, names):
    """Adds the question and its two answer buttons to `items`."""
    items["SkipYesButton"] = answer_button(names["yes"])
    items["SkipNoButton"] = answer_button(names["no"])
    items["SkipPopup"] = popup(names)
