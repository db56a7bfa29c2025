"""The skill tree "SkillScene": the ten skills as round nodes on a parchment board, three branches
down from their roots (experience, attack, hit points) joined at the bottom in pierce, each node
locked, open or selected with its level; the unspent points, the selected skill's description and
the level-up button beside it. Also the icon of every skill, "ui://MainScreen/<skill>" by the
skill's language key, in the order of configs/skill_tree.json.

A node is a button whose controller "state" has the pages "lock", "unlock" and "selected". The
connector from the node above is drawn twice: a dark groove ("track") and the gold cord ("line",
shown once the node opens), which the screen reveals from the top down when the skill unlocks, as it
does the icon "skill". Pierce has three cords, "line" from the middle branch, "line2" and "line3"
from the outer ones. The tutorial screens copy "skillAtk" and the level-up button at the same places.
"""

import json
import math
import os

import icons
from layout import comp
from objects import component, group, image, ink, member, still, text
from svg import (BLUE, BLUE_DARK, GOLD, GREEN, GREEN_DARK, HEAL, PURPLE, PURPLE_DARK, RED, RED_DARK, WHITE, WOOD,
                 WOOD_DARK, circle, doc, drawn, f, path, poly, rect)

from mainscreen import boards, symbols
from mainscreen.common import GOLD_TEXT, H, W
from mainscreen.wardrobe import thin_outlines

# By SkillTreeType: the node's name, the skill's key (its description's language key and its icon's
# name), the branch it grows on.
SKILLS = [("skillExp", "skill_exp", "exp"), ("skillGold", "skill_gold", "exp"), ("skillAmmo", "skill_arrow", "exp"),
          ("skillAtk", "skill_atk", "atk"), ("skillCRR", "skill_crit", "atk"),
          ("skillCRD", "skill_crit_dame", "atk"), ("skillHP", "skill_hp", "hp"), ("skillDef", "skill_def", "hp"),
          ("skillBlock", "skill_block", "hp"), ("skillPenetrate", "skill_penetrate", "pierce")]
ROOTS = {"skillExp", "skillAtk", "skillHP"}
BRANCH_DISC = {"exp": (GREEN, GREEN_DARK), "atk": (RED, RED_DARK), "hp": (BLUE, BLUE_DARK),
               "pierce": (PURPLE, PURPLE_DARK)}
NODE = 104
ICON = 88
STATES = ["lock", "unlock", "selected"]
TREE = (16, 100, 800, 610)
INFO = (832, 100, 432, 610)
COLUMNS = [176, 416, 656]  # the branches' middles: experience, attack, hit points
ROWS = [126, 270, 414]
PIERCE_TOP = 566
RING_R = NODE / 2 - 5  # the ring's outer edge from the node's middle
TEXT = (895, 360, 306, 50)  # "skillText2": the description's rich text fills it
LEVEL_UP = (TEXT[0] + (TEXT[2] - 240) // 2, TEXT[1] + TEXT[3] + 75, 240, 96)  # where the screen puts it
EXIT = (W - 12 - 96, 4)
CORD = 20  # the cord images' width (the stroke and its outline)
REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))


def node_xy(index):
    """The top left corner of a skill's node on the screen."""
    if index == 9:
        return COLUMNS[1] - NODE // 2, PIERCE_TOP
    return COLUMNS[index // 3] - NODE // 2, ROWS[index % 3]


def cords(index):
    """The cords into a node: [(suffix, (x, y, w, h) in the node's box, points in the image)]."""
    x0, y0 = node_xy(index)
    if index == 9:
        sources = [("", 5), ("2", 2), ("3", 8)]  # from the ends of the middle, left and right branches
    elif index % 3:
        sources = [("", index - 1)]
    else:
        return []
    out = []
    cx, cy = x0 + NODE / 2, y0 + NODE / 2
    for suffix, source in sources:
        sx0, sy0 = node_xy(source)
        start = (sx0 + NODE / 2, sy0 + NODE / 2 + RING_R + 4)  # just under the ring above
        dx, dy = start[0] - cx, start[1] - cy
        d = math.hypot(dx, dy)
        end = (cx + dx / d * (RING_R - 4), cy + dy / d * (RING_R - 4))  # just inside this node's ring
        left, top = min(start[0], end[0]) - CORD / 2, min(start[1], end[1]) - CORD / 2
        w, h = abs(start[0] - end[0]) + CORD, abs(start[1] - end[1]) + CORD
        box = (round(left - x0), round(top - y0), round(w), round(h))
        points = [(start[0] - (x0 + box[0]), start[1] - (y0 + box[1])), (end[0] - (x0 + box[0]), end[1] - (y0 + box[1]))]
        out.append((suffix, box, points))
    return out


def cord_image(index, suffix):
    return f"cord_{index}{suffix}"


# --- The skills' icons ------------------------------------------------------------------------------

def up_arrow(cx, cy, s, fill=HEAL):
    pts = [(0, -1), (0.8, -0.1), (0.34, -0.1), (0.34, 0.85), (-0.34, 0.85), (-0.34, -0.1), (-0.8, -0.1)]
    return poly([(cx + x * s, cy + y * s) for x, y in pts], fill, icons.L)


def plus_mark(cx, cy, s):
    return f'<g transform="translate({f(cx - s / 2)} {f(cy - s / 2)}) scale({f(s / 100)})">{icons.plus()}</g>'


def placed(drawing, x, y, size):
    return f'<g transform="translate({f(x)} {f(y)}) scale({f(size / 100)})">{drawing}</g>'


def bullseye():
    b = ""
    for r, fill in ((40, WHITE), (30, RED), (20, WHITE), (10, RED)):
        b += circle(50, 54, r, fill, icons.L if r == 40 else 3)
    b += poly(symbols.star_points(66, 34, 22, 8, 8), GOLD, 3)
    return b


def burst():
    b = poly(symbols.star_points(50, 50, 46, 24, 9), "#FF6B1A", icons.L)
    b += poly(symbols.star_points(50, 50, 30, 16, 9, -70), GOLD, 0)
    b += path("M56,22 L38,54 L52,54 L42,80 L66,44 L52,44 Z", WHITE, 3)
    return b


def deflect():
    """A shield an arrow glances off."""
    b = icons.block_shield()
    b += f'<g transform="rotate(-30 72 30)">{icons.arrow_shaft(60, 30)}</g>'
    b += path("M74,52 Q84,60 94,56 M76,62 Q84,72 92,72", "none", 3)
    return b


def pierce():
    """An arrow straight through a plank."""
    b = f'<g transform="rotate(-20 50 50)">'
    b += rect(40, 12, 20, 76, 4, WOOD, icons.L)
    b += path("M45,22 L45,78 M55,30 L55,70", "none", 0, f'stroke="{WOOD_DARK}" stroke-width="2.5" opacity="0.7"')
    b += "</g>"
    b += f'<g transform="translate(0 30)">{icons.arrow_shaft(100, 40, PURPLE)}</g>'
    b += rect(44, 40, 14, 20, 3, WOOD, 3)  # the plank in front of the shaft where it goes in
    return b


def skill_symbol(key):
    """The picture on a skill's medallion, on the 100 canvas."""
    if key == "skill_exp":
        return placed(icons.star(), 8, 10, 72) + up_arrow(74, 64, 22)
    if key == "skill_gold":
        return placed(icons.coin(), 6, 10, 74) + up_arrow(74, 64, 22)
    if key == "skill_arrow":
        return placed(icons.quiver(), 4, 6, 80) + plus_mark(74, 68, 36)
    if key == "skill_atk":
        return symbols.sword()
    if key == "skill_crit":
        return bullseye()
    if key == "skill_crit_dame":
        return burst()
    if key == "skill_hp":
        return placed(icons.heart(), 4, 6, 80) + plus_mark(74, 68, 36)
    if key == "skill_def":
        return icons.block_shield()
    if key == "skill_block":
        return deflect()
    return pierce()


def skill_icon(key, branch, size=ICON):
    """A skill's medallion: a disc in its branch's colour with the skill's picture on it."""
    disc, dark = BRANCH_DISC[branch]
    k = size / 100
    inner = (circle(50, 50, 47, dark, icons.L) + circle(50, 48, 43, disc, 0) +
             circle(50, 48, 34, WHITE, 0, 'opacity="0.18"') +
             f'<g transform="translate(17 15) scale(0.66)">{skill_symbol(key)}</g>' +
             icons.shine(30, 24, 9, 4, 0.6))
    return doc(size, size, f'<g transform="scale({f(k)})">{thin_outlines(inner, 3.0 / (icons.L * k))}</g>')


def skill_keys():
    """The skills' keys in the order of configs/skill_tree.json: an entry for every skill there."""
    with open(os.path.join(REPO, "assets", "configs", "skill_tree.json")) as fh:
        rows = json.load(fh)
    assert len(rows) == len(SKILLS), f"skill_tree.json has {len(rows)} skills, the skill screen draws {len(SKILLS)}"
    return [key for _, key, _ in SKILLS]


def images():
    out = []

    def add(name, w, h, svg):
        out.append((name, w, h, svg))

    for (name, key, branch) in SKILLS:
        add(key, ICON, ICON, skill_icon(key, branch))
    assert skill_keys() == [key for _, key, _ in SKILLS]
    for kind in STATES:
        add(f"ring_{kind}", NODE, NODE, drawn(NODE, NODE, boards.ring, kind))
    for index in range(len(SKILLS)):
        for suffix, (_, _, w, h), points in cords(index):
            add(cord_image(index, suffix), w, h, drawn(w, h, boards.connector, True, points))
            add(cord_image(index, suffix) + "_off", w, h, drawn(w, h, boards.connector, False, points))
    add("level_plate", 56, 32, drawn(56, 32, boards.pill))
    add("padlock_small", 36, 36, symbols.baked("padlock", 36))
    add("tree_board", TREE[2], TREE[3], drawn(TREE[2], TREE[3], boards.frame_board, 17))
    add("info_board", INFO[2], INFO[3], drawn(INFO[2], INFO[3], boards.frame_board, 19))
    add("sign", 260, 96, drawn(260, 96, boards.sign))
    add("sign_skill_tree", 64, 64, symbols.baked("skill_tree", 64))
    add("points_plate", 180, 72, drawn(180, 72, boards.pill))
    add("desc_well", 372, 150, drawn(372, 150, boards.parchment_well))
    return out


# --- Components -------------------------------------------------------------------------------------

def on(*pages):
    return [{"controller": "state", "visibleOn": list(pages)}]


def skill_node(index):
    name, key, _ = SKILLS[index]
    kids = []
    for suffix, (x, y, w, h), _ in cords(index):
        kids.append(still(image("track" + suffix, cord_image(index, suffix) + "_off", x, y, w, h)))
    for suffix, (x, y, w, h), _ in cords(index):
        kids.append(still(image("line" + suffix, cord_image(index, suffix), x, y, w, h, pages=on("unlock", "selected"))))
    for kind in STATES:
        kids.append(image(f"ring{kind.capitalize()}", f"ring_{kind}", 0, 0, NODE, NODE, pages=on(kind)))
    m = (NODE - ICON) // 2
    kids += [
        image("skill", key, m, m, ICON, ICON,
              pages=[{"controller": "state", "looks": {"lock": {"grayed": True, "alpha": 0.7}}}]),
        image("lock", "padlock_small", NODE - 38, NODE - 40, 36, 36, pages=on("lock")),
        image("levelPlate", "level_plate", (NODE - 56) // 2, NODE - 26, 56, 32, pages=on("unlock", "selected")),
        text("level", (NODE - 56) // 2, NODE - 28, 56, 30, " 0", 22, pages=on("unlock", "selected")),
        component("anim", "Holder", 0, 0, size=[NODE, NODE], touchable=False),
    ]
    return comp((NODE, NODE), kids, kind="button",
                controllers=[{"name": "state", "pages": STATES, "selected": "unlock" if name in ROOTS else "lock"}])


def node_item(index):
    return "SkillNode" + SKILLS[index][0][len("skill"):]


def level_up_button():
    return comp((240, 96), [image("bg", "btn_equip", 0, 0, 240, 96)], kind="button")


def level_up_label():
    lx, ly, lw, lh = LEVEL_UP
    return still(text("buttonLabel", lx, ly + 4, lw, lh - 20, "Level up", 36))


def skill_scene():
    tx, ty, tw, th = TREE
    ix, iy, iw, ih = INFO
    kids = [
        image("backdrop", "workshop_backdrop", 0, 0, W, H),
        image("sign", "sign", 284, 0, 260, 96),
        image("signSymbol", "sign_skill_tree", 382, 26, 64, 64),
        component("exitButton", "CloseButton", EXIT[0], EXIT[1]),
        image("treeBoard", "tree_board", tx, ty, tw, th),
    ]
    for index in range(len(SKILLS)):
        x, y = node_xy(index)
        kids.append(component(SKILLS[index][0], node_item(index), x, y))
    lx, ly, lw, lh = LEVEL_UP
    kids += [
        image("infoBoard", "info_board", ix, iy, iw, ih),
        ink("spTitle", ix + 24, iy + 28, iw - 48, 44, "Skill points", 32),
        image("pointsPlate", "points_plate", ix + (iw - 180) // 2, iy + 78, 180, 72),
        text("skillPoint", ix + (iw - 180) // 2, iy + 80, 180, 60, "0", 44, color=GOLD_TEXT, outline_width=4),
        image("descWell", "desc_well", ix + 30, TEXT[1] - 50, 372, 150),
        component("skillText2", "Holder", TEXT[0], TEXT[1], size=[TEXT[2], TEXT[3]], touchable=False),
        group("buttonLevel", lx, ly, lw, lh),
        member(component("lvlupButton", "LevelUpButton", lx, ly), "buttonLevel"),
        member(level_up_label(), "buttonLevel"),
    ]
    return comp((W, H), kids, opaque=True)


def components(items):
    for index in range(len(SKILLS)):
        items[node_item(index)] = skill_node(index)
    items["LevelUpButton"] = level_up_button()
    items["SkillScene"] = skill_scene()
