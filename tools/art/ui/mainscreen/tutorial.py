"""The guide screens "TutorialScene": the screen below dimmed, and the one control the player must
press next drawn bright at the very place of the real one, a gold ring round it and a gloved hand
tapping it. The controller "state" has one page per kind of guide (1 "armory" to 9 "exit"); each
page shows its own group ("armoryStep", ...) and has a transition of the same name, which taps the
hand and pulses the ring; the screen plays it on a loop.

The top left corner stays clear: the screen lays its skip button there. Its question "SkipPopup" is
the battle's (skipping.py), opened over the guide here.
"""

import icons
import skipping
from layout import comp
from objects import component, group, image, key, member, shape, track, transition
from svg import GOLD

from mainscreen import armory, menu, skills
from mainscreen.common import H, POPUP_DIM, W

HAND_W, HAND_H = 90, 100
TIP = (18, 6)  # where the finger's tip is in the hand's picture
SKIP = (0, 0, 220, 112)  # the skip button's corner, which no control may lie under


def tile_xy(index):
    return menu.TILES[index][4], menu.TILE_Y


# page, the control's name, its item, where it stands (x, y, w, h), round or not
def steps():
    ax, ay = tile_xy(0)
    sx, sy = tile_xy(1)
    nx, ny, nw, nh = menu.NEXT
    ux, uy, uw, uh = armory.UPGRADE
    cx, cy = armory.CELL_1
    ex, ey, ew, eh = armory.EQUIP
    kx, ky = skills.node_xy(3)
    lx, ly, lw, lh = skills.LEVEL_UP
    hx, hy = armory.EXIT
    return [
        ("armory", "amoryButton", "MenuArmoryButton", (ax, ay, menu.TILE, menu.TILE), False),
        ("skill", "skillButton", "MenuSkillButton", (sx, sy, menu.TILE, menu.TILE), False),
        ("next", "nextButton", "MenuNextButton", (nx, ny, nw, nh), False),
        ("powerup", "coinUpgrade", "UpgradeButton", (ux, uy, uw, uh - 12), False),
        ("selectItem", "itemButton", "ItemButton", (cx, cy, armory.CELL_W, armory.CELL_H), False),
        ("equip", "equipButton", "EquipButton", (ex, ey, ew, eh - 12), False),
        ("selectSkill", "skillAtk", skills.node_item(3), (kx, ky, skills.NODE, skills.NODE), True),
        ("levelup", "lvlupButton", "LevelUpButton", (lx, ly, lw, lh - 12), False),
        ("exit", "exitButton", "HomeButton", (hx, hy, menu.ROUND, menu.ROUND - 6), True),
    ]


PAGES = [page for page, *_ in steps()]


def images():
    return [("hand", HAND_W, HAND_H, icons.baked("hand", HAND_W, HAND_H))] + skipping.images(skipping.MAIN_NAMES)


def dressing(page):
    """What stands with the control on its page: the titles and numbers the screen writes."""
    if page == "armory":
        return [menu.title("armoryTitle", *tile_xy(0))]
    if page == "skill":
        return [menu.title("skillTitle", *tile_xy(1))]
    if page == "next":
        return [menu.next_label("nextTitle")]
    if page == "powerup":
        return armory.upgrade_labels(gems=False, top=False)
    if page == "levelup":
        return [skills.level_up_label()]
    return []


# Where on its control the finger rests (fractions of its box): on the upper right, clear of a title
# under the picture; under the upgrade's price and the level-up word, on the next arrow, left of
# the home button in the screen's corner.
TIP_ON = {"powerup": (0.88, 0.84), "levelup": (0.88, 0.84), "next": (0.2, 0.36), "exit": (0.3, 0.62)}


def hand_at(page, x, y, w, h):
    """The hand's corner for its finger tip to rest on the control."""
    fx, fy = TIP_ON.get(page, (0.72, 0.34))
    return round(x + w * fx - TIP[0]), round(y + h * fy - TIP[1])


def step_children(page, name, item, box, round_shape):
    x, y, w, h = box
    pad = 10
    step = page + "Step"
    ring_kind = "ellipse" if round_shape else "roundRect"
    ring = dict(radius=28) if not round_shape else {}
    hx, hy = hand_at(page, x, y, w, h)
    kids = [
        group(step, x - pad - 8, y - pad - 8, w + 2 * pad + HAND_W, h + 2 * pad + HAND_H,
              pages=[{"controller": "state", "visibleOn": [page]}]),
        member(shape(page + "Glow", x - pad - 6, y - pad - 6, w + 2 * pad + 12, h + 2 * pad + 12, "#FDFC0140",
                     ring_kind, line="#FDFC0166", lineWidth=10, touchable=False, **ring), step),
        member(component(name, item, x, y), step),
        *[member(o, step) for o in dressing(page)],
        member(shape(page + "Ring", x - pad, y - pad, w + 2 * pad, h + 2 * pad, "#00000000", ring_kind, line=GOLD,
                     lineWidth=6, touchable=False, **ring), step),
        member(image(page + "Hand", "hand", hx, hy, HAND_W, HAND_H, touchable=False), step),
    ]
    tap = transition(page, [
        track(page + "Hand", "position", [key(0, [hx + 20, hy + 24]), key(0.35, [hx, hy], "quadOut"), key(0.55, [hx, hy]),
                                          key(1.0, [hx + 20, hy + 24], "quadInOut")]),
        track(page + "Ring", "alpha", [key(0, 1.0), key(0.5, 0.35, "sineInOut"), key(1.0, 1.0, "sineInOut")]),
        track(page + "Glow", "alpha", [key(0, 1.0), key(0.5, 0.2, "sineInOut"), key(1.0, 1.0, "sineInOut")]),
    ])
    return kids, tap


def tutorial_scene():
    kids = [shape("dim", 0, 0, W, H, POPUP_DIM)]
    taps = []
    for page, name, item, box, round_shape in steps():
        children, tap = step_children(page, name, item, box, round_shape)
        kids += children
        taps.append(tap)
    return comp((W, H), kids, opaque=True, transitions=taps,
                controllers=[{"name": "state", "pages": PAGES, "selected": PAGES[0]}])


def components(items):
    for page, _, _, (x, y, w, h), _ in steps():
        assert x >= SKIP[2] or y >= SKIP[3], f"TutorialScene: the {page} control lies under the skip button"
        hx, hy = hand_at(page, x, y, w, h)
        assert hx + HAND_W <= W and hy + HAND_H <= H, f"TutorialScene: the {page} hand leaves the screen"
    items["TutorialScene"] = tutorial_scene()
    skipping.components(items, skipping.MAIN_NAMES)
