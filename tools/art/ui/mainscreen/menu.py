"""The main menu "MainScene": a sunny camp below the castle where the archer walks up and down, the
player's level, experience, gold and gems along the top, the promo packs down the left, the armory,
skill tree and shop tiles along the bottom with next and replay, the arena and survival tiles in the
sky and the small round buttons (daily, free gems, rating, more games) down the right; its promo
card "itemPromo2".

Skeletons play in holders the screen places them by: the archer in "animation" (its feet as high
above the bottom as "n71" is tall, minus 10), the castle's flag right of "flag", the blue pennant on
"blueFlag", the next button's glow on "nextButton", the free-gem badge on "free_coin", the press
effect over the pressed tile. The tutorial screens copy the armory, skill and next controls at the
same places (TILES, NEXT).
"""

import icons
import panels
from layout import comp
from objects import component, group, image, key, loader, member, still, text, track, transition, ulist
from svg import (BLUE, EARTH, EARTH_DARK, GOLD, GREEN, GREEN_DARK, GREEN_LIGHT, MEADOW, MEADOW_DARK, OUTLINE, ORANGE,
                 ORANGE_DARK, RED, RED_DARK, STEEL, STEEL_DARK, WHITE, WOOD, WOOD_DARK, circle, drawn, ellipse,
                 gradient, path, poly, rect)

from mainscreen import boards, symbols
from mainscreen.common import GOLD_TEXT, H, W, url

TILE = 150
# The three tiles along the bottom: (button, title, item, symbol, x); y is TILE_Y.
TILE_Y = 556
TILES = [("armoryButton", "armoryTitle", "MenuArmoryButton", "bow_and_arrow", 228),
         ("skillButton", "skillTitle", "MenuSkillButton", "skill_tree", 392),
         ("shopButton", "shopTitle", "MenuShopButton", "bag", 556)]
# The two mode tiles in the sky.
MODES = [("arenaButton", "arenaTitle", "MenuArenaButton", "swords", 772),
         ("survivalButton", "survivalTitle", "MenuSurvivalButton", "hourglass", 940)]
MODE_Y = 128
NEXT = (950, 556, 300, 150)
REPLAY = (784, 562, 150, 144)
ROUND = 96
RIGHT_X = 1172
PROMO_W, PROMO_H, PROMO_GAP = 196, 164, 4
PROMO_X, PROMO_Y = 12, 110
GROUND = 200  # "n71": the archer's feet stand GROUND - 10 above the bottom
TITLES = {"armoryTitle": "Armory", "skillTitle": "Skills", "shopTitle": "Shop", "arenaTitle": "Arena",
          "survivalTitle": "Survival"}
CASTLE_X, CASTLE_BASE = 520, 430
SPIRE = (CASTLE_X, CASTLE_BASE - 236)  # the top of the keep's spire: the flag flies from it
PENNANT = (CASTLE_X - 84, CASTLE_BASE - 176)  # the top of the left tower's spire


def castle(cx, base):
    """A small castle on its hill: a keep between two towers, each with a bare spire for a flag."""
    b = rect(cx - 70, base - 90, 140, 110, 2, STEEL, 3)
    for bx in range(cx - 66, cx + 70, 22):
        b += rect(bx, base - 102, 14, 14, 1, STEEL, 3)
    for tx in (cx - 104, cx + 64):
        b += rect(tx, base - 140, 40, 160, 2, STEEL, 3)
        b += rect(tx + 14, base - 116, 12, 20, 6, OUTLINE, 0)
        b += poly([(tx - 8, base - 140), (tx + 20, base - 170), (tx + 48, base - 140)], RED, 3)
    b += path(f"M{cx - 84},{base - 170} L{cx - 84},{base - 176}", "none", 3)
    b += path(f"M{cx + 84},{base - 170} L{cx + 84},{base - 176}", "none", 3)
    b += rect(cx - 22, base - 170, 44, 100, 2, STEEL, 3)
    b += rect(cx - 8, base - 150, 16, 24, 8, OUTLINE, 0)
    b += poly([(cx - 32, base - 170), (cx, base - 222), (cx + 32, base - 170)], BLUE, 3)
    b += path(f"M{cx},{base - 222} L{cx},{base - 236}", "none", 0,
              f'stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"')
    b += path(f"M{cx - 20},{base + 20} L{cx - 20},{base - 18} Q{cx},{base - 42} {cx + 20},{base - 18} "
              f"L{cx + 20},{base + 20} Z", EARTH_DARK, 3)
    b += path(f"M{cx - 70},{base - 60} L{cx + 70},{base - 60}", "none", 0,
              f'stroke="{STEEL_DARK}" stroke-width="2" opacity="0.6"')
    return b


def tent(cx, base, s, cloth, dark):
    """A striped camp tent."""
    w, h = 110 * s, 90 * s
    b = poly([(cx - w / 2, base), (cx, base - h), (cx + w / 2, base)], cloth, 3)
    b += poly([(cx, base - h), (cx + w / 2, base), (cx + w * 0.18, base)], dark, 0, 'opacity="0.6"')
    b += poly([(cx - w * 0.14, base), (cx, base - h * 0.5), (cx + w * 0.14, base)], OUTLINE, 0, 'opacity="0.8"')
    b += poly([(cx - w / 2, base), (cx, base - h), (cx + w / 2, base)], "none", 3)
    b += path(f"M{cx},{base - h} L{cx},{base - h - 18 * s}", "none", 3)
    return b


def target(tx, ty, s=1.0):
    """An archery target on its stand."""
    b = path(f"M{tx - 34 * s},{ty + 64 * s} L{tx},{ty - 10 * s} L{tx + 34 * s},{ty + 64 * s}", "none", 0,
             f'stroke="{OUTLINE}" stroke-width="{11 * s}" fill="none" stroke-linecap="round"')
    b += path(f"M{tx - 34 * s},{ty + 64 * s} L{tx},{ty - 10 * s} L{tx + 34 * s},{ty + 64 * s}", "none", 0,
              f'stroke="{WOOD}" stroke-width="{5 * s}" fill="none" stroke-linecap="round"')
    for r, col in ((46, WHITE), (36, RED), (26, WHITE), (16, RED), (7, GOLD)):
        b += circle(tx, ty - 24 * s, r * s, col, 3)
    return b


def fence(x0, x1, y):
    b = ""
    for x in range(x0, x1 + 1, 34):
        b += rect(x - 5, y - 34, 10, 40, 3, WOOD, 2.5)
    for dy in (-26, -10):
        b += rect(x0 - 8, y + dy, x1 - x0 + 16, 7, 3, WOOD_DARK, 2.5)
    return b


def backdrop(w, h):
    """The camp: sky, sun and clouds, far mountains, the castle on its hill, the meadow with tents,
    a target and a fence, and the sandy path the archer walks along (its middle GROUND - 10 above
    the bottom)."""
    defs = gradient("sky", "#8FD3FF", "#D9F1FF") + gradient("far", "#A9C8E8", "#C8DEF0")
    defs += gradient("hill", "#7CCB74", "#4FA552")
    b = f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky)"/>'
    b += circle(330, 206, 80, "#FFF6B0", 0, 'opacity="0.5"') + circle(330, 206, 54, "#FFE45C", 0)
    for cx, cy, s in ((250, 300, 0.7), (700, 200, 0.8), (1100, 330, 0.7), (880, 330, 0.5)):
        b += panels.cloud(cx, cy, s)
    b += path("M0,420 L140,300 L250,360 L390,250 L520,370 L640,300 L780,400 L900,290 L1020,380 L1140,280 "
              "L1280,350 L1280,470 L0,470 Z", "url(#far)", 0)
    b += path("M390,250 L360,282 L378,278 L390,290 L404,276 L422,284 Z M900,290 L872,320 L890,316 L902,326 "
              "L916,314 L930,320 Z M1140,280 L1114,310 L1130,306 L1142,316 L1154,304 L1170,310 Z",
              WHITE, 0, 'opacity="0.9"')
    b += path(f"M260,{CASTLE_BASE + 30} Q{CASTLE_X},{CASTLE_BASE - 40} 800,{CASTLE_BASE + 30} Z", "#6FBF68", 0)
    b += castle(CASTLE_X, CASTLE_BASE)
    b += path("M0,470 Q240,400 500,452 Q760,500 980,430 Q1140,390 1280,440 L1280,720 L0,720 Z", "url(#hill)", 0)
    b += path("M0,500 Q320,450 640,480 Q960,510 1280,470 L1280,720 L0,720 Z", MEADOW, 0)
    b += path("M0,500 Q320,450 640,480 Q960,510 1280,470", "none", 0,
              f'stroke="{MEADOW_DARK}" stroke-width="4" fill="none"')
    b += tent(1000, 492, 0.9, "#F3E2B8", "#D8BF86") + tent(1090, 486, 0.7, RED, RED_DARK)
    b += target(860, 456, 0.8)
    b += fence(250, 420, 494)
    for x, y, s in ((236, 486, 0.7), (740, 470, 0.55), (1134, 478, 0.6)):
        b += panels.tree(x, y, s)
    # The path the archer walks on.
    py = h - (GROUND - 10)
    b += path(f"M0,{py - 18} Q640,{py - 30} 1280,{py - 18} L1280,{py + 22} Q640,{py + 12} 0,{py + 22} Z", "#E2C48A", 0)
    b += path(f"M0,{py - 18} Q640,{py - 30} 1280,{py - 18}", "none", 0, f'stroke="#C9A56A" stroke-width="3" fill="none"')
    b += path(f"M0,{py + 22} Q640,{py + 12} 1280,{py + 22}", "none", 0, f'stroke="#C9A56A" stroke-width="3" fill="none"')
    for i in range(14):
        x = (i * 97 + 40) % 1280
        b += ellipse(x, py + (i % 3) * 8 - 6, 5, 2.5, "#C9A56A", 0)
    # The meadow in front, where the tiles stand.
    b += path(f"M0,{py + 40} Q640,{py + 20} 1280,{py + 40} L1280,720 L0,720 Z", MEADOW_DARK, 0, 'opacity="0.35"')
    for i in range(30):
        x = (i * 89 + 23) % 1280
        y = py + 56 + (i * 41) % 120
        b += path(f"M{x - 8},{y} Q{x - 4},{y - 14} {x},{y} Q{x + 4},{y - 16} {x + 8},{y}", MEADOW_DARK, 0)
        if i % 4 == 0:
            b += circle(x + 12, y - 8, 5, [GOLD, WHITE, "#F58A7C"][i % 12 // 4], 2)
    b += rect(0, h - 14, w, 14, 0, EARTH, 0) + rect(0, h - 6, w, 6, 0, EARTH_DARK, 0)
    return b, defs


def images():
    out = []

    def add(name, w, h, svg):
        out.append((name, w, h, svg))

    add("menu_backdrop", W, H, drawn(W, H, backdrop))
    add("menu_tile", TILE, TILE, drawn(TILE, TILE, boards.tile))
    for _, _, _, symbol, _ in TILES + MODES:
        add(f"menu_{symbol}", 96, 96, symbols.baked(symbol, 96))
    for symbol in ("calendar", "rating_star", "app_grid", "cog", "video_gem"):
        add(f"menu_{symbol}", 64, 64, symbols.baked(symbol, 64))
    add("menu_play", 72, 72, symbols.baked("play", 72))
    add("wood_round", ROUND, ROUND, drawn(ROUND, ROUND, boards.round_wood))
    add("arrow_up", ROUND, ROUND, drawn(ROUND, ROUND, boards.arrow_vertical, -1))
    add("arrow_down", ROUND, ROUND, drawn(ROUND, ROUND, boards.arrow_vertical, 1))
    add("btn_next", NEXT[2], NEXT[3], drawn(NEXT[2], NEXT[3], boards.big_button, GREEN, GREEN_DARK, GREEN_LIGHT))
    add("btn_replay", REPLAY[2], REPLAY[3], drawn(REPLAY[2], REPLAY[3], boards.big_button, ORANGE, ORANGE_DARK,
                                                  "#FFD27A"))
    add("level_star", 100, 100, symbols.baked("level_star", 100))
    add("exp_track", 280, 36, drawn(280, 36, boards.exp_track))
    add("exp_fill", 280, 36, drawn(280, 36, boards.exp_fill))
    add("exp_frame", 280, 36, drawn(280, 36, boards.bar_frame))
    add("badge_red", 44, 44, drawn(44, 44, boards.badge))
    add("plus", 30, 30, icons.baked("plus", 30, 30))
    add("promo_cell", PROMO_W, PROMO_H, drawn(PROMO_W, PROMO_H, boards.promo_cell))
    add("timer_plate", 180, 40, drawn(180, 40, boards.timer_plate))
    add("clock", 32, 32, symbols.baked("clock", 32))
    return out


# --- Components -------------------------------------------------------------------------------------

def tile_button(symbol, children=()):
    """A menu tile: the plank, the picture above the strip its title lies on."""
    return comp((TILE, TILE), [image("bg", "menu_tile", 0, 0, TILE, TILE),
                               image("symbol", f"menu_{symbol}", (TILE - 96) // 2, 8, 96, 96), *children],
                kind="button")


def round_button(symbol, children=()):
    return comp((ROUND, ROUND), [image("bg", "wood_round", 0, 0, ROUND, ROUND),
                                 image("symbol", f"menu_{symbol}", 16, 13, 64, 64), *children], kind="button")


def wallet_button(icon):
    """Gold or gems on their plate with a plus: opens the shop. The screen lays the amount into
    "title"."""
    return comp((230, ROUND), [
        image("plate", "wallet_plate", 26, 18, 200, 60),
        image("icon", icon, 0, 16, 64, 64),
        text("title", 62, 22, 130, 44, "0", 26),
        image("plus", "plus", 190, 32, 30, 30),
    ], kind="button")


def exp_bar():
    """The experience bar: how far the player is into the level; its title shows "value/max"."""
    return comp((280, 36), [image("track", "exp_track", 0, 0, 280, 36), image("bar", "exp_fill", 0, 0, 280, 36),
                            image("rim", "exp_frame", 0, 0, 280, 36), text("title", 0, -2, 280, 36, "", 22)],
                kind="progressBar", min=0, max=100, value=0, titleType="valueAndMax")


def next_button():
    x, y, w, h = NEXT
    return comp((w, h), [image("bg", "btn_next", 0, 0, w, h), image("symbol", "menu_play", 36, 30, 72, 72)],
                kind="button")


def replay_button():
    """Replay: the latest stage's number as its title, "stage" above it; the screen writes both."""
    x, y, w, h = REPLAY
    return comp((w, h), [
        image("bg", "btn_replay", 0, 0, w, h),
        text("stage", 0, 8, w, 34, "Stage", 24),
        text("title", 0, 36, w, 58, "1", 48, color=GOLD_TEXT, outline_width=4),
    ], kind="button")


def promo_item():
    """A promo pack in the menu's list: the pack's picture ("icon"), and while it waits to come back
    "discount" (the timer's plate) with the time left in "time"."""
    return comp((PROMO_W, PROMO_H), [
        image("card", "promo_cell", 0, 0, PROMO_W, PROMO_H),
        loader("icon", (PROMO_W - 160) // 2, 0, 160, 160),
        group("discount", 8, 112, 180, 40, visible=False),
        member(still(image("timerPlate", "timer_plate", 8, 112, 180, 40)), "discount"),
        member(still(image("clock", "clock", 14, 114, 32, 32)), "discount"),
        still(text("time", 44, 110, 140, 38, "", 26)),
    ], kind="button")


def title(name, x, y, w=TILE):
    """A tile's title on its strip; a touch on it falls through to the tile."""
    return still(text(name, x, y + TILE - 12 - boards.TILE_STRIP - 4, w, boards.TILE_STRIP + 2, TITLES[name], 28))


def next_label(name):
    """The next button's word, right of its arrow."""
    nx, ny, nw, nh = NEXT
    return still(text(name, nx + 100, ny + 28, nw - 124, 76, "Next", 52, outline_width=4, pivot=[0.5, 0.5]))


def skill_badge():
    """The unspent skill points on the skill tile's corner."""
    return [still(image("pointBadge", "badge_red", TILE - 50, -6, 44, 44)),
            still(text("skillPoint", TILE - 50, -6, 44, 42, "0", 24))]


def main_scene():
    kids = [
        image("backdrop", "menu_backdrop", 0, 0, W, H),
        component("n71", "Holder", 0, H - GROUND, size=[W, GROUND], touchable=False),
        component("flag", "Holder", SPIRE[0] - 60, SPIRE[1] - 20, size=[40, 40], touchable=False),
        component("blueFlag", "Holder", PENNANT[0], PENNANT[1] - 10, size=[10, 10], touchable=False),
        component("animation", "Holder", 0, 0, size=[W, H], touchable=False),
        # The player: level on the star, experience on the bar beside it; gold and gems.
        component("levelBar", "MenuExpBar", 92, 36),
        still(image("levelStar", "level_star", 8, 4, 100, 100)),
        still(text("lvlLabel", 8, 28, 100, 56, "1", 40, color=GOLD_TEXT, outline_width=4)),
        component("goldButton", "MenuGoldButton", 560, 6),
        component("gemButton", "MenuGemButton", 806, 6),
        component("settingButton", "MenuSettingButton", RIGHT_X, 6),
        component("dailyButton", "MenuDailyButton", RIGHT_X, 118),
        component("free_coin", "MenuFreeGemButton", RIGHT_X, 224),
        component("rateButton", "MenuRateButton", RIGHT_X, 330),
        component("moreButton", "MenuMoreButton", RIGHT_X, 436),
        ulist("lstPromo", PROMO_X, PROMO_Y, PROMO_W, 3 * PROMO_H + 2 * PROMO_GAP, url("itemPromo2"), layout="column",
              line_gap=PROMO_GAP),
        component("upArrow", "MenuUpArrow", PROMO_X, 616),
        component("downArrow", "MenuDownArrow", PROMO_X + PROMO_W - ROUND, 616),
    ]
    for button, name, item, _, x in MODES:
        kids += [component(button, item, x, MODE_Y), title(name, x, MODE_Y)]
    for button, name, item, _, x in TILES:
        kids += [component(button, item, x, TILE_Y), title(name, x, TILE_Y)]
    rx, ry, rw, rh = REPLAY
    nx, ny, nw, nh = NEXT
    kids += [
        component("replayButton", "MenuReplayButton", rx, ry),
        still(text("replayLabel", rx, ry + 92, rw, 40, "Replay", 28)),
        component("nextButton", "MenuNextButton", nx, ny, pivot=[0.5, 0.5]),
        next_label("nextLabel"),
        # The coin and gem flights start at the middle and end on the wallet buttons.
        component("animGold", "Holder", 540, 260, size=[200, 200], visible=False, touchable=False),
        component("animGem", "Holder", 540, 260, size=[200, 200], visible=False, touchable=False),
        # Over everything while a popup is being opened: a touch lands nowhere.
        component("blockTouch", "TouchBlock", 0, 0, visible=False),
    ]
    # The way on breathes, its word with it, so the eye finds it first.
    breath = [key(0, [1, 1]), key(0.8, [1.04, 1.04], "sineInOut"), key(1.6, [1, 1], "sineInOut")]
    return comp((W, H), kids, opaque=True, transitions=[
        transition("pulse", [track("nextButton", "scale", breath), track("nextLabel", "scale", breath)],
                   auto_play=True, times=-1)])


def components(items):
    items["TouchBlock"] = comp((W, H), [], opaque=True)
    for button, _, item, symbol, _ in TILES + MODES:
        items[item] = tile_button(symbol, skill_badge() if button == "skillButton" else ())
    items["MenuGoldButton"] = wallet_button("coin")
    items["MenuGemButton"] = wallet_button("gem")
    items["MenuExpBar"] = exp_bar()
    items["MenuNextButton"] = next_button()
    items["MenuReplayButton"] = replay_button()
    items["MenuSettingButton"] = round_button("cog")
    items["MenuDailyButton"] = round_button("calendar")
    items["MenuFreeGemButton"] = round_button("video_gem")
    items["MenuRateButton"] = round_button("rating_star")
    items["MenuMoreButton"] = round_button("app_grid")
    items["MenuUpArrow"] = comp((ROUND, ROUND), [image("bg", "arrow_up", 0, 0, ROUND, ROUND)], kind="button")
    items["MenuDownArrow"] = comp((ROUND, ROUND), [image("bg", "arrow_down", 0, 0, ROUND, ROUND)], kind="button")
    items["itemPromo2"] = promo_item()
    items["MainScene"] = main_scene()
