"""The rating prompt "RatePopup", drawn once for the two packages that open it: the menu's
"MainScreen" (from its rate button) and the battle's "IngameScreen" (after a won battle, over the
dimmed field). Its pictures, its buttons "RateButton", "LaterButton", "RateNoButton" and the close
button "CloseButton" are the same in both; only the names of a few pictures differ, where the
battle's package has its own lower buttons under the menu's names.

The prompt is not a popup layer: it dims what lies under it itself.
"""

import panels
from layout import H, POPUP_DIM, W, comp
from objects import component, image, ink, shape, still, text
from svg import BLUE, BLUE_DARK, BLUE_LIGHT, GREEN, GREEN_DARK, GREEN_LIGHT, drawn

from mainscreen import boards, pieces, shop, symbols

BOARD = (290, 110, 700, 520)
BADGE, CLOSE, STAR = 96, 96, 56
RATE_W, ANSWER_W, BUTTON_H = 300, 240, 96

# The package's name of each picture of the prompt. The menu's package shares the star medallion,
# the close button and the red button with its other screens; the battle's package has 240 x 92
# blue and red buttons under the menu's names, so the prompt's taller ones go by their own there.
MAIN_NAMES = {"board": "rate_board", "badge": "star_badge", "close": "btn_close", "rate": "btn_green_wide",
              "later": "btn_blue_m", "no": "btn_red_m", "star": "rate_star"}
INGAME_NAMES = dict(MAIN_NAMES, later="btn_rate_later", no="btn_rate_no")


def pictures():
    """{part: (w, h, svg)} of every picture the prompt shows."""
    bw, bh = BOARD[2], BOARD[3]
    return {
        "board": (bw, bh, drawn(bw, bh, boards.frame_board, 31)),
        "badge": (BADGE, BADGE, shop.star_badge()),
        "close": (CLOSE, CLOSE, drawn(CLOSE, CLOSE, pieces.close_button)),
        "rate": (RATE_W, BUTTON_H, drawn(RATE_W, BUTTON_H, boards.big_button, GREEN, GREEN_DARK, GREEN_LIGHT)),
        "later": (ANSWER_W, BUTTON_H, drawn(ANSWER_W, BUTTON_H, boards.big_button, BLUE, BLUE_DARK, BLUE_LIGHT)),
        "no": (ANSWER_W, BUTTON_H, drawn(ANSWER_W, BUTTON_H, panels.button, "red")),
        "star": (STAR, STAR, symbols.baked("rating_star", STAR)),
    }


def images(names):
    """[(name, w, h, svg)] of the prompt's pictures under the package's `names` for them."""
    return [(names[part], w, h, svg) for part, (w, h, svg) in pictures().items()]


def picture_button(src, w, h):
    return comp((w, h), [image("bg", src, 0, 0, w, h)], kind="button")


def popup(names):
    """The prompt: the board under the star medallion, the question, five stars, "Rate now" and
    under it "Later" and "No, thanks". The screens write the texts in the player's language."""
    bx, by, bw, bh = BOARD
    kids = [
        shape("dim", 0, 0, W, H, POPUP_DIM),
        image("board", names["board"], bx, by, bw, bh),
        image("badge", names["badge"], (W - BADGE) // 2, by - 48, BADGE, BADGE),
        component("exitButton", "CloseButton", bx + bw - 74, by - 22),
        ink("textDetail", bx + 50, by + 62, bw - 100, 130, "Enjoying the game? Rate it five stars!", 34),
    ]
    for i in range(5):
        kids.append(image(f"star{i + 1}", names["star"], W // 2 - 150 + i * 60 + 2, by + 198, STAR, STAR))
    ry, ly = by + 268, by + 384
    kids += [
        component("rateButton", "RateButton", (W - RATE_W) // 2, ry),
        still(text("textRate", (W - RATE_W) // 2, ry + 4, RATE_W, 76, "Rate now", 36)),
        component("laterButton", "LaterButton", W // 2 - 250, ly),
        still(text("textLater", W // 2 - 250, ly + 4, ANSWER_W, 76, "Later", 32)),
        component("noButton", "RateNoButton", W // 2 + 10, ly),
        still(text("textNo", W // 2 + 10, ly + 4, ANSWER_W, 76, "No, thanks", 32)),
    ]
    return comp((W, H), kids, opaque=True)


def components(items, names):
    """Adds the prompt and its buttons to `items`. A package whose other screens have their close
    button already keeps it: it must be the prompt's."""
    close = picture_button(names["close"], CLOSE, CLOSE)
    assert items.setdefault("CloseButton", close) == close, "CloseButton is not the rating prompt's close button"
    items["RateButton"] = picture_button(names["rate"], RATE_W, BUTTON_H)
    items["LaterButton"] = picture_button(names["later"], ANSWER_W, BUTTON_H)
    items["RateNoButton"] = picture_button(names["no"], ANSWER_W, BUTTON_H)
    items["RatePopup"] = popup(names)
