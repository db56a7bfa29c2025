"""The menu's popups: the daily calendar "DailyScene" (its seven day cards "DayButton" in the group
"daily"), the settings "SettingScene", the rating prompt "RatePopup" (drawn in rating.py, which
the battle's package shares), the quit question "QuitPopup" and the notice for modes not there yet
"ArenaScene".

The calendar and the notice are popup layers, which dim what lies under them themselves; the
settings, the rating prompt and the quit question dim it here. A tap on "pannel" (everything round
the board) closes the quit question and the notice.
"""

import icons
import panels
import rating
from layout import comp
from objects import component, group, image, ink, member, shape, text
from svg import BLUE, BLUE_DARK, doc, drawn

from mainscreen import boards, offers, symbols
from mainscreen.common import GOLD_TEXT, H, POPUP_DIM, W
from mainscreen.menu import ROUND

DAY_W, DAY_H = 200, 180
DAYS = 7
DAY_ICON = 104
DAY_PAGES = ["inactive", "active", "disabled"]
DAILY_BOARD = (140, 90, 1000, 580)
SETTING_BOARD = (240, 110, 800, 520)
SWITCH_W = 150


def images():
    out = []

    def add(name, w, h, svg):
        out.append((name, w, h, svg))

    add("daily_board", DAILY_BOARD[2], DAILY_BOARD[3], drawn(DAILY_BOARD[2], DAILY_BOARD[3], boards.frame_board, 23))
    add("day_card", DAY_W, DAY_H, drawn(DAY_W, DAY_H, boards.day_card, False))
    add("day_card_active", DAY_W, DAY_H, drawn(DAY_W, DAY_H, boards.day_card, True))
    add("day_gold", DAY_ICON, DAY_ICON, offers.baked(offers.gold_pile(4), DAY_ICON))
    add("day_gem", DAY_ICON, DAY_ICON, offers.baked(offers.gem_pile(4), DAY_ICON))
    add("day_claimed", 64, 64, symbols.baked("green_tick", 64))
    for name, symbol in (("badge_calendar", "calendar"), ("badge_swords", "swords")):
        add(name, 96, 96, doc(96, 96, f'<g transform="scale(0.96)">{icons.medallion(medallion_symbol(symbol))}</g>'))
    add("setting_board", SETTING_BOARD[2], SETTING_BOARD[3], drawn(SETTING_BOARD[2], SETTING_BOARD[3],
                                                                  boards.frame_board, 29))
    add("ribbon_title", 480, 110, drawn(480, 110, ribbon))
    for symbol in ("music", "speaker", "phone", "globe"):
        add(f"setting_{symbol}", 64, 64, symbols.baked(symbol, 64))
    add("switch_on", 140, 72, drawn(140, 72, boards.switch, True))
    add("switch_off", 140, 72, drawn(140, 72, boards.switch, False))
    add("arrow_round_left", ROUND, ROUND, drawn(ROUND, ROUND, boards.arrow_round, -1))
    add("arrow_round_right", ROUND, ROUND, drawn(ROUND, ROUND, boards.arrow_round, 1))
    add("language_plate", 170, 76, drawn(170, 76, boards.parchment_well))
    # The rating prompt's, drawn where the battle's package draws them too; its star medallion, close
    # and red buttons are the same pictures the shop and the other popups show.
    out += rating.images(rating.MAIN_NAMES)
    return out


def ribbon(w, h):
    return panels.ribbon(w, h, BLUE, BLUE_DARK)


def medallion_symbol(name):
    return f'<g transform="translate(22 19) scale(0.56)">{symbols.SYMBOLS[name]()}</g>'


# --- The daily calendar -----------------------------------------------------------------------------

def day_button():
    """A day of the calendar: its title ("Day 3"), the gold or gems it pays with the amount; gold
    and glowing while it is the day to claim, greyed with a green tick once claimed."""
    grey = [{"controller": "button", "looks": {"disabled": {"grayed": True}}}]
    return comp((DAY_W, DAY_H), [
        image("bg", "day_card", 0, 0, DAY_W, DAY_H, pages=[{"controller": "button", "visibleOn": ["inactive", "disabled"],
                                                          "looks": {"disabled": {"grayed": True}}}]),
        image("bgActive", "day_card_active", 0, 0, DAY_W, DAY_H, pages=[{"controller": "button", "visibleOn": ["active"]}]),
        text("title", 14, 12, DAY_W - 28, 34, "Day 1", 24, pages=grey),
        image("gold", "day_gold", (DAY_W - DAY_ICON) // 2, 36, DAY_ICON, DAY_ICON, pages=grey),
        image("gem", "day_gem", (DAY_W - DAY_ICON) // 2, 36, DAY_ICON, DAY_ICON, visible=False, pages=grey),
        text("rewardText", 14, 128, DAY_W - 28, 36, "0", 30, color=GOLD_TEXT, outline_width=3, pages=grey),
        image("claimed", "day_claimed", (DAY_W - 64) // 2, 62, 64, 64, pages=[{"controller": "button",
                                                                              "visibleOn": ["disabled"]}]),
    ], kind="button", controllers=[{"name": "button", "pages": DAY_PAGES, "selected": "inactive"}])


def day_xy(i):
    """Four days on the first row, three under them."""
    bx, by, bw, _ = DAILY_BOARD
    gap = 20
    if i < 4:
        x0 = bx + (bw - 4 * DAY_W - 3 * gap) // 2
        return x0 + i * (DAY_W + gap), by + 52
    x0 = bx + (bw - 3 * DAY_W - 2 * gap) // 2
    return x0 + (i - 4) * (DAY_W + gap), by + 52 + DAY_H + 14


def daily_scene():
    bx, by, bw, bh = DAILY_BOARD
    kids = [
        image("board", "daily_board", bx, by, bw, bh),
        image("badge", "badge_calendar", (W - 96) // 2, by - 48, 96, 96),
        component("exitButton", "CloseButton", bx + bw - 74, by - 22),
        group("daily", bx + 40, by + 52, bw - 80, 2 * DAY_H + 14),
    ]
    for i in range(DAYS):
        x, y = day_xy(i)
        kids.append(member(component(f"day{i + 1}", "DayButton", x, y), "daily"))
    kids.append(component("claimButton", "GreenButtonM", (W - 240) // 2, by + bh - 12 - 18 - 104, title="Claim"))
    return comp((W, H), kids, opaque=True)


# --- Settings -------------------------------------------------------------------------------------

def setting_switch():
    """A toggle; its controller "switch" shows "on" at index 1 and "off" at index 0."""
    return comp((SWITCH_W, ROUND), [
        image("off", "switch_off", 5, 12, 140, 72, pages=[{"controller": "switch", "visibleOn": ["off"]}]),
        image("on", "switch_on", 5, 12, 140, 72, pages=[{"controller": "switch", "visibleOn": ["on"]}]),
    ], kind="button", controllers=[{"name": "switch", "pages": ["off", "on"], "selected": "on"}])


def wallet_line(icon, x, name):
    """Gold or gems on their plate at the top, where the menu shows them."""
    return [image(f"{name}Plate", "wallet_plate", x + 26, 24, 200, 60), image(f"{name}Icon", icon, x, 22, 64, 64),
            text(name, x + 62, 28, 130, 44, "0", 26)]


def setting_scene():
    bx, by, bw, bh = SETTING_BOARD
    kids = [
        shape("dim", 0, 0, W, H, POPUP_DIM),
        *wallet_line("coin", 560, "goldText"),
        *wallet_line("gem", 806, "diamondText"),
        image("board", "setting_board", bx, by, bw, bh),
        image("ribbon", "ribbon_title", (W - 480) // 2, by - 54, 480, 110),
        text("settingLabel", (W - 480) // 2 + 80, by - 40, 320, 60, "Settings", 40, outline_width=4),
        component("exitButton", "CloseButton", bx + bw - 74, by - 22),
    ]
    rows = [("music", "musicLabel", "Music", "musicButton"), ("speaker", "soundLabel", "Sound", "soundButton"),
            ("phone", "vibrateLabel", "Vibrate", "vibrateButton"), ("globe", "languageLabel", "Language", None)]
    right = bx + bw - 40
    for i, (symbol, label, word, button) in enumerate(rows):
        y = by + 80 + i * 100
        kids += [image(f"{symbol}Icon", f"setting_{symbol}", bx + 44, y + 16, 64, 64),
                 ink(label, bx + 124, y + 14, 300, 68, word, 34, align="left")]
        if button:
            kids.append(component(button, "SettingSwitch", right - SWITCH_W, y))
        else:
            kids += [component("leftArrow", "ArrowRoundLeft", right - 96 - 170 - 96, y),
                     image("languagePlate", "language_plate", right - 96 - 170, y + 10, 170, 76),
                     ink("languageText", right - 96 - 170, y + 12, 170, 64, "English", 30),
                     component("rightArrow", "ArrowRoundRight", right - 96, y)]
    return comp((W, H), kids, opaque=True)


# --- Quitting, modes to come ----------------------------------------------------------------------

def question_board(badge, detail, dim):
    """The small board of a question or a notice over "pannel", which takes every touch round it."""
    return [component("pannel", "DimPannel" if dim else "ClearPannel", 0, 0),
            image("board", "board_small", 340, 190, 600, 340),
            image("badge", badge, 592, 140, 96, 96),
            ink("detailText", 380, 246, 520, 140, detail, 34)]


def quit_popup():
    return comp((W, H), question_board("question", "Do you want to quit the game?", True) + [
        component("yesButton", "YesButton", 396, 400),
        component("noButton", "NoButton", 644, 400),
    ], opaque=True)


def arena_scene():
    return comp((W, H), question_board("badge_swords", "Coming soon!", False) + [
        component("okButton", "GreenButtonM", 520, 400),
    ], opaque=True)


def components(items):
    items["DayButton"] = day_button()
    items["DailyScene"] = daily_scene()
    items["SettingSwitch"] = setting_switch()
    items["ArrowRoundLeft"] = comp((ROUND, ROUND), [image("bg", "arrow_round_left", 0, 0, ROUND, ROUND)], kind="button")
    items["ArrowRoundRight"] = comp((ROUND, ROUND), [image("bg", "arrow_round_right", 0, 0, ROUND, ROUND)],
                                    kind="button")
    items["SettingScene"] = setting_scene()
    rating.components(items, rating.MAIN_NAMES)
    items["DimPannel"] = comp((W, H), [shape("dim", 0, 0, W, H, POPUP_DIM)], opaque=True)
    items["ClearPannel"] = comp((W, H), [], opaque=True)
    items["QuitPopup"] = quit_popup()
    items["ArenaScene"] = arena_scene()
