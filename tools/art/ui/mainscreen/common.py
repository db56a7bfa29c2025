"""What every screen of the package "MainScreen" shares: the wallet's coin and gem, buttons, the dim
under a popup, the small board and its badges, holders for skeletons, and the message popup
("PopupFail") and the yes/no question ("ConfirmPopup") that the shop and the menu open.

A screen group of this package is a module with `images()` -> [(name, w, h, svg)] and
`components(items)`, which adds its components to `items`; see mainscreen/__init__.py.
"""

import icons
import panels
from layout import comp
from objects import component, image, ink, shape, text
from svg import WHITE, circle, doc, drawn, path

from mainscreen import pieces

NAME = "MainScreen"
W, H = 1280, 720
BROWN = "#663300"  # the shop's ink for names and tab labels (102, 51, 0)
GOLD_TEXT = "#FFE45C"
# The dim of a popup that the layer does not dim itself: the outline brown at 55 %.
POPUP_DIM = "#140D0A8C"


def url(item):
    return f"ui://{NAME}/{item}"


def images():
    out = []

    def add(name, w, h, svg):
        out.append((name, w, h, svg))

    for name, size in (("coin", 64), ("gem", 64), ("coin_small", 40), ("gem_small", 40)):
        add(name, size, size, icons.baked(name.split("_")[0], size, size))
    add("alert", 96, 96, icons.baked("alert", 96, 96))
    add("question", 96, 96, doc(96, 96, f'<g transform="scale(0.96)">{question_medallion()}</g>'))
    add("wallet_plate", 200, 60, drawn(200, 60, panels.hud_pill))
    add("board_small", 600, 340, drawn(600, 340, panels.board, 6))
    for colour in ("green", "red"):
        add(f"btn_{colour}_m", 240, 96, drawn(240, 96, panels.button, colour))
    add("btn_back", 96, 96, drawn(96, 96, pieces.back_button))
    add("btn_close", 96, 96, drawn(96, 96, pieces.close_button))
    return out


def question_medallion():
    mark = (path("M37,36 Q37,22 50,22 Q63,22 63,35 Q63,44 54,48 Q50,50 50,56", "none", 0,
                 'stroke="#2B1D14" stroke-width="17" stroke-linecap="round" fill="none"') +
            path("M37,36 Q37,22 50,22 Q63,22 63,35 Q63,44 54,48 Q50,50 50,56", "none", 0,
                 f'stroke="{WHITE}" stroke-width="9" stroke-linecap="round" fill="none"') +
            circle(50, 68, 7, WHITE, 3.5))
    return icons.medallion(mark)


# --- Component builders ------------------------------------------------------------------------------

def holder(w, h):
    """An empty spot a skeleton is put at (its centre), or a point a flight ends at."""
    return comp((w, h), [])


def titled_button(bg, w, h, title, size=40):
    """A button whose code writes the title; the default title shows what it will say."""
    return comp((w, h), [image("bg", bg, 0, 0, w, h), text("title", 0, 4, w, h - 16, title, size, outline_width=3)],
                kind="button")


def picture_button(bg, size=96):
    return comp((size, size), [image("bg", bg, 0, 0, size, size)], kind="button")


def message_board(badge, detail, buttons):
    """A dimmed screen with the small board, a medallion on its top edge, a paragraph and buttons."""
    return comp((W, H), [
        shape("dim", 0, 0, W, H, POPUP_DIM),
        image("board", "board_small", 340, 190, 600, 340),
        image("badge", badge, 592, 140, 96, 96),
        ink("detailText", 380, 246, 520, 140, detail, 34),
        *buttons,
    ], opaque=True)


def components(items):
    items["Holder"] = holder(10, 10)
    items["GreenButtonM"] = titled_button("btn_green_m", 240, 96, "OK")
    items["YesButton"] = titled_button("btn_green_m", 240, 96, "Yes")
    items["NoButton"] = titled_button("btn_red_m", 240, 96, "No")
    items["BackButton"] = picture_button("btn_back")
    items["CloseButton"] = picture_button("btn_close")
    # The same message popup as the battle's, for the refusals of the shop and the menu.
    items["PopupFail"] = message_board("alert", "Something went wrong. Please try again.",
                                       [component("okButton", "GreenButtonM", 520, 400)])
    items["ConfirmPopup"] = message_board("question", "Do you want to buy this?", [
        component("yesButton", "YesButton", 396, 400),
        component("noButton", "NoButton", 644, 400),
    ])
