"""The armory "ArmoryScene2": four tabs (bow, hat, armor, arrow) along the top with the wallet and the
way home, the character's preview with the totals of what he would wear, the selected item's board
(name, level, grade stars, two stat rows, its first passive, equip and upgrade with the price) and
the list of items along the bottom; its list cell "ItemButton".

The screen's controller "rarity" and each cell's show the grade (pages "0" to "5"): as many gold
stars as grades. The tutorial screens copy the upgrade, equip and home buttons and the list's second
cell at the same places (UPGRADE, EQUIP, EXIT, CELL_1).
"""

from layout import comp
from objects import component, group, image, ink, loader, member, shape, still, text, ulist
from svg import (BLUE, BLUE_DARK, BLUE_LIGHT, GREEN, GREEN_DARK, GREEN_LIGHT, PARCHMENT_DARK, RED, RED_DARK, doc,
                 drawn, ellipse, poly)

from mainscreen import boards, gear, pieces, symbols
from mainscreen.offers import KIND_MARK
from mainscreen.common import GOLD_TEXT, H, W, url
from mainscreen.menu import ROUND

TAB_W, TAB_H = 150, 96
TABS = [("BowButton", "bow"), ("HatButton", "hat"), ("ClothesButton", "armor"), ("ArrowButton", "arrow")]
GRADES = [str(g) for g in range(6)]  # the "rarity" pages: an item's grade, 0 to 5
CELL_W, CELL_H, CELL_GAP, CELLS = 172, 230, 20, 5
LIST_W = CELLS * CELL_W + (CELLS - 1) * CELL_GAP
LIST_X, LIST_Y = (W - LIST_W) // 2, 482
CELL_1 = (LIST_X + CELL_W + CELL_GAP, LIST_Y)  # the first cell after the equipped item's
STAGE = (16, 108, 404, 366)   # the character's board
BOARD = (428, 108, 836, 366)  # the selected item's board
EQUIP = (996, 126, 240, 96)
UPGRADE = (996, 238, 240, 124)
EXIT = (W - 12 - ROUND, 4)
FEET = (124, 306)  # on the character's board: the middle of the rug he stands on
ICON = 160  # the cell's picture: the equipment icons are drawn at this size
BAR_W, BAR_H = 152, 28
TOTALS = [("hpText", "heart", "120"), ("defText", "shield", "8"), ("atkText", "sword", "25"),
          ("arrText", "quiver", "20")]


def images():
    out = []

    def add(name, w, h, svg):
        out.append((name, w, h, svg))

    add("workshop_backdrop", W, H, drawn(W, H, boards.plank_wall))
    add("armory_stage", STAGE[2], STAGE[3], drawn(STAGE[2], STAGE[3], stage_board))
    add("armory_board", BOARD[2], BOARD[3], drawn(BOARD[2], BOARD[3], boards.frame_board, 9))
    add("armory_tab_on", TAB_W, TAB_H, drawn(TAB_W, TAB_H, tab_face, True))
    add("armory_tab_off", TAB_W, TAB_H, drawn(TAB_W, TAB_H, tab_face, False))
    for _, kind in TABS:
        add(f"tab_{kind}", 64, 64, tab_icon(kind, 64))
    add("btn_equip", EQUIP[2], EQUIP[3], drawn(EQUIP[2], EQUIP[3], boards.big_button, GREEN, GREEN_DARK, GREEN_LIGHT))
    add("btn_upgrade", UPGRADE[2], UPGRADE[3], drawn(UPGRADE[2], UPGRADE[3], boards.big_button, BLUE, BLUE_DARK,
                                                     BLUE_LIGHT))
    add("tick", 56, 56, symbols.baked("tick", 56))
    add("home", 64, 64, symbols.baked("home", 64))
    add("star_slot", 40, 40, doc(40, 40, star_slot(40)))
    add("star_gold", 40, 40, symbols.baked("rating_star", 40))
    add("star_slot_small", 22, 22, doc(22, 22, star_slot(22)))
    add("star_gold_small", 22, 22, symbols.baked("rating_star", 22))
    for _, symbol, _ in TOTALS:
        add(f"total_{symbol}", 48, 48, symbols.baked(symbol, 48))
    add("passive", 40, 40, symbols.baked("sparkle", 40))
    add("item_cell", CELL_W, CELL_H, drawn(CELL_W, CELL_H, boards.cell))
    add("padlock", 64, 64, symbols.baked("padlock", 64))
    add("collect_track", BAR_W, BAR_H, drawn(BAR_W, BAR_H, boards.exp_track))
    add("collect_fill", BAR_W, BAR_H, drawn(BAR_W, BAR_H, boards.exp_fill))
    add("collect_frame", BAR_W, BAR_H, drawn(BAR_W, BAR_H, boards.bar_frame))
    return out


def stage_board(w, h):
    """The character's board: a parchment inset with a round rug he stands on."""
    body = boards.frame_board(w, h, 13)
    cx, feet = FEET
    body += ellipse(cx, feet, 84, 17, RED_DARK, 3)
    body += ellipse(cx, feet - 3, 76, 12, RED, 0)
    body += ellipse(cx, feet - 3, 54, 7, "none", 0, f'stroke="#F0C060" stroke-width="3" stroke-dasharray="6 5"')
    body += f'<path d="M236,40 L236,{h - 52}" stroke="{PARCHMENT_DARK}" stroke-width="3" stroke-dasharray="2 8" stroke-linecap="round"/>'
    return body


def tab_face(w, h, selected):
    return pieces.tab(w, h, selected)


def tab_icon(kind, size):
    """A tab's picture: the first item of the kind as the archer wears it."""
    drawing = gear.DRAWINGS[kind](KIND_MARK[kind])
    m = size * 0.08
    group_svg, defs = drawing.fitted(m, m, size - 2 * m, size - 2 * m, outline=2.0, turn=gear.TURN[kind])
    return doc(size, size, group_svg, defs)


def star_slot(size):
    """An empty star: the grade the item has not reached yet."""
    pts = symbols.star_points(size / 2, size * 0.53, size * 0.46, size * 0.21)
    return poly(pts, "#00000000", 0) + poly(pts, "#8A5A2B", 2, 'opacity="0.55"')


# --- Components -------------------------------------------------------------------------------------

def grade_pages(least):
    """Shown on the grade pages from `least` up."""
    return [{"controller": "rarity", "visibleOn": GRADES[least:]}]


def tab():
    """A tab: raised and blue while "test" shows "selected"; the screen sets which."""
    on = [{"controller": "test", "visibleOn": ["selected"]}]
    off = [{"controller": "test", "visibleOn": ["unselect"]}]
    moves = [{"controller": "test", "positions": {"selected": [43, 12], "unselect": [43, 20]}}]
    return comp((TAB_W, TAB_H), [
        image("bgOn", "armory_tab_on", 0, 0, TAB_W, TAB_H, pages=on),
        image("bgOff", "armory_tab_off", 0, 0, TAB_W, TAB_H, pages=off),
        loader("icon", 43, 20, 64, 64, pages=moves),
    ], kind="button", controllers=[{"name": "test", "pages": ["selected", "unselect"], "selected": "unselect"}])


def wallet(icon):
    """Gold or gems on their plate; the screen writes the amount into "title"."""
    return comp((226, 64), [image("plate", "wallet_plate", 26, 2, 200, 60), image("icon", icon, 0, 0, 64, 64),
                            text("title", 62, 6, 150, 44, "0", 26)])


def collect_bar():
    """How many duplicates the item holds toward its next grade: "value/max" in its title."""
    return comp((BAR_W, BAR_H), [image("track", "collect_track", 0, 0, BAR_W, BAR_H),
                                 image("bar", "collect_fill", 0, 0, BAR_W, BAR_H),
                                 image("rim", "collect_frame", 0, 0, BAR_W, BAR_H),
                                 text("title", 0, -2, BAR_W, BAR_H, "", 20, outline_width=2)],
                kind="progressBar", min=0, max=3, value=0, titleType="valueAndMax")


def item_button():
    """An item in the list: its picture, its grade as small stars, its duplicates toward the next
    grade; "lockPanel" over the picture while the player does not own it."""
    kids = [image("background", "item_cell", 0, 0, CELL_W, CELL_H),
            loader("icon", (CELL_W - ICON) // 2, 6, ICON, ICON)]
    x0 = (CELL_W - 5 * 22 - 4 * 4) // 2
    for i in range(5):
        x = x0 + i * 26
        kids.append(image(f"slot{i + 1}", "star_slot_small", x, 166, 22, 22))
        kids.append(image(f"grade{i + 1}", "star_gold_small", x, 166, 22, 22, pages=grade_pages(i + 1)))
    kids += [
        component("collectBar", "CollectBar", (CELL_W - BAR_W) // 2, 192),
        group("lockPanel", 6, 6, ICON, ICON, visible=False),
        member(shape("shade", 6, 6, ICON, ICON, "#2B1D148C", "roundRect", radius=22), "lockPanel"),
        member(image("lock", "padlock", 6 + (ICON - 64) // 2, 6 + (ICON - 64) // 2, 64, 64), "lockPanel"),
    ]
    return comp((CELL_W, CELL_H), kids, kind="button",
                controllers=[{"name": "rarity", "pages": GRADES, "selected": "0"}])


def equip_button():
    """Equip: a tick on a green button; the screen lays its word over it ("equidTitle")."""
    w, h = EQUIP[2], EQUIP[3]
    return comp((w, h), [image("bg", "btn_equip", 0, 0, w, h), image("symbol", "tick", 18, 14, 56, 56)],
                kind="button")


def upgrade_button():
    """Upgrade: the button_armory skeleton plays on "anim" (its whole face); the screen lays the
    word, the price and its coin or gem over it."""
    w, h = UPGRADE[2], UPGRADE[3]
    return comp((w, h), [image("bg", "btn_upgrade", 0, 0, w, h), component("anim", "Holder", 0, 0, size=[w, h - 12])],
                kind="button")


def home_button():
    return comp((ROUND, ROUND), [image("bg", "wood_round", 0, 0, ROUND, ROUND),
                                 image("symbol", "home", 16, 13, 64, 64)], kind="button")


def upgrade_labels(gems=True, top=True):
    """What the upgrade button says, laid over it: the word, the coin (or gem) and the price, and
    "MAX" at the top grade."""
    ux, uy, uw, uh = UPGRADE
    out = [still(text("powerText", ux, uy + 8, uw, 44, "Power up", 30)),
           still(image("iconGold", "coin_small", ux + 30, uy + 56, 40, 40))]
    if gems:
        out.append(still(image("iconGem", "gem_small", ux + 30, uy + 56, 40, 40, visible=False)))
    out.append(still(text("priceText", ux + 76, uy + 52, 144, 48, "100", 34, color=GOLD_TEXT, outline_width=4)))
    if top:
        out.append(still(text("maxText", ux, uy, uw, uh - 12, "MAX", 48, color=GOLD_TEXT, outline_width=4,
                              visible=False)))
    return out


def info(o):
    return member(o, "Info")


def armory_scene():
    sx, sy, sw, sh = STAGE
    bx, by, bw, bh = BOARD
    ex, ey, ew, eh = EQUIP
    ux, uy, uw, uh = UPGRADE
    kids = [image("backdrop", "workshop_backdrop", 0, 0, W, H)]
    for i, (name, kind) in enumerate(TABS):
        kids.append(component(name, "ArmoryTab", 16 + i * (TAB_W + 10), 6, icon=url(f"tab_{kind}")))
    kids += [
        component("goldBox", "ArmoryWalletGold", 650, 18),
        component("gemBox", "ArmoryWalletGem", 896, 18),
        component("exitButton", "HomeButton", EXIT[0], EXIT[1]),
        # The character and what he would wear in total.
        image("stage", "armory_stage", sx, sy, sw, sh),
        component("aniCharacter", "Holder", sx + FEET[0] - 84, sy + FEET[1] - 270, size=[168, 270], touchable=False),
    ]
    for i, (name, symbol, value) in enumerate(TOTALS):
        y = sy + 46 + i * 72
        kids += [image(f"{name}Icon", f"total_{symbol}", sx + 258, y, 48, 48),
                 ink(name, sx + 312, y + 2, 80, 44, value, 32, align="left")]
    kids += [
        image("board", "armory_board", bx, by, bw, bh),
        group("Info", bx + 20, by + 16, bw - 40, bh - 40),
        info(ink("ItemName", bx + 30, by + 22, 420, 52, "Oak Bow", 36, align="left")),
        info(text("ItemStat", bx + 456, by + 22, 100, 52, "+ 1", 36, color=GOLD_TEXT, outline_width=4, align="left")),
    ]
    for i in range(5):
        x = bx + 30 + i * 46
        kids.append(info(image(f"starSlot{i + 1}", "star_slot", x, by + 78, 40, 40)))
        kids.append(info(image(f"star{i + 1}", "star_gold", x, by + 78, 40, 40, pages=grade_pages(i + 1))))
    kids += [
        info(ink("attackLabel", bx + 30, by + 128, 190, 44, "Attack:", 30, align="left")),
        info(ink("attackText", bx + 220, by + 128, 300, 44, "25", 30, align="left")),
        info(ink("shotLabel", bx + 30, by + 176, 190, 44, "Shot:", 30, align="left")),
        info(ink("shotText", bx + 220, by + 176, 300, 44, "Single", 30, align="left")),
        info(group("Bonus", bx + 26, by + 228, 520, 100)),
        member(image("passive", "passive", bx + 28, by + 232, 40, 40), "Bonus"),
        member(ink("bonusText", bx + 76, by + 228, 470, 100, "", 24, align="left", valign="top", lineSpacing=2),
               "Bonus"),
        info(component("equipButton", "EquipButton", ex, ey)),
        info(still(text("equidTitle", ex + 70, ey + 4, ew - 80, eh - 20, "Equip", 30))),
        info(component("coinUpgrade", "UpgradeButton", ux, uy)),
        *[info(o) for o in upgrade_labels()],
        # The items of the open tab, five whole cells at a time.
        component("LArrow", "ArrowLeft", LIST_X - 16 - 96, LIST_Y + (CELL_H - 120) // 2),
        ulist("ListItem", LIST_X, LIST_Y, LIST_W, CELL_H, url("ItemButton"), line_gap=CELL_GAP),
        component("RArrow", "ArrowRight", LIST_X + LIST_W + 16, LIST_Y + (CELL_H - 120) // 2),
    ]
    return comp((W, H), kids, opaque=True, controllers=[{"name": "rarity", "pages": GRADES, "selected": "0"}])


def components(items):
    items["ArmoryTab"] = tab()
    items["ArmoryWalletGold"] = wallet("coin")
    items["ArmoryWalletGem"] = wallet("gem")
    items["HomeButton"] = home_button()
    items["CollectBar"] = collect_bar()
    items["ItemButton"] = item_button()
    items["EquipButton"] = equip_button()
    items["UpgradeButton"] = upgrade_button()
    items["ArmoryScene2"] = armory_scene()
